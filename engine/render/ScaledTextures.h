// Pictures kept at the size they are drawn on the screen, for a renderer that draws in software.
// SDL's software renderer scales a texture on every copy that changes its size, and to do so it
// first copies the whole picture at its art size and stretches it into a scratch picture, every
// frame: nearly all of a busy frame's time. This cache makes that stretched picture once per
// texture, size and mirroring (by drawing the texture into a texture of that size with SDL's own
// scaling, so the pixels are the ones SDL would have drawn) and hands it out while it is used; a
// frame then only blends pictures one to one. Entries not drawn for a while, entries of a texture
// that is gone, and the oldest entries beyond a budget of pixels are released. A texture asked
// for at its own size and unmirrored is handed back as it is. SDL types are only named here, not
// included. Depends on SDL2 (in the .cpp only).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ScaledTextures {
 public:
  static constexpr int64_t kUnusedFrames = 120;  // an entry not drawn in this many frames goes

  // `format` is the SDL pixel format the made textures take: the one the screen is drawn in, so
  // the blits between them take SDL's fast paths. The renderer is not owned.
  ScaledTextures(SDL_Renderer* renderer, uint32_t format, int64_t budgetPixels);
  ~ScaledTextures();  // releases every texture it made
  ScaledTextures(const ScaledTextures&) = delete;
  ScaledTextures& operator=(const ScaledTextures&) = delete;

  // use
  // `source` drawn at w x h pixels, mirrored as asked; the source itself when nothing changes,
  // and null when it cannot be made (logged once). Valid until the next NextFrame or Forget.
  SDL_Texture* Get(SDL_Texture* source, int w, int h, bool flipX, bool flipY);
  void Forget(SDL_Texture* source);  // before the source texture is destroyed
  void NextFrame();                  // counts frames; releases what has gone unused

  // counting, for tests
  std::size_t Count() const { return entries_.size(); }
  int64_t Made() const { return made_; }
  int64_t Pixels() const { return pixels_; }

 private:
  struct Key {
    SDL_Texture* source;
    int w, h;
    bool flipX, flipY;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* texture;
    int64_t lastUsed;
  };
  using Entries = std::unordered_map<Key, Entry, KeyHash>;
  SDL_Texture* Make(const Key& key);
  Entries::iterator Release(Entries::iterator entry);
  void KeepWithinBudget();

  SDL_Renderer* renderer_;
  uint32_t format_;
  int64_t budgetPixels_;
  Entries entries_;
  int64_t frame_ = 0;
  int64_t made_ = 0;
  int64_t pixels_ = 0;
  bool failureLogged_ = false;
};

}  // namespace engine
