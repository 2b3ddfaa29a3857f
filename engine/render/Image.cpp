#include "engine/render/Image.h"

#include <png.h>

#include "engine/core/Log.h"

namespace engine {

bool SavePng(const Image& image, const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  if (image.Empty() || !png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
    Log::Write("Could not write PNG file: " + path);
    return false;
  }
  return true;
}

}  // namespace engine
