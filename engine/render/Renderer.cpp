#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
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

SDL_RendererFlip Flip(bool x, bool y) {
  return static_cast<SDL_RendererFlip>((x ? SDL_FLIP_HORIZONTAL : 0) | (y ? SDL_FLIP_VERTICAL : 0));
}

// What one world item is, for sorting.
struct DrawItem {
  int order;
  uint64_t serial;
  Component* component;
  int kind;  // 0 sprite, 1 label, 2 particles
};

}  // namespace

Renderer::Renderer(SDL_Renderer* target) : target_(target) {}

Renderer::~Renderer() {
  for (auto& [key, entry] : spriteTextures_) SDL_DestroyTexture(entry.texture);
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
  if (image.Empty()) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!texture) {
    Log::Write(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

SDL_Texture* Renderer::TextureFor(const SpriteRef& sprite) {
  auto found = spriteTextures_.find(sprite.get());
  if (found != spriteTextures_.end()) {
    // A new sprite may sit where a dead one was; the weak pointer tells them apart.
    if (found->second.sprite.lock() == sprite) return found->second.texture;
    SDL_DestroyTexture(found->second.texture);
    spriteTextures_.erase(found);
  }
  SDL_Texture* texture = MakeTexture(sprite->image);
  ++spriteTexturesMade_;
  // An empty or failed sprite keeps a null entry so it is not tried again every frame.
  spriteTextures_[sprite.get()] = {sprite, texture};
  return texture;
}

void Renderer::ReleaseDead() {
  for (auto it = spriteTextures_.begin(); it != spriteTextures_.end();) {
    if (it->second.sprite.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = spriteTextures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textTextures_.begin(); it != textTextures_.end();) {
    if (!it->second.owner) {
      SDL_DestroyTexture(it->second.texture.texture);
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

void Renderer::DrawSprite(const SpriteRef& sprite, ScreenRect dest, Color tint, float angleDegrees,
                          Vector2 centre, bool flipX, bool flipY) {
  if (!sprite || dest.w <= 0 || dest.h <= 0 || tint.a <= 0) return;
  SDL_Texture* texture = TextureFor(sprite);
  if (!texture) return;
  SetTint(texture, tint);
  const SDL_FRect rect = angleDegrees == 0 ? SnapToPixels(dest) : SDL_FRect{dest.x, dest.y, dest.w, dest.h};
  ++drawCalls_;
  if (angleDegrees == 0 && !flipX && !flipY) {
    SDL_RenderCopyF(target_, texture, nullptr, &rect);
  } else {
    const SDL_FPoint point{centre.x, centre.y};
    SDL_RenderCopyExF(target_, texture, nullptr, &rect, angleDegrees, &point, Flip(flipX, flipY));
  }
}

void Renderer::FillRect(ScreenRect rect, Color colour) {
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(target_, Color::Byte(colour.r), Color::Byte(colour.g), Color::Byte(colour.b),
                         Color::Byte(colour.a));
  const SDL_FRect r = SnapToPixels(rect);
  SDL_RenderFillRectF(target_, &r);
}

const TextTexture* Renderer::Text(const Object& owner, const std::string& text, int pixelSize,
                                  FontWeight weight, TextAlignment alignment) {
  if (text.empty()) return nullptr;
  TextEntry& entry = textTextures_[owner.Serial()];
  const bool same = entry.texture.texture && entry.text == text && entry.pixelSize == pixelSize &&
                    entry.weight == weight && entry.alignment == alignment;
  if (!same) {
    if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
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
  if (!text.texture || tint.a <= 0) return;
  SetTint(text.texture, tint);
  const SDL_FRect rect{dest.x, dest.y, dest.w, dest.h};
  ++drawCalls_;
  if (angleDegrees == 0) {
    SDL_RenderCopyF(target_, text.texture, nullptr, &rect);
  } else {
    const SDL_FPoint point{centre.x, centre.y};
    SDL_RenderCopyExF(target_, text.texture, nullptr, &rect, angleDegrees, &point, SDL_FLIP_NONE);
  }
}

void Renderer::DrawFrame(World& world) {
  DrawWorld(world);
  DrawOverlays();
}

void Renderer::DrawOverlays() {
  for (auto& overlay : overlays) {
    if (overlay) overlay(*this);
  }
}

void Renderer::DrawWorld(World& world) {
  ReleaseDead();
  if (!world.drawOrderOf) InstallDrawOrder(world);
  Camera* camera = Camera::Main();
  const Color clear = camera ? camera->backgroundColor : Color::Black();
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(target_, Color::Byte(clear.r), Color::Byte(clear.g), Color::Byte(clear.b), 255);
  SDL_RenderClear(target_);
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

  for (const DrawItem& item : items) {
    Transform& t = *item.component->transform;
    const Vector3 position = t.Position();
    const Vector3 screen = camera.WorldToScreenPoint(position);
    const Vector3 scale = t.LossyScale();
    const float angle = -t.Rotation().EulerZ();  // the world turns anticlockwise, SDL clockwise
    if (item.kind == 0) {
      auto* s = static_cast<SpriteRenderer*>(item.component);
      const Vector2 size = s->sprite->WorldSize();
      const bool flipX = s->flipX != (scale.x < 0);
      const bool flipY = s->flipY != (scale.y < 0);
      const float w = size.x * std::fabs(scale.x) * ppu;
      const float h = size.y * std::fabs(scale.y) * ppu;
      // The pivot, measured from the picture's top left, mirrored with the picture.
      const float px = (flipX ? 1 - s->sprite->pivot.x : s->sprite->pivot.x) * w;
      const float py = (flipY ? s->sprite->pivot.y : 1 - s->sprite->pivot.y) * h;
      const ScreenRect dest{screen.x - px, screen.y - py, w, h};
      if (offScreen(dest, angle)) continue;
      DrawSprite(s->sprite, dest, s->color, angle, {px, py}, flipX, flipY);
    } else if (item.kind == 1) {
      auto* label = static_cast<TextLabel*>(item.component);
      // Drawn at the camera's resolution without the object's scale, so a growing tween does not
      // make the text be drawn again each frame; the scale stretches the texture instead.
      const int pixelSize = std::max(4, static_cast<int>(std::lround(label->fontSize * ppu)));
      const TextTexture* text = Text(*label, label->text, pixelSize, label->weight, label->alignment);
      if (!text) continue;
      const float k = label->fontSize * ppu / static_cast<float>(text->pixelSize);
      const float w = static_cast<float>(text->width) * k * std::fabs(scale.x);
      const float h = static_cast<float>(text->height) * k * std::fabs(scale.y);
      const Vector2 pivot = AnchorPivot(label->anchor);
      const float px = pivot.x * w, py = (1 - pivot.y) * h;
      const ScreenRect dest{screen.x - px, screen.y - py, w, h};
      if (offScreen(dest, angle)) continue;
      DrawText(*text, dest, label->color, angle, {px, py});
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
