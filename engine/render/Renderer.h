// Draws a world's frame through an SDL renderer (a window's, or a software renderer over an
// offscreen picture for headless runs, screenshots and benchmarks): the main camera's view of
// every sprite renderer, text label and particle emitter on an active object, sorted by draw
// order then creation order, then the overlays (the UI canvases) on top. A picture's mirroring and
// angle come from where its object's turned and scaled axes land on the screen (FlatPlacement):
// half a turn about y mirrors it left to right, a turn about z turns it, and children follow.
// Keeps one texture per sprite, made the first time the sprite is drawn and released when the
// sprite dies or the renderer ends, and one texture per text label, made again only when its
// text, pixel size or weight changes. Nothing is rasterised per frame. Drawing in software, it
// also keeps each picture at the size and mirroring it is drawn with (ScaledTextures.h), so a
// frame blends pictures one to one instead of scaling them again, and draws fully opaque
// pictures without blending; a sprite's own picture is then kept packed (PackedPicture.h) and
// made a texture only for as long as a new size is being made from it. A frame is first written down as a
// list of drawing commands and only drawn when the list differs from the last frame drawn (or the window
// asked for it again): a still screen costs no drawing at all, and the caller need not show it again.
// Drawing in software, only the parts of the screen where the list changed are drawn again (each
// part holding whole every picture that SDL would scale, turn or cut there), the same pixels as
// drawing it all. Once a
// sprite's texture is made its pixels in memory can be let go (ReleaseSpritePixels), but for the sprites
// whose pixels are still read (KeepPixels: a button's alpha hit test). SDL types are only named here, not
// included.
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
#include "engine/render/PackedPicture.h"
#include "engine/render/ScaledTextures.h"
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

// A picture placed on the screen as the renderer draws it: mirrored inside `rect` first, then
// turned clockwise (as the screen shows it) by `angleDegrees` about `centre`, in pixels from the
// rect's top left. An unturned placement is exactly `rect`.
struct ScreenPlacement {
  ScreenRect rect;
  float angleDegrees = 0;
  Vector2 centre;
  bool flipX = false, flipY = false;

  // The screen point of a point of the picture, 0..1 from its top left corner, y down.
  Vector2 PointAt(Vector2 picture) const;
};

// Places a picture whose point `pivot` (0..1 from its top left, y down) lands on the screen at
// `at`, whose top edge runs along `across` (left to right, its whole width) and whose left edge
// runs along `down` (top to bottom, its whole height). When the two edges make a mirror image
// the picture is drawn mirrored; of the ways to draw it, the one with the smallest turn is
// chosen, so a mirrored picture is drawn mirrored left to right rather than turned upside down
// and flipped. A skew (a squashed axis under a turned parent) is not drawn: the edges' lengths
// and the top edge's direction are kept.
ScreenPlacement PlacePicture(Vector2 at, Vector2 pivot, Vector2 across, Vector2 down);

// How much of a picture is drawn: all of it; a part from its left edge (`amount` 0..1 of its
// width, a bar); or a slice turning clockwise from straight up about its centre (`amount` 0..1 of
// a full turn, a clock). Angles are measured on the picture as drawn before it is turned.
enum class FillMethod { NONE, HORIZONTAL, RADIAL_360 };

// Whether the fill covers a point of a picture `size` long (any unit), 0..1 from its top left,
// y down. An amount at or below 0 (or not a number) covers nothing; at or above 1, everything.
bool FillCovers(FillMethod method, float amount, Vector2 picture, Vector2 size);

// A text picture ready to draw: the texture and its size in pixels.
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  int pixelSize = 0;
};

class Renderer {
 public:
  // The target is not owned and must outlive this. `screenFormat` is the SDL pixel format the
  // target draws into (0: straight RGBA), which the textures take so blits need no conversion;
  // `opaqueFormat` (0: the same) the screen's own, perhaps without alpha, which opaque pictures
  // drawn in software take, so that copying one onto the screen is a plain memory copy.
  explicit Renderer(SDL_Renderer* target, uint32_t screenFormat = 0, uint32_t opaqueFormat = 0);
  ~Renderer();  // releases every texture
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // the frame
  // Clear, the world, the overlays: false when the frame is the one drawn last, which is then
  // left as it is (nothing needs showing again).
  bool DrawFrame(World& world);
  void Invalidate() { invalid_ = true; }  // the next frame is drawn whatever it holds
  bool LastFrameDrawn() const { return lastFrameDrawn_; }
  void DrawWorld(World& world);  // the main camera's view (clears to its colour), drawn at once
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
  // Placed pictures, whole or filled only in part, and a placed plain colour.
  void DrawPlaced(const SpriteRef& sprite, const ScreenPlacement& placement, Color tint,
                  FillMethod fill = FillMethod::NONE, float fillAmount = 1);
  void FillPlaced(const ScreenPlacement& placement, Color colour, FillMethod fill = FillMethod::NONE,
                  float fillAmount = 1);
  // The text of `owner` (a label or a UI text), made only when text, size or weight change.
  const TextTexture* Text(const Object& owner, const std::string& text, int pixelSize, FontWeight weight,
                          TextAlignment alignment);
  void DrawText(const TextTexture& text, ScreenRect dest, Color tint, float angleDegrees = 0,
                Vector2 centre = {});
  void DrawPlaced(const TextTexture& text, const ScreenPlacement& placement, Color tint);

  // memory
  // From the next texture made. NOTE: pixels let go are gone for every renderer: only a program
  // that draws with one renderer for its whole life lets them go (the sprites are shared).
  void ReleaseSpritePixels(bool release) { releasePixels_ = release; }
  void KeepPixels(const SpriteRef& sprite);  // this sprite's pixels stay even when others go
  bool DrawsInSoftware() const { return scaled_ != nullptr; }

  // counting, for tests and the benchmark
  size_t SpriteTextureCount() const { return spriteTextures_.size(); }
  size_t ScaledTextureCount() const { return scaled_ ? scaled_->Count() : 0; }
  int64_t ScaledTexturesMade() const { return scaled_ ? scaled_->Made() : 0; }
  int64_t SpriteTexturesMade() const { return spriteTexturesMade_; }
  size_t TextTextureCount() const { return textTextures_.size(); }
  int64_t DrawCalls() const { return drawCalls_; }
  int64_t FramesDrawn() const { return framesDrawn_; }
  int64_t FramesLeftAsTheyWere() const { return framesSkipped_; }
  int64_t FramesDrawnInPart() const { return framesInPart_; }  // of FramesDrawn, only where they changed

 private:
  struct SpriteTexture {
    std::weak_ptr<const Sprite> sprite;  // the texture goes when this expires
    SDL_Texture* texture = nullptr;      // drawing in software: only while a copy is made from it
    bool opaque = false;                 // every pixel fully opaque: drawn without blending when untinted
    uint64_t serial = 0;                 // the picture's own number
    PackedPicture packed;                // drawing in software: the picture
    bool keepTexture = false;            // drawn filled, from the texture itself, every frame
  };
  struct TextEntry {
    Ref<Object> owner;  // the entry goes when its owner is removed
    std::string text;
    int pixelSize = 0;
    FontWeight weight = FontWeight::BOLD;
    TextAlignment alignment = TextAlignment::CENTER;
    TextTexture texture;
  };
  // One drawing call of a frame, as written down before it is drawn.
  struct Command {
    enum class Op : uint8_t { CLEAR, TEXTURE, RECT } op = Op::CLEAR;
    SDL_Texture* texture = nullptr;
    SpriteTexture* sprite = nullptr;  // drawing in software, a sprite's picture (no texture)
    uint64_t serial = 0;              // the texture's own number: a new texture at an old address differs
    ScreenPlacement placement;
    Color colour;  // the tint, the fill colour or the clear colour
    FillMethod fill = FillMethod::NONE;
    float fillAmount = 1;
    bool opaque = false, snap = true;
    bool operator==(const Command& o) const;
  };
  // A part of the screen in whole pixels, [x0, x1) x [y0, y1).
  struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Meets(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Holds(const PixelBox& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    PixelBox With(const PixelBox& o) const {
      return {x0 < o.x0 ? x0 : o.x0, y0 < o.y0 ? y0 : o.y0, x1 > o.x1 ? x1 : o.x1, y1 > o.y1 ? y1 : o.y1};
    }
  };
  static size_t HashOf(const Command& command);  // equal commands, equal hashes
  static bool CoversScreen(const Command& command, int w, int h);  // hides all drawn before it
  static PixelBox Bounds(const Command& command, int w, int h);    // every pixel it may touch
  // The parts of the screen where this frame differs from the last, or none for all of it.
  // `steady` is set for each command the same as in the last frame.
  std::vector<PixelBox> ChangedParts(size_t first, int w, int h, std::vector<bool>& steady) const;
  void Touch(const Command& command);  // keeps a picture not drawn this frame as if it were
  void Submit(const Command& command);  // written down while a frame is, else drawn at once
  void Execute(const Command& command);
  void ExecuteTexture(const Command& command);
  SDL_Texture* SourceOf(const Command& command);  // the picture's texture, made again if need be
  void DropSource(const Command& command);        // a sprite's texture made only to copy from it

  SpriteTexture* TextureFor(const SpriteRef& sprite);
  SDL_Texture* MakeTexture(const Image& image);
  void DestroyTexture(SDL_Texture* texture);  // and its scaled copies
  void ReleaseEntry(SpriteTexture& entry);    // a sprite's texture and copies, as it goes
  void ReleaseDead();                         // textures whose sprite or label is gone
  void DrawWorldItems(World& world, const Camera& camera);
  void DrawTexture(SDL_Texture* texture, const ScreenPlacement& placement, Color tint, FillMethod fill,
                   float fillAmount, bool opaque = false, bool snap = true, SpriteTexture* sprite = nullptr);
  void DrawFilled(SDL_Texture* texture, const ScreenPlacement& placement, Color tint, FillMethod fill,
                  float fillAmount);
  SDL_Texture* WhiteTexture();  // for plain colours that are turned or filled

  // the frame as written down
  std::vector<Command> commands_, lastCommands_;
  std::vector<bool> lastSteady_;  // of lastCommands_: each the same as in the frame before
  std::unordered_map<SDL_Texture*, uint64_t> serials_;  // of every texture made here
  uint64_t nextSerial_ = 1;
  bool recording_ = false;
  bool clipped_ = false;  // drawing only a part of the screen: a clear fills that part
  bool invalid_ = true;
  bool lastFrameDrawn_ = false;
  int lastWidth_ = 0, lastHeight_ = 0;
  int64_t framesDrawn_ = 0, framesSkipped_ = 0, framesInPart_ = 0;

  SDL_Renderer* target_;
  uint32_t textureFormat_;
  std::unique_ptr<ScaledTextures> scaled_;  // only when drawing in software
  bool releasePixels_ = false;
  std::unordered_map<const Sprite*, std::weak_ptr<const Sprite>> keepPixels_;
  std::unordered_map<const Sprite*, SpriteTexture> spriteTextures_;
  std::unordered_map<uint64_t, TextEntry> textTextures_;  // by the owner's serial
  SDL_Texture* white_ = nullptr;
  int64_t spriteTexturesMade_ = 0;
  int64_t drawCalls_ = 0;
};

}  // namespace engine
