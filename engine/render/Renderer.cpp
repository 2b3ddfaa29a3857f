#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/HitTest.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace engine {
namespace {

void SetTint(SDL_Texture* texture, Color tint) {
  SDL_SetTextureColorMod(texture, Color::Byte(tint.r), Color::Byte(tint.g), Color::Byte(tint.b));
  SDL_SetTextureAlphaMod(texture, Color::Byte(tint.a));
}

// A tint as RGBA bytes, 0xRRGGBBAA: white and opaque is 0xffffffff.
uint32_t TintBytes(Color tint) {
  return static_cast<uint32_t>(Color::Byte(tint.r)) << 24 | static_cast<uint32_t>(Color::Byte(tint.g)) << 16 |
         static_cast<uint32_t>(Color::Byte(tint.b)) << 8 | Color::Byte(tint.a);
}

SDL_RendererFlip Flip(bool x, bool y) {
  return static_cast<SDL_RendererFlip>((x ? SDL_FLIP_HORIZONTAL : 0) | (y ? SDL_FLIP_VERTICAL : 0));
}

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Turns smaller than this are drawn straight (and pixel-snapped): a half turn about y leaves a
// few millionths of a degree of rounding behind, which must not make the picture soft.
constexpr float kStraight = 1e-3f;

// What one world item is, for sorting.
struct DrawItem {
  int order;
  uint64_t serial;
  Component* component;
  int kind;  // 0 sprite, 1 label, 2 particles
};

}  // namespace

Vector2 ScreenPlacement::PointAt(Vector2 picture) const {
  const Vector2 inRect{(flipX ? 1 - picture.x : picture.x) * rect.w,
                       (flipY ? 1 - picture.y : picture.y) * rect.h};
  const Vector2 r = inRect - centre;
  const float turn = angleDegrees / kDegrees;
  const float cosine = std::cos(turn), sine = std::sin(turn);
  // Clockwise on the screen, whose y runs down.
  return {rect.x + centre.x + r.x * cosine - r.y * sine, rect.y + centre.y + r.x * sine + r.y * cosine};
}

ScreenPlacement PlacePicture(Vector2 at, Vector2 pivot, Vector2 across, Vector2 down) {
  const float w = std::hypot(across.x, across.y);
  const float h = std::hypot(down.x, down.y);
  // On the screen (y down) an unmirrored picture's left edge runs a quarter turn clockwise from
  // its top edge: a positive cross product.
  const bool mirrored = across.x * down.y - across.y * down.x < 0;
  // SDL mirrors the picture in its rectangle, then turns it. Unmirrored, or mirrored both ways,
  // the top edge runs with the rectangle's turned top edge or against it; mirrored left to right
  // it runs against it, mirrored top to bottom with it. Take the smaller turn.
  const float with = std::atan2(across.y, across.x) * kDegrees;
  const float against = std::atan2(-across.y, -across.x) * kDegrees;
  const bool useAgainst = std::abs(against) < std::abs(with);
  ScreenPlacement placement;
  placement.angleDegrees = useAgainst ? against : with;
  if (std::abs(placement.angleDegrees) < kStraight) placement.angleDegrees = 0;
  placement.flipX = useAgainst;
  placement.flipY = mirrored ? !useAgainst : useAgainst;
  // The pivot in the rectangle, mirrored with the picture: the picture turns about it.
  const Vector2 turn{(placement.flipX ? 1 - pivot.x : pivot.x) * w,
                     (placement.flipY ? 1 - pivot.y : pivot.y) * h};
  placement.rect = {at.x - turn.x, at.y - turn.y, w, h};
  placement.centre = turn;
  return placement;
}

bool FillCovers(FillMethod method, float amount, Vector2 picture, Vector2 size) {
  if (method == FillMethod::NONE) return true;
  if (!(amount > 0)) return false;
  if (amount >= 1) return true;
  if (method == FillMethod::HORIZONTAL) return picture.x <= amount;
  const float dx = (picture.x - 0.5f) * size.x, dy = (picture.y - 0.5f) * size.y;
  if (dx == 0 && dy == 0) return true;
  float angle = std::atan2(dx, -dy) * kDegrees;  // clockwise from straight up
  if (angle < 0) angle += 360;
  return angle <= amount * 360;
}

namespace {
// How many pixels of pictures kept at their drawn size the software renderer may hold: a few
// screens' worth, enough for every sprite of a busy café at once.
constexpr int64_t kScaledBudgetScreens = 6;

bool AllOpaque(const Image& image) {
  for (size_t i = 3; i < image.rgba.size(); i += 4) {
    if (image.rgba[i] != 255) return false;
  }
  return !image.rgba.empty();
}
}  // namespace

Renderer::Renderer(SDL_Renderer* target, uint32_t screenFormat, uint32_t opaqueFormat)
    : target_(target),
      textureFormat_(screenFormat ? screenFormat : static_cast<uint32_t>(SDL_PIXELFORMAT_RGBA32)) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(target_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
      (info.flags & SDL_RENDERER_TARGETTEXTURE)) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target_, &w, &h);
    const int64_t screen = std::max<int64_t>(int64_t{w} * h, 1280 * 720);
    scaled_ = std::make_unique<ScaledTextures>(target_, textureFormat_, opaqueFormat ? opaqueFormat : textureFormat_,
                                               kScaledBudgetScreens * screen);
  }
}

Renderer::~Renderer() {
  scaled_.reset();  // the scaled copies go before their sources
  if (white_) SDL_DestroyTexture(white_);
  for (auto& [key, entry] : spriteTextures_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  for (auto& [key, entry] : textTextures_) SDL_DestroyTexture(entry.texture.texture);
}

int Renderer::OutputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(target_, &w, &h);
  return w;
}

int Renderer::OutputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(target_, &w, &h);
  return h;
}

SDL_Texture* Renderer::MakeTexture(const Image& image) {
  if (!image.HasPixels()) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(target_, textureFormat_, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!texture) {
    Log::Write(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  if (textureFormat_ == SDL_PIXELFORMAT_RGBA32) {
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
  } else {
    // Converted once here, so no blit onto the screen has to convert.
    std::vector<uint8_t> converted(image.rgba.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                      textureFormat_, converted.data(), image.width * 4);
    SDL_UpdateTexture(texture, nullptr, converted.data(), image.width * 4);
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  serials_[texture] = nextSerial_++;
  return texture;
}

void Renderer::DestroyTexture(SDL_Texture* texture) {
  if (!texture) return;
  const auto serial = serials_.find(texture);
  if (scaled_ && serial != serials_.end()) scaled_->Forget(serial->second, texture);
  if (serial != serials_.end()) serials_.erase(serial);
  SDL_DestroyTexture(texture);
}

void Renderer::KeepPixels(const SpriteRef& sprite) {
  if (!sprite) return;
  auto& kept = keepPixels_[sprite.get()];
  if (kept.lock() != sprite) kept = sprite;
}

Renderer::SpriteTexture* Renderer::TextureFor(const SpriteRef& sprite) {
  auto found = spriteTextures_.find(sprite.get());
  if (found != spriteTextures_.end()) {
    // A new sprite may sit where a dead one was; the weak pointer tells them apart.
    if (found->second.sprite.lock() == sprite) return &found->second;
    ReleaseEntry(found->second);
    spriteTextures_.erase(found);
  }
  ++spriteTexturesMade_;
  // An empty or failed sprite keeps an entry with no picture, so it is not tried every frame.
  SpriteTexture& entry = spriteTextures_[sprite.get()];
  entry = {};
  entry.sprite = sprite;
  bool made = false;
  const auto keptEntry = keepPixels_.find(sprite.get());
  const bool kept = keptEntry != keepPixels_.end() && keptEntry->second.lock() == sprite;
  // A picture that comes packed is read packed; its pixels only when a hit test reads them.
  const bool readPacked = scaled_ && sprite->loadPacked && !sprite->image.HasPixels();
  Image read;  // the pixels of a picture that comes without them, read now
  const Image& pixels = readPacked && !kept ? read : sprite->Pixels(read);
  if (readPacked) {
    entry.packed = sprite->loadPacked(textureFormat_);
    entry.opaque = entry.packed.Opaque();
    entry.serial = nextSerial_++;
    made = !entry.packed.Empty();
  } else if (scaled_) {
    // Drawn from copies at their drawn sizes: the picture itself is only kept packed.
    entry.packed = PackedPicture::Pack(pixels, textureFormat_);
    entry.opaque = entry.packed.Opaque();
    entry.serial = nextSerial_++;
    made = !entry.packed.Empty();
  } else {
    entry.texture = MakeTexture(pixels);
    entry.opaque = entry.texture && AllOpaque(pixels);
    if (entry.texture) entry.serial = serials_[entry.texture];
    made = entry.texture != nullptr;
  }
  if (made && releasePixels_ && !kept) {
    // NOTE: sprites are made mutable and handed out read-only; the texture (or the packed
    // picture) now holds the pixels, and their size stays in the image for WorldSize and layouts.
    const_cast<Sprite&>(*sprite).image.ReleasePixels();
  }
  if (read.HasPixels() && kept) {
    const_cast<Sprite&>(*sprite).image = std::move(read);  // still read by a hit test
  }
  return &entry;
}

void Renderer::ReleaseEntry(SpriteTexture& entry) {
  if (scaled_) scaled_->Forget(entry.serial, entry.texture);
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  if (!scaled_) serials_.erase(entry.texture);
  entry.texture = nullptr;
}

void Renderer::ReleaseDead() {
  for (auto it = spriteTextures_.begin(); it != spriteTextures_.end();) {
    if (it->second.sprite.expired()) {
      ReleaseEntry(it->second);
      it = spriteTextures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = keepPixels_.begin(); it != keepPixels_.end();) {
    it = it->second.expired() ? keepPixels_.erase(it) : std::next(it);
  }
  for (auto it = textTextures_.begin(); it != textTextures_.end();) {
    if (!it->second.owner) {
      DestroyTexture(it->second.texture.texture);
      it = textTextures_.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {
// Axis-aligned pictures get whole-pixel edges, each edge rounded on its own, so two sprites that
// meet edge to edge in the world meet in the same pixel column on screen: rounding the position
// and the size apart leaves a one-pixel seam where the background shows through.
SDL_FRect SnapToPixels(ScreenRect r) {
  const float left = std::round(r.x), top = std::round(r.y);
  return {left, top, std::round(r.x + r.w) - left, std::round(r.y + r.h) - top};
}
}  // namespace

// A copy that leaves nothing of what was drawn before it: an opaque, untinted, unturned picture
// over every pixel of the w x h screen, as its copy lands on whole pixels.
bool Renderer::CoversScreen(const Command& c, int w, int h) {
  if (c.op != Command::Op::TEXTURE || !c.opaque || !(c.colour.a >= 1) || !c.snap) return false;
  if (c.placement.angleDegrees != 0 || (c.fill != FillMethod::NONE && !(c.fillAmount >= 1))) return false;
  const SDL_FRect rect = SnapToPixels(c.placement.rect);
  const int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
  return x <= 0 && y <= 0 && x + static_cast<int>(rect.w) >= w && y + static_cast<int>(rect.h) >= h;
}

namespace {
// Parts of the screen that, all together, take more of it than this are drawn as a whole.
constexpr double kMostOfTheScreen = 0.6;
constexpr int kMostParts = 8;
constexpr int kTurnReach = 4;  // pixels a turned picture's copy may reach past its corners

template <class T>
void Mix(size_t& h, T value) {
  h ^= std::hash<T>()(value) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}

}  // namespace

size_t Renderer::HashOf(const Command& c) {
  size_t h = static_cast<size_t>(c.op);
  Mix(h, c.texture);
  Mix(h, c.sprite);
  Mix(h, c.serial);
  for (const float v : {c.placement.rect.x, c.placement.rect.y, c.placement.rect.w, c.placement.rect.h,
                        c.placement.angleDegrees, c.colour.r, c.colour.g, c.colour.b, c.colour.a})
    Mix(h, v);
  return h;
}

Renderer::PixelBox Renderer::Bounds(const Command& c, int w, int h) {
  PixelBox box{0, 0, w, h};
  if (c.op == Command::Op::RECT || (c.op == Command::Op::TEXTURE && c.placement.angleDegrees == 0)) {
    const ScreenRect& r = c.placement.rect;
    const SDL_FRect snapped = SnapToPixels(r);
    const bool exact = c.op == Command::Op::RECT || c.snap;
    const int margin = exact ? 0 : 1;
    box = exact ? PixelBox{static_cast<int>(snapped.x), static_cast<int>(snapped.y),
                           static_cast<int>(snapped.x + snapped.w), static_cast<int>(snapped.y + snapped.h)}
                : PixelBox{static_cast<int>(std::floor(r.x)) - margin, static_cast<int>(std::floor(r.y)) - margin,
                           static_cast<int>(std::ceil(r.x + r.w)) + margin,
                           static_cast<int>(std::ceil(r.y + r.h)) + margin};
  } else if (c.op == Command::Op::TEXTURE) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vector2 corner : {Vector2{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
      const Vector2 at = c.placement.PointAt(corner);
      x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
    }
    box = {static_cast<int>(std::floor(x0)) - kTurnReach, static_cast<int>(std::floor(y0)) - kTurnReach,
           static_cast<int>(std::ceil(x1)) + kTurnReach, static_cast<int>(std::ceil(y1)) + kTurnReach};
  }
  return {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, w), std::min(box.y1, h)};
}

std::vector<Renderer::PixelBox> Renderer::ChangedParts(size_t first, int w, int h, std::vector<bool>& steady) const {
  std::vector<PixelBox> parts;
  auto add = [&](const Command& c) {
    const PixelBox box = Bounds(c, w, h);
    if (!box.Empty()) parts.push_back(box);
  };
  // The commands of both frames matched by value, in order: what has no match, or is drawn in
  // another order than before (over or under another), changed where it lies; so did what
  // changed in the last frame (it may be drawn another way now).
  std::unordered_map<size_t, std::vector<size_t>> before;
  for (size_t i = 0; i < lastCommands_.size(); ++i) before[HashOf(lastCommands_[i])].push_back(i);
  std::vector<bool> matched(lastCommands_.size(), false);
  size_t latest = 0;
  for (size_t j = 0; j < commands_.size(); ++j) {
    const Command& c = commands_[j];
    std::vector<size_t>* same = nullptr;
    if (auto found = before.find(HashOf(c)); found != before.end()) same = &found->second;
    size_t at = SIZE_MAX;
    for (size_t k = 0; same && k < same->size(); ++k) {
      if (!matched[(*same)[k]] && lastCommands_[(*same)[k]] == c) {
        at = (*same)[k];
        break;
      }
    }
    if (at == SIZE_MAX) {
      add(c);
      continue;
    }
    matched[at] = true;
    steady[j] = at >= latest;
    if (!steady[j] || at >= lastSteady_.size() || !lastSteady_[at]) add(c);
    latest = std::max(latest, at);
  }
  for (size_t i = 0; i < lastCommands_.size(); ++i) {
    if (!matched[i]) add(lastCommands_[i]);
  }
  if (parts.empty()) return {PixelBox{0, 0, w, h}};  // drawn again as it was (the window asked)
  // Parts that meet become one, and a picture SDL scales, turns or cuts into a shape is drawn
  // whole in the part it reaches into: cut at a part's edge, its pixels could come out otherwise.
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t a = 0; a < parts.size(); ++a) {
      for (size_t b = a + 1; b < parts.size();) {
        if (parts[a].Meets(parts[b])) {
          parts[a] = parts[a].With(parts[b]);
          parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(b));
          grew = true;
        } else {
          ++b;
        }
      }
    }
    for (size_t i = first; i < commands_.size(); ++i) {
      const Command& c = commands_[i];
      const bool cut = c.op == Command::Op::TEXTURE &&
                       (c.placement.angleDegrees != 0 || !c.snap || (c.fill != FillMethod::NONE && !(c.fillAmount >= 1)));
      if (!cut) continue;
      const PixelBox box = Bounds(c, w, h);
      for (PixelBox& part : parts) {
        if (part.Meets(box) && !part.Holds(box)) {
          part = part.With(box);
          grew = true;
        }
      }
    }
  }
  int64_t area = 0;
  for (const PixelBox& part : parts) area += int64_t{part.x1 - part.x0} * (part.y1 - part.y0);
  if (parts.size() > kMostParts || static_cast<double>(area) > kMostOfTheScreen * w * h) return {};
  return parts;
}

void Renderer::Touch(const Command& c) {
  if (!scaled_ || c.op != Command::Op::TEXTURE || c.placement.angleDegrees != 0 || !c.snap) return;
  const SDL_FRect rect = SnapToPixels(c.placement.rect);
  scaled_->FindSized(c.serial, static_cast<int>(rect.w), static_cast<int>(rect.h), c.placement.flipX,
                     c.placement.flipY);
}

void Renderer::DrawSprite(const SpriteRef& sprite, ScreenRect dest, Color tint, float angleDegrees,
                          Vector2 centre, bool flipX, bool flipY) {
  DrawPlaced(sprite, ScreenPlacement{dest, angleDegrees, centre, flipX, flipY}, tint);
}

void Renderer::DrawPlaced(const SpriteRef& sprite, const ScreenPlacement& placement, Color tint,
                          FillMethod fill, float fillAmount) {
  if (!sprite || placement.rect.w <= 0 || placement.rect.h <= 0 || tint.a <= 0) return;
  SpriteTexture* texture = TextureFor(sprite);
  if (scaled_ ? texture->packed.Empty() : !texture->texture) return;
  DrawTexture(texture->texture, placement, tint, fill, fillAmount, texture->opaque, true,
              scaled_ ? texture : nullptr);
}

bool Renderer::Command::operator==(const Command& o) const {
  return op == o.op && texture == o.texture && sprite == o.sprite && serial == o.serial &&
         placement.rect.x == o.placement.rect.x && placement.rect.y == o.placement.rect.y &&
         placement.rect.w == o.placement.rect.w && placement.rect.h == o.placement.rect.h &&
         placement.angleDegrees == o.placement.angleDegrees && placement.centre == o.placement.centre &&
         placement.flipX == o.placement.flipX && placement.flipY == o.placement.flipY && colour == o.colour &&
         fill == o.fill && fillAmount == o.fillAmount && opaque == o.opaque && snap == o.snap;
}

void Renderer::DrawTexture(SDL_Texture* texture, const ScreenPlacement& placement, Color tint,
                           FillMethod fill, float fillAmount, bool opaque, bool snap, SpriteTexture* sprite) {
  Command command;
  command.op = Command::Op::TEXTURE;
  command.texture = sprite ? nullptr : texture;
  command.sprite = sprite;
  if (sprite) {
    command.serial = sprite->serial;
  } else if (const auto serial = serials_.find(texture); serial != serials_.end()) {
    command.serial = serial->second;
  }
  command.placement = placement;
  command.colour = tint;
  command.fill = fill;
  command.fillAmount = fillAmount;
  command.opaque = opaque;
  command.snap = snap;
  Submit(command);
}

void Renderer::Submit(const Command& command) {
  if (recording_) {
    commands_.push_back(command);
  } else {
    Execute(command);
  }
}

void Renderer::Execute(const Command& c) {
  switch (c.op) {
    case Command::Op::CLEAR:
      SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(target_, Color::Byte(c.colour.r), Color::Byte(c.colour.g),
                             Color::Byte(c.colour.b), 255);
      if (clipped_) {
        SDL_Rect part;
        SDL_RenderGetClipRect(target_, &part);
        SDL_RenderFillRect(target_, &part);  // a clear would ignore the clip
      } else {
        SDL_RenderClear(target_);
      }
      break;
    case Command::Op::RECT: {
      SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(target_, Color::Byte(c.colour.r), Color::Byte(c.colour.g),
                             Color::Byte(c.colour.b), Color::Byte(c.colour.a));
      const SDL_FRect r = SnapToPixels(c.placement.rect);
      SDL_RenderFillRectF(target_, &r);
      break;
    }
    case Command::Op::TEXTURE:
      ExecuteTexture(c);
      break;
  }
}

SDL_Texture* Renderer::SourceOf(const Command& c) {
  if (!c.sprite) return c.texture;
  if (!c.sprite->texture) c.sprite->texture = c.sprite->packed.MakeTexture(target_);
  return c.sprite->texture;
}

void Renderer::DropSource(const Command& c) {
  if (!c.sprite || c.sprite->keepTexture || !c.sprite->texture) return;
  SDL_DestroyTexture(c.sprite->texture);
  c.sprite->texture = nullptr;
}

void Renderer::ExecuteTexture(const Command& c) {
  const ScreenPlacement& placement = c.placement;
  const Color tint = c.colour;
  if (c.fill != FillMethod::NONE && !(c.fillAmount >= 1)) {
    if (!(c.fillAmount > 0)) return;
    // A part of the picture, cut from the texture itself: kept, as it is drawn every frame.
    if (c.sprite) c.sprite->keepTexture = true;
    if (SDL_Texture* source = SourceOf(c)) DrawFilled(source, placement, tint, c.fill, c.fillAmount);
    return;
  }
  const float angle = placement.angleDegrees;
  const ScreenRect& dest = placement.rect;
  const SDL_FRect rect =
      angle == 0 && c.snap ? SnapToPixels(dest) : SDL_FRect{dest.x, dest.y, dest.w, dest.h};
  ++drawCalls_;
  SDL_Texture* texture = c.texture;
  if (scaled_) {
    // SDL's software renderer draws at whole pixels, its corners cut toward zero; the picture is
    // taken at exactly that size, so the copy needs no scaling.
    const int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
    if (w <= 0 || h <= 0) return;
    const int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
    const bool flipX = angle == 0 && placement.flipX, flipY = angle == 0 && placement.flipY;
    SDL_Texture* sized = scaled_->FindSized(c.serial, w, h, flipX, flipY);
    if (!sized && scaled_->Resizing(c.serial, w, h, flipX, flipY)) {
      // A size new every frame (a pop, a swell) is drawn from the source the slow way, as SDL
      // scales it, rather than from a copy made for each frame's size.
      if (c.sprite) c.sprite->keepTexture = true;
      texture = SourceOf(c);
    } else {
      if (!sized) {
        sized = scaled_->MakeSized(c.serial, SourceOf(c), w, h, flipX, flipY, /*kept=*/c.sprite == nullptr,
                                   c.opaque);
        DropSource(c);
      }
      if (!sized) return;
      if (angle == 0) {
        const uint32_t tintBytes = TintBytes(tint);
        SDL_Texture* tinted = tintBytes == 0xffffffff ? nullptr : scaled_->Tinted(sized, tintBytes);
        SDL_Texture* drawn = tinted ? tinted : sized;
        SetTint(drawn, tinted ? Color::White() : tint);
        SDL_SetTextureBlendMode(drawn, c.opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect at{x, y, w, h};
        SDL_RenderCopy(target_, drawn, nullptr, &at);
        return;
      }
      // A turned picture is turned (and mirrored) from its copy at the drawn size.
      SDL_SetTextureBlendMode(sized, SDL_BLENDMODE_BLEND);
      const ScaledTextures::Picture turned = scaled_->Turned(
          sized, angle, placement.centre.x, placement.centre.y, placement.flipX, placement.flipY);
      if (turned.texture) {
        SetTint(turned.texture, tint);
        const SDL_Rect at{x + turned.dx, y + turned.dy, turned.w, turned.h};
        SDL_RenderCopy(target_, turned.texture, nullptr, &at);
        return;
      }
      texture = sized;
    }
  }
  if (!texture) return;
  SetTint(texture, tint);
  if (angle == 0 && !placement.flipX && !placement.flipY) {
    SDL_RenderCopyF(target_, texture, nullptr, &rect);
  } else {
    const SDL_FPoint point{placement.centre.x, placement.centre.y};
    SDL_RenderCopyExF(target_, texture, nullptr, &rect, angle, &point,
                      Flip(placement.flipX, placement.flipY));
  }
}

void Renderer::DrawFilled(SDL_Texture* texture, const ScreenPlacement& placement, Color tint, FillMethod fill,
                          float fillAmount) {
  // The covered part as a fan of triangles about its first point, in picture coordinates.
  std::array<Vector2, 8> outline;
  size_t count = 0;
  if (fill == FillMethod::HORIZONTAL) {
    outline = {Vector2{0, 0}, {fillAmount, 0}, {fillAmount, 1}, {0, 1}};
    count = 4;
  } else {
    const float w = placement.rect.w, h = placement.rect.h;
    const float end = fillAmount * 360;
    outline[count++] = {0.5f, 0.5f};
    outline[count++] = {0.5f, 0};
    // The corners the slice has swept past, clockwise from the top right.
    for (const Vector2 corner : {Vector2{1, 0}, {1, 1}, {0, 1}, {0, 0}}) {
      float angle = std::atan2((corner.x - 0.5f) * w, (0.5f - corner.y) * h) * kDegrees;
      if (angle < 0) angle += 360;
      if (angle < end) outline[count++] = corner;
    }
    // Where the slice's edge meets the picture's border.
    const float turn = end / kDegrees;
    const float dx = std::sin(turn), dy = -std::cos(turn);
    const float reach = std::min(std::abs(dx) > 1e-6f ? w / 2 / std::abs(dx) : INFINITY,
                                 std::abs(dy) > 1e-6f ? h / 2 / std::abs(dy) : INFINITY);
    outline[count++] = {0.5f + dx * reach / w, 0.5f + dy * reach / h};
  }
  std::array<SDL_Vertex, 8> vertices;
  const SDL_Color colour{Color::Byte(tint.r), Color::Byte(tint.g), Color::Byte(tint.b), Color::Byte(tint.a)};
  for (size_t i = 0; i < count; ++i) {
    const Vector2 at = placement.PointAt(outline[i]);
    vertices[i] = {{at.x, at.y}, colour, {outline[i].x, outline[i].y}};
  }
  std::array<int, 18> indices;
  size_t indexCount = 0;
  for (size_t i = 1; i + 1 < count; ++i) {
    indices[indexCount++] = 0;
    indices[indexCount++] = static_cast<int>(i);
    indices[indexCount++] = static_cast<int>(i + 1);
  }
  // The tint rides on the corners; the texture's own tint stays plain so it is not applied twice.
  SetTint(texture, Color::White());
  ++drawCalls_;
  SDL_RenderGeometry(target_, texture, vertices.data(), static_cast<int>(count), indices.data(),
                     static_cast<int>(indexCount));
}

SDL_Texture* Renderer::WhiteTexture() {
  if (!white_) {
    Image image(4, 4);
    std::fill(image.rgba.begin(), image.rgba.end(), uint8_t{255});
    white_ = MakeTexture(image);
  }
  return white_;
}

void Renderer::FillRect(ScreenRect rect, Color colour) {
  Command command;
  command.op = Command::Op::RECT;
  command.placement.rect = rect;
  command.colour = colour;
  Submit(command);
}

void Renderer::FillPlaced(const ScreenPlacement& placement, Color colour, FillMethod fill, float fillAmount) {
  if (placement.rect.w <= 0 || placement.rect.h <= 0 || colour.a <= 0) return;
  if (placement.angleDegrees == 0 && fill == FillMethod::NONE) {
    FillRect(placement.rect, colour);  // mirroring a plain colour changes nothing
    return;
  }
  if (SDL_Texture* white = WhiteTexture()) DrawTexture(white, placement, colour, fill, fillAmount);
}

const TextTexture* Renderer::Text(const Object& owner, const std::string& text, int pixelSize,
                                  FontWeight weight, TextAlignment alignment) {
  if (text.empty()) return nullptr;
  TextEntry& entry = textTextures_[owner.Serial()];
  const bool same = entry.texture.texture && entry.text == text && entry.pixelSize == pixelSize &&
                    entry.weight == weight && entry.alignment == alignment;
  if (!same) {
    DestroyTexture(entry.texture.texture);
    const Image image = TextRasterizer::Rasterize(text, pixelSize, weight, alignment);
    entry.owner = Ref<Object>(const_cast<Object*>(&owner));
    entry.text = text;
    entry.pixelSize = pixelSize;
    entry.weight = weight;
    entry.alignment = alignment;
    entry.texture = {MakeTexture(image), image.width, image.height, pixelSize};
  }
  return entry.texture.texture ? &entry.texture : nullptr;
}

void Renderer::DrawText(const TextTexture& text, ScreenRect dest, Color tint, float angleDegrees,
                        Vector2 centre) {
  DrawPlaced(text, ScreenPlacement{dest, angleDegrees, centre}, tint);
}

void Renderer::DrawPlaced(const TextTexture& text, const ScreenPlacement& placement, Color tint) {
  if (!text.texture || tint.a <= 0) return;
  // Text is placed where its layout puts it, not snapped to whole pixels.
  DrawTexture(text.texture, placement, tint, FillMethod::NONE, 1, false, /*snap=*/false);
}

bool Renderer::DrawFrame(World& world) {
  commands_.clear();
  recording_ = true;
  DrawWorld(world);
  DrawOverlays();
  recording_ = false;
  const int w = OutputWidth(), h = OutputHeight();
  const bool comparable = !invalid_ && w == lastWidth_ && h == lastHeight_;
  // Drawing in software, a picture that changed in the last frame may be drawn another way in
  // this one though it did not change again (its tinted, turned or sized copy made now): it is
  // drawn once more before the frame counts as the same.
  const bool settled = !scaled_ || std::find(lastSteady_.begin(), lastSteady_.end(), false) == lastSteady_.end();
  if (comparable && settled && commands_ == lastCommands_) {
    // The target still holds this very frame.
    lastFrameDrawn_ = false;
    ++framesSkipped_;
    return false;
  }
  if (scaled_) scaled_->NextFrame();
  // What lies under an opaque picture covering the whole screen (the clear under a café's room)
  // never shows: the frame is drawn from the last such picture on.
  size_t first = commands_.size();
  while (first > 0 && !CoversScreen(commands_[first - 1], w, h)) --first;
  first = first > 0 ? first - 1 : 0;
  // In software the screen keeps the last frame: only the parts that changed are drawn again.
  std::vector<bool> steady(commands_.size(), false);
  const std::vector<PixelBox> parts =
      scaled_ && comparable ? ChangedParts(first, w, h, steady) : std::vector<PixelBox>();
  if (parts.empty()) {
    for (size_t i = first; i < commands_.size(); ++i) Execute(commands_[i]);
  } else {
    std::vector<bool> drawn(commands_.size(), false);
    ++framesInPart_;
    clipped_ = true;
    for (const PixelBox& part : parts) {
      const SDL_Rect clip{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0};
      SDL_RenderSetClipRect(target_, &clip);
      for (size_t i = first; i < commands_.size(); ++i) {
        if (!Bounds(commands_[i], w, h).Meets(part)) continue;
        Execute(commands_[i]);
        drawn[i] = true;
      }
    }
    SDL_RenderSetClipRect(target_, nullptr);
    clipped_ = false;
    for (size_t i = first; i < commands_.size(); ++i) {
      if (!drawn[i]) Touch(commands_[i]);
    }
  }
  commands_.swap(lastCommands_);
  steady.swap(lastSteady_);
  invalid_ = false;
  lastWidth_ = w, lastHeight_ = h;
  lastFrameDrawn_ = true;
  ++framesDrawn_;
  return true;
}

void Renderer::DrawOverlays() {
  for (auto& overlay : overlays) {
    if (overlay) overlay(*this);
  }
}

void Renderer::DrawWorld(World& world) {
  if (scaled_ && !recording_) scaled_->NextFrame();  // a written-down frame counts when it is drawn
  ReleaseDead();
  if (!world.drawOrderOf) InstallDrawOrder(world);
  Camera* camera = Camera::Main();
  Command clear;
  clear.colour = camera ? camera->backgroundColor : Color::Black();
  Submit(clear);
  if (camera) DrawWorldItems(world, *camera);
}

void Renderer::DrawWorldItems(World& world, const Camera& camera) {
  std::vector<DrawItem> items;
  items.reserve(world.Objects().size());
  for (const auto& object : world.Objects()) {
    if (object->IsPendingRemoval() || !object->ActiveInHierarchy()) continue;
    for (const auto& component : object->Components()) {
      Component* c = component.get();
      if (!c->enabled) continue;
      if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
        if (s->sprite && s->color.a > 0) items.push_back({s->sortingOrder, c->Serial(), c, 0});
      } else if (auto* t = dynamic_cast<TextLabel*>(c)) {
        if (!t->text.empty() && t->color.a > 0) items.push_back({t->sortingOrder, c->Serial(), c, 1});
      } else if (auto* p = dynamic_cast<ParticleEmitter*>(c)) {
        if (p->sprite && !p->Particles().empty()) items.push_back({p->sortingOrder, c->Serial(), c, 2});
      }
    }
  }
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.order != b.order ? a.order < b.order : a.serial < b.serial;
  });

  const float ppu = camera.PixelsPerUnit();
  const float screenW = static_cast<float>(Camera::ScreenWidth());
  const float screenH = static_cast<float>(Camera::ScreenHeight());
  auto offScreen = [&](const ScreenRect& r, float angle) {
    // A turned picture may reach out by up to its diagonal; be generous rather than clip it.
    const float margin = angle != 0 ? std::max(r.w, r.h) : 0;
    return r.x + r.w + margin < 0 || r.y + r.h + margin < 0 || r.x - margin > screenW ||
           r.y - margin > screenH;
  };

  // A world vector on the screen, whose y runs down.
  auto onScreen = [ppu](Vector2 world) { return Vector2{world.x * ppu, -(world.y * ppu)}; };
  for (const DrawItem& item : items) {
    Transform& t = *item.component->transform;
    const Vector3 screen = camera.WorldToScreenPoint(t.Position());
    const Vector2 at{screen.x, screen.y};
    // The object's local axes in the world, turned and scaled: mirroring and angle come from these.
    const Affine2D flat = FlatPlacement(t);
    if (item.kind == 0) {
      auto* s = static_cast<SpriteRenderer*>(item.component);
      const Vector2 size = s->sprite->WorldSize();
      const Vector2 xAxis = s->flipX ? flat.XAxis() * -1.0f : flat.XAxis();
      const Vector2 yAxis = s->flipY ? flat.YAxis() * -1.0f : flat.YAxis();
      // The picture's top edge runs along its local x, its left edge down its local y.
      const Vector2 pivot{s->sprite->pivot.x, 1 - s->sprite->pivot.y};
      const ScreenPlacement placement =
          PlacePicture(at, pivot, onScreen(xAxis * size.x), onScreen(yAxis * -size.y));
      if (offScreen(placement.rect, placement.angleDegrees)) continue;
      DrawPlaced(s->sprite, placement, s->color, s->fillMethod, s->fillAmount);
    } else if (item.kind == 1) {
      auto* label = static_cast<TextLabel*>(item.component);
      // Drawn at the camera's resolution without the object's scale, so a growing tween does not
      // make the text be drawn again each frame; the scale stretches the texture instead.
      const int pixelSize = std::max(4, static_cast<int>(std::lround(label->fontSize * ppu)));
      const TextTexture* text = Text(*label, label->text, pixelSize, label->weight, label->alignment);
      if (!text) continue;
      // The text's size on the screen at scale 1.
      const float k = label->fontSize * ppu / static_cast<float>(text->pixelSize);
      const float w = static_cast<float>(text->width) * k;
      const float h = static_cast<float>(text->height) * k;
      const Vector2 x = flat.XAxis(), y = flat.YAxis();
      const Vector2 anchor = AnchorPivot(label->anchor);
      const ScreenPlacement placement =
          PlacePicture(at, {anchor.x, 1 - anchor.y}, {x.x * w, -(x.y * w)}, {-(y.x * h), y.y * h});
      if (offScreen(placement.rect, placement.angleDegrees)) continue;
      DrawPlaced(*text, placement, label->color);
    } else {
      auto* emitter = static_cast<ParticleEmitter*>(item.component);
      for (const auto& p : emitter->Particles()) {
        const float size = emitter->SizeAt(p) * ppu;
        const float alpha = emitter->AlphaAt(p) * emitter->color.a;
        if (size <= 0 || alpha <= 0) continue;
        const Vector3 at = camera.WorldToScreenPoint({p.position.x, p.position.y, 0});
        const ScreenRect dest{at.x - size / 2, at.y - size / 2, size, size};
        if (offScreen(dest, p.rotation)) continue;
        DrawSprite(emitter->sprite, dest, emitter->color.WithAlpha(alpha), p.rotation, {size / 2, size / 2});
      }
    }
  }
}

Image Renderer::ReadPixels() const {
  const int w = OutputWidth(), h = OutputHeight();
  if (w <= 0 || h <= 0) return {};
  Image image(w, h);
  if (SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
    Log::Write(std::string("Renderer: cannot read the frame: ") + SDL_GetError());
    return {};
  }
  // The frame is opaque; a screenshot must not come out see-through where nothing blended.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace engine
