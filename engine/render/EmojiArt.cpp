#include "engine/render/EmojiArt.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/FontFiles.h"

namespace engine {

namespace {

// Everything SDL_ttf, behind one lock. Fonts are opened on first use (opening is cheap: the font
// file is mapped lazily) and kept for the life of the program, then closed with it.
struct GlyphLibrary {
  GlyphLibrary() = default;
  GlyphLibrary(const GlyphLibrary&) = delete;
  GlyphLibrary& operator=(const GlyphLibrary&) = delete;
  ~GlyphLibrary() {
    if (emoji) TTF_CloseFont(emoji);
    for (auto& [size, font] : text) {
      if (font) TTF_CloseFont(font);
    }
    if (ready) TTF_Quit();
  }

  std::mutex mutex;
  bool initTried = false;
  bool ready = false;
  TTF_Font* emoji = nullptr;
  std::map<int, TTF_Font*> text;  // Quicksand by point size
  std::map<std::string, Image, std::less<>> glyphs;
  Image empty;

  bool Init() {
    if (!initTried) {
      initTried = true;
      ready = TTF_Init() == 0;
      if (!ready) Log::Write(std::string("Glyph fonts unavailable: ") + TTF_GetError());
    }
    return ready;
  }
  TTF_Font* Emoji() {
    if (!emoji && Init()) {
      emoji = OpenFontFile(EmojiArt::kEmojiFont, EmojiArt::kEmojiFontSize);  // reported once if missing
    }
    return emoji;
  }
  TTF_Font* Text(int size) {
    if (!Init()) return nullptr;
    auto it = text.find(size);
    if (it != text.end()) return it->second;
    TTF_Font* f = OpenFontFile(EmojiArt::kTextFont, size);  // reported once if missing
    text[size] = f;
    return f;
  }
};

GlyphLibrary& Library() {
  static GlyphLibrary library;  // made on first use, never at start-up
  return library;
}

// SDL_ttf hands back ARGB8888 surfaces; for colour (bitmap) glyphs the colour comes premultiplied
// straight from FreeType, for outline glyphs it is straight. `premultiplied` says which.
Image FromSurface(SDL_Surface* s, bool premultiplied) {
  Image image;
  if (!s) return image;
  SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? s
                          : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return image;
  image = Image(argb->w, argb->h);
  for (int y = 0; y < argb->h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      uint8_t* p = image.Pixel(x, y);
      if (premultiplied) {
        UnpremultiplyPixel(row[x], p);
      } else {
        p[0] = static_cast<uint8_t>((row[x] >> 16) & 255);
        p[1] = static_cast<uint8_t>((row[x] >> 8) & 255);
        p[2] = static_cast<uint8_t>(row[x] & 255);
        p[3] = static_cast<uint8_t>(row[x] >> 24);
      }
    }
  }
  if (argb != s) SDL_FreeSurface(argb);
  return image;
}

Image RenderEmojiLocked(GlyphLibrary& lib, const std::string& utf8) {
  TTF_Font* font = lib.Emoji();
  if (!font || utf8.empty()) return {};
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return {};
  Image image = CropToInk(FromSurface(s, true));
  SDL_FreeSurface(s);
  return image;
}

}  // namespace

std::string EmojiArt::BaseOfSequence(std::string_view utf8) {
  static constexpr std::string_view kZwj = "\xE2\x80\x8D";  // U+200D
  const size_t at = utf8.find(kZwj);
  return std::string(at == std::string_view::npos ? utf8 : utf8.substr(0, at));
}

const Image& EmojiArt::Glyph(std::string_view utf8) {
  GlyphLibrary& lib = Library();
  std::lock_guard<std::mutex> lock(lib.mutex);
  if (auto it = lib.glyphs.find(utf8); it != lib.glyphs.end()) return it->second;
  const std::string text(utf8);
  Image image = RenderEmojiLocked(lib, text);
  // One emoji glyph is about as wide as it is tall; a joined sequence the font did not shape
  // comes out as two or more glyphs side by side.
  const std::string base = BaseOfSequence(text);
  if (!image.Empty() && base != text && image.width > image.height * 3 / 2) {
    Log::Write("Emoji sequence not joined by the font, drawing its first part: " + text);
    image = RenderEmojiLocked(lib, base);
    if (text.find("\xE2\xAC\x9B") != std::string::npos) Tint(image, Color::Hex(0x3a3a44));  // U+2B1B black
  }
  // Without the emoji font nothing could be drawn; its one line has said so already.
  if (image.Empty() && lib.emoji) Log::Write("Emoji could not be drawn: " + text);
  return lib.glyphs.emplace(text, std::move(image)).first->second;
}

Image EmojiArt::Render(std::string_view utf8, int size) {
  const Image& glyph = Glyph(utf8);
  if (glyph.Empty() || size <= 0) return {};
  Canvas canvas(size, size);
  canvas.DrawImageFit(glyph, 0, 0, size, size);
  return canvas.ToImage();
}

Image EmojiArt::Text(std::string_view utf8, int pixelHeight, Color colour) {
  GlyphLibrary& lib = Library();
  std::lock_guard<std::mutex> lock(lib.mutex);
  // Quicksand's line height is about 1.25 of its point size.
  TTF_Font* font = lib.Text(std::max(4, pixelHeight * 4 / 5));
  const std::string text(utf8);
  if (!font || text.empty()) return {};
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  SDL_Surface* s = TTF_RenderUTF8_Blended(
      font, text.c_str(), SDL_Color{byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)});
  if (!s) {
    Log::Write("Caption could not be drawn: " + text);
    return {};
  }
  Image image = FromSurface(s, false);
  SDL_FreeSurface(s);
  return image;
}

void Tint(Image& image, Color colour) {
  auto scale = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 256 + 0.5f); };
  const uint32_t m[4] = {scale(colour.r), scale(colour.g), scale(colour.b), scale(colour.a)};
  for (size_t i = 0; i < image.rgba.size(); ++i)
    image.rgba[i] = static_cast<uint8_t>(std::min<uint32_t>(255, (image.rgba[i] * m[i % 4]) >> 8));
}

Image CropToInk(const Image& image, uint8_t threshold) {
  int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.Pixel(x, y)[3] > threshold) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  if (maxX < 0) return {};
  Image out(maxX - minX + 1, maxY - minY + 1);
  for (int y = 0; y < out.height; ++y)
    std::copy_n(image.Pixel(minX, minY + y), static_cast<size_t>(out.width) * 4, out.Pixel(0, y));
  return out;
}

}  // namespace engine
