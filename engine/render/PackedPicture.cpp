/*
 * Turns pictures into pairs of words, a count and a pixel, and back into pixels or an SDL texture.
 * Pack builds the pairs from an image, while FromRuns takes ready-made ones and checks them first.
 * Both return an empty picture on bad input, so callers test Empty() rather than an error. Runs
 * follow reading order and ignore row ends, and every pixel is handled as one 32-bit word, so the
 * format must be four bytes a pixel.
 */
#include "engine/render/PackedPicture.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

PackedPicture PackedPicture::Pack(const Image& image, uint32_t format) {
  PackedPicture packed;
  if (!image.HasPixels()) return packed;
  packed.width_ = image.width;
  packed.height_ = image.height;
  packed.format_ = format;
  packed.opaque_ = true;
  // Converted a row at a time, so packing a large picture needs no second copy of it.
  std::vector<uint32_t> row(static_cast<size_t>(image.width));
  std::vector<uint32_t>& runs = packed.runs_;
  uint32_t run = 0, pixel = 0;
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* rgba = image.Pixel(0, y);
    SDL_ConvertPixels(image.width, 1, SDL_PIXELFORMAT_RGBA32, rgba, image.width * 4, format, row.data(),
                      image.width * 4);
    for (const uint32_t here : row) {
      // The test for run > 0 keeps a first pixel of value 0 from matching the initial `pixel`. A
      // count at the 32-bit limit starts a new pair instead of wrapping. Pixels 7 7 7 9 become 3,
      // 7, 1, 9.
      if (here == pixel && run > 0 && run < 0xffffffffu) {
        ++run;
      } else {
        if (run > 0) {
          runs.push_back(run);
          runs.push_back(pixel);
        }
        run = 1;
        pixel = here;
      }
    }
  }
  // The loop writes a run only when the next one begins, so the last is still open here.
  runs.push_back(run);
  runs.push_back(pixel);
  // Read from the source's alpha bytes, since `format` may keep alpha elsewhere or have none.
  for (size_t i = 3; i < image.rgba.size() && packed.opaque_; i += 4) packed.opaque_ = image.rgba[i] == 255;
  packed.runs_.shrink_to_fit();
  return packed;
}

PackedPicture PackedPicture::FromRuns(int width, int height, std::vector<uint32_t> runs, uint32_t format) {
  PackedPicture packed;
  uint64_t covered = 0;
  for (size_t r = 0; r + 1 < runs.size(); r += 2) covered += runs[r];
  // The counts are summed in 64 bits, so large ones cannot wrap round to a matching total.
  if (width <= 0 || height <= 0 || runs.size() % 2 != 0 || covered != uint64_t{static_cast<uint32_t>(width)} * height)
    return packed;
  packed.width_ = width;
  packed.height_ = height;
  packed.format_ = format;
  packed.opaque_ = true;
  // RGBA32 keeps its bytes in the order R, G, B, A whatever the machine's byte order.
  for (size_t r = 1; r < runs.size() && packed.opaque_; r += 2)
    packed.opaque_ = reinterpret_cast<const uint8_t*>(&runs[r])[3] == 255;
  // Opacity is settled before this step, which overwrites the RGBA words in place.
  if (format != SDL_PIXELFORMAT_RGBA32 && !runs.empty()) {
    // The pixels are every second word: converted as a picture one pixel wide, a run a row.
    const int rows = static_cast<int>(runs.size() / 2);
    SDL_ConvertPixels(1, rows, SDL_PIXELFORMAT_RGBA32, &runs[1], 8, format, &runs[1], 8);
  }
  packed.runs_ = std::move(runs);
  return packed;
}

std::vector<uint32_t> PackedPicture::Unpack() const {
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(width_) * height_);
  for (size_t r = 0; r + 1 < runs_.size(); r += 2) pixels.insert(pixels.end(), runs_[r], runs_[r + 1]);
  return pixels;
}

SDL_Texture* PackedPicture::MakeTexture(SDL_Renderer* renderer) const {
  if (Empty()) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer, format_, SDL_TEXTUREACCESS_STREAMING, width_, height_);
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    Log::Write(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  // Unpacked straight into the texture, row by row (a run may cross the end of a row).
  int x = 0, y = 0;
  auto* row = static_cast<uint32_t*>(pixels);
  for (size_t r = 0; r + 1 < runs_.size() && y < height_; r += 2) {
    uint32_t left = runs_[r];
    const uint32_t pixel = runs_[r + 1];
    while (left > 0 && y < height_) {
      // With width 4, x at 3 and 6 left, this fills 1, then 4, then 1 pixels over three rows.
      const uint32_t here = std::min<uint32_t>(left, static_cast<uint32_t>(width_ - x));
      std::fill_n(row + x, here, pixel);
      left -= here;
      x += static_cast<int>(here);
      if (x == width_) {
        x = 0;
        ++y;
        // Steps by SDL's pitch in bytes, which may be more than width * 4.
        row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(row) + pitch);
      }
    }
  }
  SDL_UnlockTexture(texture);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace engine
