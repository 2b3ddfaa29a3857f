// Draws a world's frame through an SDL renderer (a window's, or a software renderer over an
// offscreen picture for headless runs, screenshots and benchmarks): the main camera's view of
// every sprite renderer, text label and particle emitter on an active object, sorted by draw
// order then creation order, then the overlays (the UI canvases) on top. Keeps one texture per
// sprite, made the first time the sprite is drawn and released when the sprite dies or the
// renderer ends, and one texture per text label, made again only when its text, pixel size or
// weight changes. Nothing is rasterised per frame. SDL types are only named here, not included.
// Depends on engine/core, Camera, SpriteRenderer, TextLabel, ParticleEmitter, TextRasterizer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRasterizer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class World;
class Camera;

// A rectangle on the screen in pixels, origin top left, y down.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// A text picture ready to draw: the texture and its size in pixels.
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  int pixelSize = 0;
};

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* target);  // the target is not owned; it must outlive this
  ~Renderer();                              // releases every texture
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // the frame
  void DrawFrame(World& world);  // clear, the world, the overlays
  void DrawWorld(World& world);  // the main camera's view (clears to its colour)
  void DrawOverlays();
  std::vector<std::function<void(Renderer&)>> overlays;  // drawn after the world, in order
  Image ReadPixels() const;                              // what is drawn so far, straight RGBA
  int OutputWidth() const;
  int OutputHeight() const;

  // drawing, for the world and the UI
  // `centre` is the turning point within `dest` (its pixels from dest's top left).
  void DrawSprite(const SpriteRef& sprite, ScreenRect dest, Color tint, float angleDegrees = 0,
                  Vector2 centre = {}, bool flipX = false, bool flipY = false);
  void FillRect(ScreenRect rect, Color colour);
  // The text of `owner` (a label or a UI text), made only when text, size or weight change.
  const TextTexture* Text(const Object& owner, const std::string& text, int pixelSize, FontWeight weight,
                          TextAlignment alignment);
  void DrawText(const TextTexture& text, ScreenRect dest, Color tint, float angleDegrees = 0,
                Vector2 centre = {});

  // counting, for tests and the benchmark
  size_t SpriteTextureCount() const { return spriteTextures_.size(); }
  int64_t SpriteTexturesMade() const { return spriteTexturesMade_; }
  size_t TextTextureCount() const { return textTextures_.size(); }
  int64_t DrawCalls() const { return drawCalls_; }

 private:
  struct SpriteTexture {
    std::weak_ptr<const Sprite> sprite;  // the texture goes when this expires
    SDL_Texture* texture = nullptr;
  };
  struct TextEntry {
    Ref<Object> owner;  // the entry goes when its owner is removed
    std::string text;
    int pixelSize = 0;
    FontWeight weight = FontWeight::BOLD;
    TextAlignment alignment = TextAlignment::CENTER;
    TextTexture texture;
  };
  SDL_Texture* TextureFor(const SpriteRef& sprite);
  SDL_Texture* MakeTexture(const Image& image);
  void ReleaseDead();  // textures whose sprite or label is gone
  void DrawWorldItems(World& world, const Camera& camera);

  SDL_Renderer* target_;
  std::unordered_map<const Sprite*, SpriteTexture> spriteTextures_;
  std::unordered_map<uint64_t, TextEntry> textTextures_;  // by the owner's serial
  int64_t spriteTexturesMade_ = 0;
  int64_t drawCalls_ = 0;
};

}  // namespace engine
