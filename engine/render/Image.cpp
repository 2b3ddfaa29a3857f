#include "engine/render/Image.h"

#include <png.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

bool SavePng(const Image& image, const std::string& path, std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error) {
      *error = why;
    } else {
      Log::Write("Could not write PNG file: " + path + " (" + why + ")");
    }
    return false;
  };
  if (image.Empty()) return fail("the picture is empty");
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // Encoded in memory first, so a file that cannot be written fails with the system's own reason
  // (no such folder, disk full, file too large) rather than libpng's.
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(png, size, 0, image.rgba.data(), 0, nullptr)) {
    return fail(png.message);
  }
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
    return fail(png.message);
  }
  bytes.resize(size);
  std::string why;
  if (!WriteFileAtomically(path, bytes, &why, kSharedFile)) return fail(why);
  return true;
}

}  // namespace engine
