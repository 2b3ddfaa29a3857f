/*
 * Draws resized, tinted and turned versions of pictures into render-target textures and keeps them
 * in one hash map, so that later frames can copy them one to one. A lookup marks its entry as
 * used; a miss draws the picture (tints and turns wait for a second ask in a later frame), and
 * Store then counts its pixels and trims the map to the budget. Tinted and turned entries are
 * keyed by the address of the picture they came from, so releasing a sized picture releases them
 * too. NextFrame has to run once a frame, since ages are measured in its count.
 */
#include "engine/render/ScaledTextures.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// Room left round a turned picture for SDL's rounding of where it lands.
constexpr int kTurnMargin = 2;

SDL_RendererFlip Flip(bool x, bool y) {
  return static_cast<SDL_RendererFlip>((x ? SDL_FLIP_HORIZONTAL : 0) | (y ? SDL_FLIP_VERTICAL : 0));
}

// Draws `source` as it is onto the current target: its own blend mode, tint and alpha are set
// aside for the copy and put back after, so the target receives its pixels untouched (`tint`
// multiplied in, when given).
class PlainCopy {
 public:
  // `tint` is 0xRRGGBBAA: 0xff800040 multiplies red by 255/255, green by 128/255, blue by 0 and
  // alpha by 64/255. The default, all ones, changes nothing.
  PlainCopy(SDL_Texture* source, uint32_t tint = 0xffffffff) : source_(source) {
    SDL_GetTextureBlendMode(source_, &blend_);
    SDL_GetTextureColorMod(source_, &r_, &g_, &b_);
    SDL_GetTextureAlphaMod(source_, &a_);
    SDL_SetTextureBlendMode(source_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source_, static_cast<Uint8>(tint >> 24), static_cast<Uint8>(tint >> 16),
                           static_cast<Uint8>(tint >> 8));
    SDL_SetTextureAlphaMod(source_, static_cast<Uint8>(tint));
  }
  ~PlainCopy() {
    SDL_SetTextureBlendMode(source_, blend_);
    SDL_SetTextureColorMod(source_, r_, g_, b_);
    SDL_SetTextureAlphaMod(source_, a_);
  }
  PlainCopy(const PlainCopy&) = delete;
  PlainCopy& operator=(const PlainCopy&) = delete;

 private:
  SDL_Texture* source_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  Uint8 r_ = 255, g_ = 255, b_ = 255, a_ = 255;
};

// Draws into a texture for the life of the scope, then back onto whatever was drawn into before.
class DrawInto {
 public:
  DrawInto(SDL_Renderer* renderer, SDL_Texture* target)
      : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    // A new target's contents are undefined, and a turned picture does not cover its whole
    // texture: what it leaves bare has to be transparent.
    SDL_RenderClear(renderer_);
  }
  ~DrawInto() { SDL_SetRenderTarget(renderer_, previous_); }
  DrawInto(const DrawInto&) = delete;
  DrawInto& operator=(const DrawInto&) = delete;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* previous_;
};

}  // namespace

namespace {
uint64_t AddressOf(const SDL_Texture* texture) {
  return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(texture));
}
}  // namespace

std::size_t ScaledTextures::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<uint64_t>()(k.source);
  auto mix = [&h](uint64_t v) {
    h ^= std::hash<uint64_t>()(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  };
  // The kind fills the low 8 bits and the flips take bits 8 and 9, so they cannot overlap: TURNED
  // (2) with flipY gives 2 + 512 = 514.
  mix(static_cast<uint64_t>(k.kind) | static_cast<uint64_t>(k.flipX) << 8 |
      static_cast<uint64_t>(k.flipY) << 9);
  mix(static_cast<uint64_t>(static_cast<uint32_t>(k.w)) << 32 | static_cast<uint32_t>(k.h));
  mix(k.tint);
  mix(std::bit_cast<uint64_t>(k.angle));
  mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(k.centreX)) << 32 | std::bit_cast<uint32_t>(k.centreY));
  return h;
}

ScaledTextures::ScaledTextures(SDL_Renderer* renderer, uint32_t format, uint32_t opaqueFormat,
                               int64_t budgetPixels)
    : renderer_(renderer), format_(format), opaqueFormat_(opaqueFormat), budgetPixels_(budgetPixels) {}

// Destroys only what Store put in the map; a kept texture that MakeSized handed back has no entry
// and stays its owner's. SDL destroys a renderer's textures with it, so the cache has to go before
// the renderer.
ScaledTextures::~ScaledTextures() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.picture.texture);
}

// A hit counts as a use this frame, which holds off both the release for age and the one for
// budget. The pointer stays good until its own entry is erased, since an unordered_map does not
// move its elements.
ScaledTextures::Picture* ScaledTextures::Find(const Key& key) {
  auto found = entries_.find(key);
  if (found == entries_.end()) return nullptr;
  found->second.lastUsed = frame_;
  return &found->second.picture;
}

// The first ask only notes the frame, and repeats within that frame still give false, so a picture
// drawn five times in one frame does not pass for a steady one. An ask in a later frame gives true
// and uses up the note.
bool ScaledTextures::AskedBefore(const Key& key) {
  const auto [at, first] = asked_.try_emplace(key, frame_);
  if (first) return false;
  if (at->second < frame_) {
    asked_.erase(at);
    return true;
  }
  return false;
}

// The key must not be in the map yet, which callers ensure with Find: overwriting an entry would
// lose its texture undestroyed and count its pixels twice.
ScaledTextures::Picture* ScaledTextures::Store(const Key& key, Picture picture) {
  pixels_ += static_cast<int64_t>(picture.w) * picture.h;
  ++made_;
  Picture* stored = &entries_.insert_or_assign(key, Entry{picture, frame_}).first->second.picture;
  KeepWithinBudget();
  return stored;
}

SDL_Texture* ScaledTextures::MakeTarget(int w, int h, uint32_t format) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!texture) {
    if (!failureLogged_) Log::Write(std::string("Renderer: cannot make a scaled picture: ") + SDL_GetError());
    failureLogged_ = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // A turned picture is turned smoothly, as its source would have been.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

SDL_Texture* ScaledTextures::FindSized(uint64_t source, int w, int h, bool flipX, bool flipY) {
  Picture* found = Find(Key{source, Kind::SIZED, w, h, flipX, flipY, 0, 0, 0, 0});
  return found ? found->texture : nullptr;
}

SDL_Texture* ScaledTextures::MakeSized(uint64_t source, SDL_Texture* texture, int w, int h, bool flipX,
                                       bool flipY, bool kept, bool opaque) {
  if (!texture || w <= 0 || h <= 0) return nullptr;
  if (kept && !flipX && !flipY) {
    int sw = 0, sh = 0;
    // If the query fails, the sizes stay 0 and cannot match, as w and h are above 0 here.
    SDL_QueryTexture(texture, nullptr, nullptr, &sw, &sh);
    if (sw == w && sh == h) return texture;
  }
  const Key key{source, Kind::SIZED, w, h, flipX, flipY, 0, 0, 0, 0};
  if (Picture* found = Find(key)) return found->texture;
  SDL_Texture* sized = MakeTarget(w, h, opaque ? opaqueFormat_ : format_);
  if (!sized) return nullptr;
  {
    DrawInto into(renderer_, sized);
    PlainCopy plain(texture);
    const SDL_Rect whole{0, 0, w, h};
    if (flipX || flipY) {
      SDL_RenderCopyEx(renderer_, texture, nullptr, &whole, 0, nullptr, Flip(flipX, flipY));
    } else {
      SDL_RenderCopy(renderer_, texture, nullptr, &whole);
    }
  }
  // Noted only when a copy is really drawn, not on a hit, so a source that holds its size soon
  // stops counting as recently sized.
  lastSized_[source] = frame_;
  return Store(key, {sized, 0, 0, w, h})->texture;
}

// Say a copy was made in frame 10. A new size in frame 11 gives true and moves the mark to 11; the
// same size again in frame 12 was asked before, so the answer is false and the caller can have it
// made.
bool ScaledTextures::Resizing(uint64_t source, int w, int h, bool flipX, bool flipY) {
  const auto made = lastSized_.find(source);
  if (made == lastSized_.end() || made->second < frame_ - 1) return false;
  if (AskedBefore(Key{source, Kind::SIZED, w, h, flipX, flipY, 0, 0, 0, 0})) return false;
  made->second = frame_;  // still changing: the next new size is drawn the slow way too
  return true;
}

SDL_Texture* ScaledTextures::Tinted(SDL_Texture* sized, uint32_t tint) {
  if (!sized) return nullptr;
  const Key key{AddressOf(sized), Kind::TINTED, 0, 0, false, false, tint, 0, 0, 0};
  if (Picture* found = Find(key)) return found->texture;
  if (!AskedBefore(key)) return nullptr;
  int w = 0, h = 0;
  SDL_QueryTexture(sized, nullptr, nullptr, &w, &h);
  // Takes the format with alpha even when the sized picture is opaque, because the tint may make
  // it translucent.
  SDL_Texture* texture = MakeTarget(w, h, format_);
  if (!texture) return nullptr;
  {
    DrawInto into(renderer_, texture);
    PlainCopy plain(sized, tint);
    SDL_RenderCopy(renderer_, sized, nullptr, nullptr);
  }
  return Store(key, {texture, 0, 0, w, h})->texture;
}

ScaledTextures::Picture ScaledTextures::Turned(SDL_Texture* sized, double angle, float centreX, float centreY,
                                               bool flipX, bool flipY) {
  if (!sized) return {};
  const Key key{AddressOf(sized), Kind::TURNED, 0, 0, flipX, flipY, 0, angle, centreX, centreY};
  if (Picture* found = Find(key)) return *found;
  if (!AskedBefore(key)) return {};
  int w = 0, h = 0;
  SDL_QueryTexture(sized, nullptr, nullptr, &w, &h);
  // Where the turned corners reach, from the picture's top left.
  const double c = std::cos(angle * kRadiansPerDegree), s = std::sin(angle * kRadiansPerDegree);
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  // The first corner sets the limits outright; starting from the zeros would stretch the box to
  // the picture's top left even when the turned picture lies away from it.
  bool firstCorner = true;
  for (const double x : {0.0, static_cast<double>(w)}) {
    for (const double y : {0.0, static_cast<double>(h)}) {
      const double rx = x - centreX, ry = y - centreY;
      // With y pointing down this turns clockwise, as SDL does. Mirroring needs no part in it,
      // since it stays within the same rectangle.
      const double tx = centreX + rx * c - ry * s, ty = centreY + rx * s + ry * c;
      minX = firstCorner ? tx : std::min(minX, tx), maxX = firstCorner ? tx : std::max(maxX, tx);
      minY = firstCorner ? ty : std::min(minY, ty), maxY = firstCorner ? ty : std::max(maxY, ty);
      firstCorner = false;
    }
  }
  // The picture is drawn at a whole-pixel offset inside the texture, so SDL turns it exactly as
  // it would at any whole-pixel place on the screen.
  const int ox = static_cast<int>(std::ceil(-minX)) + kTurnMargin;
  // A 40 x 20 picture turned 90 degrees about (20, 10) spans x 10 to 30 and y -10 to 30. That
  // gives ox = -10 + 2 = -8, oy = 10 + 2 = 12, and a texture of 24 x 44: the turned 20 x 40 with 2
  // pixels on each side.
  const int oy = static_cast<int>(std::ceil(-minY)) + kTurnMargin;
  const int tw = static_cast<int>(std::ceil(maxX)) + ox + kTurnMargin;
  const int th = static_cast<int>(std::ceil(maxY)) + oy + kTurnMargin;
  SDL_Texture* texture = MakeTarget(tw, th, format_);
  if (!texture) return {};
  {
    DrawInto into(renderer_, texture);
    PlainCopy plain(sized);
    const SDL_FRect at{static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(w),
                       static_cast<float>(h)};
    const SDL_FPoint centre{centreX, centreY};
    SDL_RenderCopyExF(renderer_, sized, nullptr, &at, angle, &centre, Flip(flipX, flipY));
  }
  // The texture's corner lies at minus the drawing offset from where the sized picture would go:
  // (8, -12) in the example above.
  return *Store(key, {texture, -ox, -oy, tw, th});
}

void ScaledTextures::Forget(uint64_t source, SDL_Texture* texture) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = it->first.kind == Kind::SIZED && it->first.source == source ? Release(it) : std::next(it);
  }
  lastSized_.erase(source);
  // A kept texture has no SIZED entry whose release would take its tinted and turned pictures
  // along, so they are found by its address.
  if (texture) ForgetMadeFrom(texture);
}

void ScaledTextures::ForgetMadeFrom(SDL_Texture* texture) {
  const uint64_t address = AddressOf(texture);
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = it->first.kind != Kind::SIZED && it->first.source == address ? Release(it) : std::next(it);
  }
  // SDL may give a later texture the same address, and an old ask would then count as that one's
  // first.
  for (auto it = asked_.begin(); it != asked_.end();) {
    it = it->first.source == address ? asked_.erase(it) : std::next(it);
  }
}

// Erases one entry, takes off the pixels Store added and destroys the texture. A caller walking
// the map must go on from the returned iterator, which may be the beginning again; the walk still
// ends, as each restart follows an erasure.
ScaledTextures::Entries::iterator ScaledTextures::Release(Entries::iterator entry) {
  SDL_Texture* texture = entry->second.picture.texture;
  const bool sized = entry->first.kind == Kind::SIZED;
  pixels_ -= static_cast<int64_t>(entry->second.picture.w) * entry->second.picture.h;
  auto next = entries_.erase(entry);
  if (sized) {
    // Tinted and turned pictures made from this one go with it.
    const uint64_t address = AddressOf(texture);
    bool dependents = false;
    for (const auto& [key, other] : entries_)
      dependents = dependents || (key.kind != Kind::SIZED && key.source == address);
    if (dependents) {
      ForgetMadeFrom(texture);
      next = entries_.begin();  // the erasures may have moved anything: start the walk again
    }
  }
  // Destroyed last, so that its address cannot be reused while entries keyed by it are being
  // removed.
  SDL_DestroyTexture(texture);
  return next;
}

void ScaledTextures::NextFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 10 is still there in frame 130 and goes in frame 131.
    it = frame_ - it->second.lastUsed > kUnusedFrames ? Release(it) : std::next(it);
  }
  for (auto it = asked_.begin(); it != asked_.end();) {
    // An ask from frame 10 can still be answered in frames 11 and 12 and is dropped in frame 13.
    it = frame_ - it->second > 2 ? asked_.erase(it) : std::next(it);
  }
  for (auto it = lastSized_.begin(); it != lastSized_.end();) {
    it = frame_ - it->second > 2 ? lastSized_.erase(it) : std::next(it);
  }
}

// With a budget of 1000 and three unrelated pictures of 400 pixels last used in frames 5, 7 and
// now, the total of 1200 drops to 800 once the oldest goes, and the loop stops. Pictures used this
// frame can hold the total above the budget.
void ScaledTextures::KeepWithinBudget() {
  if (pixels_ <= budgetPixels_) return;
  // The least recently drawn go first; this frame's never (they are about to be drawn).
  std::vector<std::pair<int64_t, Key>> byAge;
  byAge.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) {
    if (entry.lastUsed < frame_) byAge.emplace_back(entry.lastUsed, key);
  }
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [age, key] : byAge) {
    if (pixels_ <= budgetPixels_) break;
    // Looked up again by key because releasing a sized picture may already have taken this entry
    // with it; a stored iterator could be dangling.
    const auto found = entries_.find(key);
    if (found != entries_.end()) Release(found);
  }
}

}  // namespace engine
