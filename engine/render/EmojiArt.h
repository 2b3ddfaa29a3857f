// Glyph pictures for the game's art, made through SDL2_ttf without a window: colour emoji from
// Noto Color Emoji (cat faces, chefs with skin tones, dishes, money, effects) and short captions in
// Quicksand Bold (the "OPEN" on the sign, the "$" on a coin). Each emoji is rendered once at the
// font's only bitmap size (109, about 128 px tall), cropped to its ink and kept; callers scale it
// with good filtering to the size they draw at. SDL_ttf is not thread-safe, so every call into
// it goes through one mutex.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/VectorArt.h"

namespace engine {

class EmojiArt {
 public:
  static constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  static constexpr const char* kTextFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
  static constexpr int kEmojiFontSize = 109;  // the one size the bitmap font holds

  // The emoji at its own size, cropped to its ink, straight alpha; cached. An emoji that cannot
  // be drawn (no font, empty text) logs one line and yields an empty image. A ZWJ sequence that
  // the font does not join into one glyph is drawn as its first part (skin tone kept), tinted
  // dark when the sequence asks for black (🐈‍⬛), and says so in the log once.
  static const Image& Glyph(std::string_view utf8);
  // The emoji fitted into a size x size square, centred, keeping its shape.
  static Image Render(std::string_view utf8, int size);

  // A caption in Quicksand Bold about `pixelHeight` tall (the font's line height), in `colour`;
  // empty on failure (one log line).
  static Image Text(std::string_view utf8, int pixelHeight, Color colour);

  // The part of an emoji sequence before its first zero-width joiner ("👩🏽‍🍳" gives "👩🏽").
  static std::string BaseOfSequence(std::string_view utf8);
};

// Multiplies every pixel by `colour` (alpha included): the red of an angry cat, the colours of
// the skates.
void Tint(Image& image, Color colour);

// The smallest rectangle holding every pixel more than `threshold` opaque; an empty image yields
// an empty copy.
Image CropToInk(const Image& image, uint8_t threshold = 4);

}  // namespace engine
