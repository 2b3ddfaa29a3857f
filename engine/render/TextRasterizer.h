// Turns a line (or lines, split at '\n') of text into a picture in Quicksand through SDL2_ttf.
// The text is drawn white with straight alpha, so the renderer tints it to any colour without
// drawing it again. Fonts are opened once per size and kept. Every rasterisation is counted so
// the tests can prove that an unchanged label is not drawn again. SDL_ttf is not thread-safe:
// the text is drawn on the frame thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/Image.h"

namespace engine {

enum class FontWeight { REGULAR, BOLD };
enum class TextAlignment { LEFT, CENTER, RIGHT };

class TextRasterizer {
 public:
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

  // White text about `pixelSize` pixels per em; lines aligned among themselves. Empty text or a
  // font that cannot be opened gives an empty image (the latter with one log line).
  static Image Rasterize(std::string_view utf8, int pixelSize, FontWeight weight = FontWeight::BOLD,
                         TextAlignment alignment = TextAlignment::CENTER);

  // counting, for tests
  static int64_t RasterCount();  // rasterisations since the program began
  // releasing (the program's end; fonts reopen on the next use)
  static void CloseFonts();
};

}  // namespace engine
