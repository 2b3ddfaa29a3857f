/*
 * Draws text with SDL_ttf and copies the result into an Image, using fonts kept open in one static
 * cache. Rasterize asks FontFor for a font, which starts the library on first use and opens the
 * file when the weight and size are new. The cache owns the fonts and a later FontFor call may
 * close them, so a font pointer must not be kept between calls.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/FontFiles.h"

namespace engine {
namespace {

int64_t rasterCount = 0;

// Fonts are closed before TTF_Quit, as TTF_CloseFont needs the library running. `failed` only
// silences repeated log lines: starting SDL_ttf is still tried again on the next call.
struct FontCache {
  bool initialised = false;
  bool failed = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts;  // (weight, size) -> font
  ~FontCache() { Close(); }
  void Close() {
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    fonts.clear();
    if (initialised) TTF_Quit();
    initialised = false;
  }
};

FontCache& Cache() {
  static FontCache cache;
  return cache;
}

TTF_Font* FontFor(FontWeight weight, int size) {
  FontCache& cache = Cache();
  if (!cache.initialised) {
    if (TTF_Init() != 0) {
      if (!cache.failed) Log::Write(std::string("Text: SDL_ttf could not start: ") + TTF_GetError());
      cache.failed = true;
      return nullptr;
    }
    cache.initialised = true;
  }
  const auto key = std::make_pair(static_cast<int>(weight), size);
  if (auto found = cache.fonts.find(key); found != cache.fonts.end()) return found->second;
  // Labels come in a handful of sizes; a runaway caller must not hold hundreds of fonts open.
  if (cache.fonts.size() >= 48) {
    for (auto& [k, font] : cache.fonts) TTF_CloseFont(font);
    cache.fonts.clear();
  }
  const char* path = weight == FontWeight::BOLD ? TextRasterizer::kBoldFont : TextRasterizer::kRegularFont;
  TTF_Font* font = OpenFontFile(path, size);  // a missing file is reported once, not per label
  if (!font) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  cache.fonts[key] = font;
  return font;
}

}  // namespace

Image TextRasterizer::Rasterize(std::string_view utf8, int pixelSize, FontWeight weight,
                                TextAlignment alignment) {
  if (utf8.empty()) return {};
  pixelSize = std::clamp(pixelSize, 4, 512);
  TTF_Font* font = FontFor(weight, pixelSize);
  if (!font) return {};
  // Counted before drawing, so a failed draw counts too, while empty text or a missing font does
  // not.
  ++rasterCount;
  // The alignment is state of the shared font, so it is set again on each call.
  TTF_SetFontWrappedAlign(font, alignment == TextAlignment::LEFT    ? TTF_WRAPPED_ALIGN_LEFT
                                : alignment == TextAlignment::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
  // A string_view need not end in a zero byte, which SDL_ttf's C strings need.
  const std::string text(utf8);
  const SDL_Color white{255, 255, 255, 255};
  // A wrap width of 0 breaks lines only at '\n'.
  SDL_Surface* drawn = text.find('\n') == std::string::npos
                           ? TTF_RenderUTF8_Blended(font, text.c_str(), white)
                           : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
  if (!drawn) {
    Log::Write(std::string("Text: cannot draw \"") + text + "\": " + TTF_GetError());
    return {};
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) return {};
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because the surface's pitch may be wider than w * 4 bytes.
    std::memcpy(image.Pixel(0, y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

int64_t TextRasterizer::RasterCount() {
  return rasterCount;
}

void TextRasterizer::CloseFonts() {
  Cache().Close();
}

}  // namespace engine
