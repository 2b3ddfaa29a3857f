// A picture kept packed as runs of equal pixels, for a renderer that draws in software: the art
// is flat colour, clear margins and soft edges, so its runs take a fraction of its pixels'
// memory (about a seventh of the café's), and they unpack at memory speed. The pixels are kept in
// the screen's format, so the texture made from them is exactly the one made from the picture.
// The art atlas keeps its pictures in this very form (their runs with straight RGBA pixels), so
// reading one is a copy of its runs with each run's pixel converted. SDL types are only named here,
// not included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class PackedPicture {
 public:
  PackedPicture() = default;
  // `image` (straight RGBA) converted to the SDL pixel format `format` and packed; empty when
  // the image has no pixels.
  static PackedPicture Pack(const Image& image, uint32_t format);
  // A picture from runs as Runs() gives them for SDL_PIXELFORMAT_RGBA32 (straight RGBA), with
  // each run's pixel converted to `format`; empty when the runs do not cover width x height
  // exactly (a damaged picture).
  static PackedPicture FromRuns(int width, int height, std::vector<uint32_t> runs, uint32_t format);

  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  size_t Bytes() const { return runs_.size() * sizeof(uint32_t); }
  bool Opaque() const { return opaque_; }  // every pixel fully opaque

  // A new texture holding the picture, blended and smoothly scaled; null (logged) on failure.
  SDL_Texture* MakeTexture(SDL_Renderer* renderer) const;
  std::vector<uint32_t> Unpack() const;  // the pixels, rows top to bottom
  const std::vector<uint32_t>& Runs() const { return runs_; }  // pairs: how many, then the pixel

 private:
  std::vector<uint32_t> runs_;  // pairs: how many, then the pixel
  int width_ = 0, height_ = 0;
  uint32_t format_ = 0;
  bool opaque_ = false;
};

}  // namespace engine
