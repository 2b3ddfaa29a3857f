#include "engine/render/ScaledTextures.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

std::size_t ScaledTextures::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.source);
  h ^=
      (static_cast<size_t>(k.w) * 0x9E3779B1u + static_cast<size_t>(k.h)) + 0x7F4A7C15u + (h << 6) + (h >> 2);
  return h ^ (static_cast<size_t>(k.flipX) << 1 | static_cast<size_t>(k.flipY));
}

ScaledTextures::ScaledTextures(SDL_Renderer* renderer, uint32_t format, int64_t budgetPixels)
    : renderer_(renderer), format_(format), budgetPixels_(budgetPixels) {}

ScaledTextures::~ScaledTextures() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* ScaledTextures::Get(SDL_Texture* source, int w, int h, bool flipX, bool flipY) {
  if (!source || w <= 0 || h <= 0) return nullptr;
  if (!flipX && !flipY) {
    int sw = 0, sh = 0;
    SDL_QueryTexture(source, nullptr, nullptr, &sw, &sh);
    if (sw == w && sh == h) return source;
  }
  const Key key{source, w, h, flipX, flipY};
  auto found = entries_.find(key);
  if (found != entries_.end()) {
    found->second.lastUsed = frame_;
    return found->second.texture;
  }
  SDL_Texture* texture = Make(key);
  if (!texture) return nullptr;
  entries_.emplace(key, Entry{texture, frame_});
  pixels_ += static_cast<int64_t>(w) * h;
  ++made_;
  KeepWithinBudget();
  return texture;
}

SDL_Texture* ScaledTextures::Make(const Key& key) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
  if (!texture) {
    if (!failureLogged_) Log::Write(std::string("Renderer: cannot make a scaled picture: ") + SDL_GetError());
    failureLogged_ = true;
    return nullptr;
  }
  SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, texture);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The source is copied as it is, colours and alpha untouched, so the new picture holds exactly
  // the scaled pixels SDL would blend onto the screen; its tint and blending stay as they were.
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(key.source, &blend);
  SDL_GetTextureColorMod(key.source, &r, &g, &b);
  SDL_GetTextureAlphaMod(key.source, &a);
  SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(key.source, 255, 255, 255);
  SDL_SetTextureAlphaMod(key.source, 255);
  const SDL_Rect whole{0, 0, key.w, key.h};
  if (key.flipX || key.flipY) {
    const auto flip = static_cast<SDL_RendererFlip>((key.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (key.flipY ? SDL_FLIP_VERTICAL : 0));
    SDL_RenderCopyEx(renderer_, key.source, nullptr, &whole, 0, nullptr, flip);
  } else {
    SDL_RenderCopy(renderer_, key.source, nullptr, &whole);
  }
  SDL_SetRenderTarget(renderer_, previousTarget);
  SDL_SetTextureBlendMode(key.source, blend);
  SDL_SetTextureColorMod(key.source, r, g, b);
  SDL_SetTextureAlphaMod(key.source, a);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // A turned picture is turned smoothly, as its source would have been.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

void ScaledTextures::Forget(SDL_Texture* source) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = it->first.source == source ? Release(it) : std::next(it);
  }
}

ScaledTextures::Entries::iterator ScaledTextures::Release(Entries::iterator entry) {
  pixels_ -= static_cast<int64_t>(entry->first.w) * entry->first.h;
  SDL_DestroyTexture(entry->second.texture);
  return entries_.erase(entry);
}

void ScaledTextures::NextFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = frame_ - it->second.lastUsed > kUnusedFrames ? Release(it) : std::next(it);
  }
}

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
    Release(entries_.find(key));
  }
}

}  // namespace engine
