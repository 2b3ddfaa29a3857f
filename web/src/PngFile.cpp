/*
 * Reads a PNG with libpng's simplified calls in the order they need: begin fills in the size,
 * which is checked, and finish then writes the pixels into an image allocated to that size.
 */
#include "web/src/PngFile.h"

#include <png.h>

namespace cafe::web {

engine::Image ReadPng(const std::string& path, std::string* error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + (png.message[0] ? std::string(": ") + png.message : "");
    png_image_free(&png);
    return engine::Image();
  };
  if (!png_image_begin_read_from_file(&png, path.c_str())) return fail("cannot read the file");
  // 8-bit sRGB RGBA out of 8-bit RGBA in is a plain copy: no gamma, no premultiplying.
  png.format = PNG_FORMAT_RGBA;
  constexpr png_uint_32 kLargestSide = 8192;
  // Checked before allocating: even at this limit a picture takes 8192 x 8192 x 4 bytes, 256 MiB.
  if (png.width == 0 || png.height == 0 || png.width > kLargestSide || png.height > kLargestSide)
    return fail("the picture's size is out of bounds");
  engine::Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) return fail("the file is damaged");
  return image;
}

}  // namespace cafe::web
