// Vector drawing for the game's art: a canvas that owns a cairo image surface, the few shape
// helpers the art keeps reaching for (rounded rectangles, soft shadows, gradients, outlines,
// pictures drawn scaled), and the hand-over to an engine::Image with straight alpha. Cairo keeps
// premultiplied ARGB in native byte order; Image is straight RGBA bytes, so ToImage divides the
// colour back out (a half-clear red pixel must stay red, not turn dark).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>

#include "engine/render/Color.h"
#include "engine/render/Image.h"

namespace engine {

// Straight RGBA <-> cairo's premultiplied ARGB32, one pixel at a time (exposed for the tests).
uint32_t PremultiplyPixel(const uint8_t rgba[4]);
void UnpremultiplyPixel(uint32_t argb, uint8_t rgba[4]);

// An image surface to draw on. Move-only; the surface dies with the canvas. A canvas whose
// surface could not be made (absurd size) draws nothing and yields an empty Image.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  bool Ok() const { return cr != nullptr; }
  cairo_t* Cr() { return cr; }  // the raw context, for shapes the helpers do not cover

  Image ToImage();  // straight RGBA copy of what is drawn

  // Paths (replace the current path).
  void RoundedRect(double x, double y, double w, double h, double radius);
  void Ellipse(double cx, double cy, double rx, double ry);
  void Circle(double cx, double cy, double r) { Ellipse(cx, cy, r, r); }

  // Painting the current path; the *Keep forms leave it for an outline after.
  void Fill(Color colour);
  void FillKeep(Color colour);
  void Stroke(Color colour, double width);
  void StrokeKeep(Color colour, double width);
  void FillVertical(Color top, Color bottom, double y0, double y1);  // vertical gradient
  void FillVerticalKeep(Color top, Color bottom, double y0, double y1);
  void FillRadial(Color inner, Color outer, double cx, double cy, double r);
  void FillAndOutline(Color fill, Color outline, double width);  // fill, then a stroke on the same path

  // A blurred shadow of whatever `shape` fills (it builds a path and fills it with the source it
  // is given), offset by (dx, dy) and softened over about `blur` pixels.
  void SoftShadow(const std::function<void(cairo_t*)>& shape, double dx, double dy, double blur,
                  Color colour);

  // Draws a straight-alpha picture into the box (x, y, w, h) with good filtering, whole or
  // faded by `alpha`.
  void DrawImage(const Image& image, double x, double y, double w, double h, double alpha = 1);
  // The same, keeping the picture's shape and centring it in the box.
  void DrawImageFit(const Image& image, double x, double y, double w, double h, double alpha = 1);

 private:
  void Release();
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  int width = 0;
  int height = 0;
};

// The helpers below work on any cairo context, a canvas's or another surface's (an SVG file).
// The ellipse path (replacing the current one); nothing when a radius is not above 0.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// The colour as the context's source.
void SetSourceColor(cairo_t* cr, Color colour);
// Fills the current path, then strokes it `width` wide in `outline` with round joins and caps;
// the path is used up.
void FillAndOutlinePath(cairo_t* cr, Color fill, Color outline, double width);

// A premultiplied cairo surface holding a copy of `image` (the caller destroys it); nullptr when
// the image is empty.
cairo_surface_t* SurfaceFromImage(const Image& image);

// A copy of `image` resized to w x h with good filtering (box-filtered when shrinking).
Image ScaleImage(const Image& image, int w, int h);

// Blurs a premultiplied ARGB32 surface in place: three box passes, close to a gaussian of `radius`.
void BlurSurface(cairo_surface_t* surface, int radius);

}  // namespace engine
