// A picture in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
// The art is made into Images once at load time (vector drawings, emoji glyphs); the renderer
// turns each into a texture. Move-only, since an image can be large.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  Image(Image&&) = default;
  Image& operator=(Image&&) = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  bool Empty() const { return width <= 0 || height <= 0; }
  // Whether the pixels are in memory: a sprite's picture may let them go once it is a texture,
  // keeping its size (see Renderer::ReleaseSpritePixels).
  bool HasPixels() const { return !Empty() && rgba.size() == static_cast<size_t>(width) * height * 4; }
  void ReleasePixels() { std::vector<uint8_t>().swap(rgba); }
  uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  Image Clone() const {
    Image copy(width, height);
    copy.rgba = rgba;
    return copy;
  }
};

// Writes `image` as a PNG file; false when the file cannot be written, with the reason in `error`,
// or in one log line when no `error` is given. A failed write leaves no partial file behind.
bool SavePng(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace engine
