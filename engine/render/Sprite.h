// A sprite: a named picture with its pivot and its size in world units. Sprites are built once
// (by the game's art) and shared by every renderer that shows them; the renderer makes the
// texture the first time it draws one and keeps it for as long as the sprite lives. A renderer
// told to may then let the picture's pixels go (its size stays): code that reads a sprite's
// pixels after it has been drawn tests `image.HasPixels()`. A picture may also come without its
// pixels at first, only its size and `loadPixels`, which reads them when first needed (the art
// atlas's: a pause menu's are read when the game is paused); Pixels() gives them either way. Such a
// picture may also come packed (`loadPacked`), which a renderer drawing in software reads instead.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/PackedPicture.h"

namespace engine {

struct Sprite {
  std::string name;
  Image image;
  Vector2 pivot{0.5f, 0.5f};  // the point of the picture at the object's position, 0..1, y up
  float pixelsPerUnit = 16;   // image pixels per world unit
  std::function<Image()> loadPixels;  // when set, reads the pixels `image` does not hold yet
  // When set, reads the picture packed, in an SDL pixel format (PackedPicture::Pack's).
  std::function<PackedPicture(uint32_t format)> loadPacked;

  // The pixels: the image's own, else read into `scratch` (empty when there are none).
  const Image& Pixels(Image& scratch) const {
    if (image.HasPixels() || !loadPixels) return image;
    scratch = loadPixels();
    return scratch;
  }

  Vector2 WorldSize() const {
    return {static_cast<float>(image.width) / pixelsPerUnit,
            static_cast<float>(image.height) / pixelsPerUnit};
  }
};

// Shared and read-only once made.
using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
