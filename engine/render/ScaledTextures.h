// Pictures kept as they are drawn on the screen, for a renderer that draws in software. SDL's
// software renderer scales a texture on every copy that changes its size, and to do so it first
// copies the whole picture at its art size and stretches it into a scratch picture, every frame;
// it turns a turned picture into another scratch picture every frame, and a tinted copy takes
// its slowest blitter. This cache makes each of those pictures once and hands it out while it is
// drawn, so a frame only blends pictures one to one:
// - Sized: a texture at the size and mirroring it is drawn with, made at once (its source is
//   known by a number of the caller's, so the source texture itself may come and go);
// - Tinted: a sized picture with its tint multiplied in;
// - Turned: a sized picture turned (and mirrored) about a point, with the offset to draw it at.
// Each is made by drawing its source with SDL's own scaling, tint or turn into a texture, so the
// pixels are those SDL would have blended. Tinted and turned pictures are only made for a tint or
// a turn asked for in two frames running: a fade or a turning hand, new every frame, is drawn
// the slow way instead of filling the cache. Entries not drawn for a while, entries made from a
// source that is gone, and the oldest entries beyond a budget of pixels are released. A source
// texture that stays (`kept`) asked for at its own size and unmirrored is handed back as it is. SDL types are
// only named here, not included.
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

  // A picture to copy one to one, its top left corner `dx`, `dy` pixels from where the picture
  // it was made from is drawn. No texture: draw the slow way this frame.
  struct Picture {
    SDL_Texture* texture = nullptr;
    int dx = 0, dy = 0, w = 0, h = 0;
  };

  // `format` is the SDL pixel format the made textures take: the one the screen is drawn in, so
  // the blits between them take SDL's fast paths; `opaqueFormat` the screen's very own (perhaps
  // without alpha), which sized copies of opaque pictures take, so that their copy onto the
  // screen is a memory copy. The renderer is not owned.
  ScaledTextures(SDL_Renderer* renderer, uint32_t format, uint32_t opaqueFormat, int64_t budgetPixels);
  ~ScaledTextures();  // releases every texture it made
  ScaledTextures(const ScaledTextures&) = delete;
  ScaledTextures& operator=(const ScaledTextures&) = delete;

  // use; what is handed out stays valid until the next NextFrame or Forget
  // The picture of source number `source` at w x h pixels, mirrored as asked, if already made.
  SDL_Texture* FindSized(uint64_t source, int w, int h, bool flipX, bool flipY);
  // Makes it from `texture`, the source's picture at any size; null only when it cannot be made
  // (logged once). A `kept` texture (one that stays while its source does) asked for at its own
  // size and unmirrored is handed back as it is. An `opaque` source's copy takes the opaque format.
  SDL_Texture* MakeSized(uint64_t source, SDL_Texture* texture, int w, int h, bool flipX, bool flipY,
                         bool kept, bool opaque = false);
  // True when the source is changing size: a sized copy of it was made (or it was resizing) in the
  // last frame or this one, and this size was not asked for in the last. Such a picture is drawn the slow way (SDL
  // scaling the source) until it holds a size for two frames, instead of a copy made every frame.
  bool Resizing(uint64_t source, int w, int h, bool flipX, bool flipY);
  // A sized picture with the tint (RGBA bytes, 0xRRGGBBAA) multiplied in.
  SDL_Texture* Tinted(SDL_Texture* sized, uint32_t tint);
  // A sized picture turned clockwise by `angle` degrees about `centre` (pixels from its top
  // left), mirrored as asked before it is turned, as SDL_RenderCopyEx draws it.
  Picture Turned(SDL_Texture* sized, double angle, float centreX, float centreY, bool flipX, bool flipY);
  // A source gone: its pictures, and those made from them (also from `texture`, a kept source
  // texture handed back as its own sized picture, about to be destroyed).
  void Forget(uint64_t source, SDL_Texture* texture = nullptr);
  void NextFrame();  // counts frames; releases what has gone unused

  // counting, for tests
  std::size_t Count() const { return entries_.size(); }
  int64_t Made() const { return made_; }
  int64_t Pixels() const { return pixels_; }

 private:
  enum class Kind : uint8_t { SIZED, TINTED, TURNED };
  struct Key {
    uint64_t source;  // SIZED: the caller's number; others: the sized picture's address
    Kind kind;
    int w, h;  // SIZED: the size; others: 0
    bool flipX, flipY;
    uint32_t tint;           // TINTED
    double angle;            // TURNED
    float centreX, centreY;  // TURNED
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    Picture picture;
    int64_t lastUsed;
  };
  using Entries = std::unordered_map<Key, Entry, KeyHash>;

  Picture* Find(const Key& key);
  bool AskedBefore(const Key& key);  // asked for in an earlier frame too (and remembers this ask)
  Picture* Store(const Key& key, Picture picture);
  SDL_Texture* MakeTarget(int w, int h, uint32_t format);
  Entries::iterator Release(Entries::iterator entry);
  void ForgetMadeFrom(SDL_Texture* texture);  // tinted and turned pictures of a sized one
  void KeepWithinBudget();

  SDL_Renderer* renderer_;
  uint32_t format_;
  uint32_t opaqueFormat_;
  int64_t budgetPixels_;
  Entries entries_;
  std::unordered_map<Key, int64_t, KeyHash> asked_;  // tinted, turned and resized pictures asked for once
  std::unordered_map<uint64_t, int64_t> lastSized_;  // the frame each source's last sized copy was made in
  int64_t frame_ = 0;
  int64_t made_ = 0;
  int64_t pixels_ = 0;
  bool failureLogged_ = false;
};

}  // namespace engine
