/*
 * Draws shapes, gradients, shadows and pictures with cairo and converts pixels between cairo's
 * premultiplied form and straight RGBA. A canvas builds a path first, then a fill or stroke paints
 * it with whatever transform and clip the context holds; plain forms use the path up, Keep forms
 * leave it for the next call. Pictures enter through SurfaceFromImage, which premultiplies, and
 * leave through ToImage, which divides the alpha back out. A null context marks a canvas that
 * could not be made, and the drawing methods test for it before they touch cairo.
 */
#include "engine/render/VectorArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMaxSide = 8192;  // larger than any sprite the game makes; guards absurd requests

// Cairo takes gradient stops with straight alpha and premultiplies them itself, so the colour goes
// in as it is.
void AddStop(cairo_pattern_t* p, double offset, Color c) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

// One horizontal box-blur pass over premultiplied pixels (all four channels alike, which is
// right for premultiplied colour), from `src` into `dst`.
void BoxPassRows(const uint32_t* src, uint32_t* dst, int w, int h, int strideWords, int r) {
  // A sliding window: `sum` holds the channel totals of the 2r+1 pixels around x, so the cost per
  // pixel does not grow with r. `src` and `dst` must be different buffers, because the window
  // still subtracts source pixels whose output has already been written.
  const int span = 2 * r + 1;
  for (int y = 0; y < h; ++y) {
    const uint32_t* in = src + static_cast<size_t>(y) * strideWords;
    uint32_t* out = dst + static_cast<size_t>(y) * strideWords;
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](int x, int sign) {
      // Pixels outside the row count as clear while the divisor stays `span`, so a shape touching
      // the edge fades there.
      if (x < 0 || x >= w) return;
      const uint32_t p = in[x];
      for (int c = 0; c < 4; ++c) sum[c] += sign * static_cast<int>((p >> (8 * c)) & 255);
    };
    // Fills the window for x = 0; after each output the loop drops x-r and takes in x+r+1, ready
    // for the next x.
    for (int x = -r; x <= r; ++x) add(x, 1);
    for (int x = 0; x < w; ++x) {
      uint32_t p = 0;
      // Adding half the span rounds to nearest: with r = 1 a sum of 500 gives (500 + 1) / 3 = 167.
      for (int c = 0; c < 4; ++c) p |= static_cast<uint32_t>((sum[c] + span / 2) / span) << (8 * c);
      out[x] = p;
      add(x - r, -1);
      add(x + r + 1, 1);
    }
  }
}

// Turns columns into rows so that the row blur can serve both directions. Strides count pixels,
// not bytes, and `dst` needs w rows of at least h pixels.
void Transpose(const uint32_t* src, uint32_t* dst, int w, int h, int srcStride, int dstStride) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      dst[static_cast<size_t>(x) * dstStride + y] = src[static_cast<size_t>(y) * srcStride + x];
}

}  // namespace

uint32_t PremultiplyPixel(const uint8_t rgba[4]) {
  const uint32_t a = rgba[3];
  // Rounds to nearest: red 255 at alpha 128 gives (32640 + 127) / 255 = 128, so the pixel packs to
  // 0x80800000.
  auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (mul(rgba[0]) << 16) | (mul(rgba[1]) << 8) | mul(rgba[2]);
}

void UnpremultiplyPixel(uint32_t argb, uint8_t rgba[4]) {
  const uint32_t a = argb >> 24;
  // A fully clear pixel has no colour to recover, and dividing by its alpha would be a division by
  // zero.
  if (a == 0) {
    rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
    return;
  }
  // The reverse of PremultiplyPixel, rounded: 128 at alpha 128 gives (32640 + 64) / 128 = 255. The
  // cap keeps a channel larger than its alpha from wrapping round in the byte.
  auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  rgba[0] = un((argb >> 16) & 255);
  rgba[1] = un((argb >> 8) & 255);
  rgba[2] = un(argb & 255);
  rgba[3] = static_cast<uint8_t>(a);
}

Canvas::Canvas(int w, int h) {
  // A side of 8192 is accepted, 8193 is not. On this and the next failure the fields keep their
  // null and zero defaults, which is what Ok and the drawing methods rely on.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    Log::Write("Canvas size out of range: " + std::to_string(w) + "x" + std::to_string(h));
    return;
  }
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    Log::Write("Canvas could not make a surface");
    cairo_surface_destroy(surface);
    surface = nullptr;
    return;
  }
  cr = cairo_create(surface);
  width = w;
  height = h;
}

Canvas::~Canvas() {
  Release();
}

Canvas::Canvas(Canvas&& other) noexcept
    : surface(other.surface), cr(other.cr), width(other.width), height(other.height) {
  // The source gives up its pointers, or its destructor would destroy the surface and context this
  // canvas now owns.
  other.surface = nullptr;
  other.cr = nullptr;
  other.width = other.height = 0;
}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
  // Without this test a self-move would release the surface and then keep pointers to it.
  if (this != &other) {
    Release();
    surface = other.surface;
    cr = other.cr;
    width = other.width;
    height = other.height;
    other.surface = nullptr;
    other.cr = nullptr;
    other.width = other.height = 0;
  }
  return *this;
}

// Leaves width and height alone; the move assignment overwrites them straight after. Nulling the
// pointers makes a second call harmless.
void Canvas::Release() {
  if (cr) cairo_destroy(cr);
  if (surface) cairo_surface_destroy(surface);
  cr = nullptr;
  surface = nullptr;
}

Image Canvas::ToImage() {
  if (!surface) return {};
  // Cairo may hold drawing back, so it must be flushed before the pixels are read directly.
  cairo_surface_flush(surface);
  Image image(width, height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    // The stride is in bytes and may be wider than the row's pixels, so each row is found from it.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint8_t* out = image.Pixel(0, y);
    for (int x = 0; x < width; ++x, out += 4) {
      const uint32_t p = row[x];
      if ((p >> 24) == 255) {  // opaque, the common case: nothing to divide
        out[0] = static_cast<uint8_t>(p >> 16);
        out[1] = static_cast<uint8_t>(p >> 8);
        out[2] = static_cast<uint8_t>(p);
        out[3] = 255;
      } else {
        UnpremultiplyPixel(p, out);
      }
    }
  }
  return image;
}

void Canvas::RoundedRect(double x, double y, double w, double h, double radius) {
  if (!cr) return;
  // The radius is held between 0 and half the shorter side: a 100 x 20 box asked for 30 gets 10,
  // and its ends become half circles.
  const double r = std::max(0.0, std::min({radius, w / 2, h / 2}));
  cairo_new_path(cr);
  cairo_new_sub_path(cr);
  // Y grows downwards, so rising angles run clockwise: top right, bottom right, bottom left, top
  // left. Cairo joins each arc to the last with a straight side.
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry) {
  if (cr) EllipsePath(cr, cx, cy, rx, ry);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  cairo_new_path(cr);
  // The scale makes an ellipse of a unit circle and is undone before any stroke, so the pen stays
  // round and its width even. The path itself keeps its shape through the restore.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
}

void SetSourceColor(cairo_t* cr, Color colour) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void FillAndOutlinePath(cairo_t* cr, Color fill, Color outline, double width) {
  SetSourceColor(cr, fill);
  // The fill must keep the path for the stroke. The line is centred on the path, so an outline 4
  // wide covers 2 units of the fill's edge.
  cairo_fill_preserve(cr);
  SetSourceColor(cr, outline);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void Canvas::Fill(Color colour) {
  if (!cr) return;
  SetSourceColor(cr, colour);
  cairo_fill(cr);
}

void Canvas::FillKeep(Color colour) {
  if (!cr) return;
  SetSourceColor(cr, colour);
  cairo_fill_preserve(cr);
}

void Canvas::Stroke(Color colour, double w) {
  if (!cr) return;
  StrokeKeep(colour, w);
  cairo_new_path(cr);
}

void Canvas::StrokeKeep(Color colour, double w) {
  if (!cr) return;
  SetSourceColor(cr, colour);
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
}

void Canvas::FillVerticalKeep(Color top, Color bottom, double y0, double y1) {
  if (!cr) return;
  // The gradient runs between y0 and y1 in the current coordinates; beyond them cairo carries on
  // the end colours.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(p, 0, top);
  AddStop(p, 1, bottom);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so only ours is dropped here.
  cairo_pattern_destroy(p);
}

void Canvas::FillVertical(Color top, Color bottom, double y0, double y1) {
  FillVerticalKeep(top, bottom, y0, y1);
  if (cr) cairo_new_path(cr);
}

// `inner` sits at the centre and reaches `outer` at distance r; any part of the path farther out
// takes `outer`. The path is used up.
void Canvas::FillRadial(Color inner, Color outer, double cx, double cy, double r) {
  if (!cr) return;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  AddStop(p, 0, inner);
  AddStop(p, 1, outer);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Canvas::FillAndOutline(Color fill, Color outline, double w) {
  if (cr) FillAndOutlinePath(cr, fill, outline, w);
}

void Canvas::SoftShadow(const std::function<void(cairo_t*)>& shape, double dx, double dy, double blur,
                        Color colour) {
  if (!cr) return;
  // A shadow has no detail, so it is drawn and blurred at a fraction of the size and stretched
  // back: a big panel's shadow costs a sixteenth of the work and looks the same.
  const int shrink = blur >= 12 ? 4 : (blur >= 6 ? 2 : 1);
  // Rounded up with two pixels to spare: a width of 101 at shrink 4 gives 26 + 2 = 28.
  const int sw = (width + shrink - 1) / shrink + 2, sh = (height + shrink - 1) / shrink + 2;
  cairo_surface_t* shadow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
  cairo_t* sc = cairo_create(shadow);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);  // the shape is given in the canvas's current coordinates
  // The shrink is set before the canvas's matrix so that it applies last: shape coordinates go to
  // canvas pixels, then to the small surface.
  cairo_scale(sc, 1.0 / shrink, 1.0 / shrink);
  cairo_transform(sc, &m);
  cairo_set_source_rgba(sc, colour.r, colour.g, colour.b, colour.a);
  shape(sc);
  cairo_destroy(sc);
  // The box radius is half of `blur`, measured in small pixels: blur 16 at shrink 4 gives 2.
  BlurSurface(shadow, static_cast<int>(std::lround(blur / 2 / shrink)));
  cairo_save(cr);
  // The shadow already contains the canvas's transform, so it is painted without one; dx and dy
  // are therefore canvas pixels, whatever scale is in force.
  cairo_identity_matrix(cr);
  cairo_translate(cr, dx, dy);
  cairo_scale(cr, shrink, shrink);
  cairo_set_source_surface(cr, shadow, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(shadow);
}

// Also returns nullptr when cairo cannot make the surface, so callers must test the result.
cairo_surface_t* SurfaceFromImage(const Image& image) {
  if (image.Empty()) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < image.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) row[x] = PremultiplyPixel(image.Pixel(x, y));
  }
  // Tells cairo that its pixels were changed behind its back, so that it drops anything it had
  // cached.
  cairo_surface_mark_dirty(s);
  return s;
}

void Canvas::DrawImage(const Image& image, double x, double y, double w, double h, double alpha) {
  if (!cr || image.Empty() || w <= 0 || h <= 0) return;
  cairo_surface_t* s = SurfaceFromImage(image);
  if (!s) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // From here one unit is one picture pixel, which is why the source and the clip below are given
  // in picture sizes.
  cairo_scale(cr, w / image.width, h / image.height);
  cairo_set_source_surface(cr, s, 0, 0);
  // GOOD box-filters when shrinking (cairo 1.14+); growing uses BEST (cubic), which keeps the
  // 128 px emoji glyphs crisper than bilinear when a figure needs them a little larger.
  double ux = 1, uy = 0, vx = 0, vy = 1;  // one picture pixel, in device pixels
  cairo_user_to_device_distance(cr, &ux, &uy);
  cairo_user_to_device_distance(cr, &vx, &vy);
  // Measured with the context's own transform included, and with a little slack: 128 pixels drawn
  // 130 wide (1.016) still use GOOD, 256 wide (2.0) use BEST.
  const bool growing = std::hypot(ux, uy) > 1.05 || std::hypot(vx, vy) > 1.05;
  cairo_pattern_set_filter(cairo_get_source(cr), growing ? CAIRO_FILTER_BEST : CAIRO_FILTER_GOOD);
  // Repeats the edge pixels so that filtering does not blend the border with clear; the clip then
  // confines the paint to the box.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, image.width, image.height);
  cairo_clip(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

void Canvas::DrawImageFit(const Image& image, double x, double y, double w, double h, double alpha) {
  if (image.Empty()) return;
  // The tighter side decides: 200 x 100 into a 100 x 100 box gives 0.5, so 100 x 50 drawn 25 down
  // from the top.
  const double scale = std::min(w / image.width, h / image.height);
  const double dw = image.width * scale;
  const double dh = image.height * scale;
  DrawImage(image, x + (w - dw) / 2, y + (h - dh) / 2, dw, dh, alpha);
}

Image ScaleImage(const Image& image, int w, int h) {
  if (image.Empty() || w <= 0 || h <= 0) return {};
  if (w == image.width && h == image.height) return image.Clone();
  // A size beyond the canvas limit leaves the canvas without a context, and the result is an empty
  // image.
  Canvas canvas(w, h);
  canvas.DrawImage(image, 0, 0, w, h);
  return canvas.ToImage();
}

void BlurSurface(cairo_surface_t* surface, int radius) {
  if (!surface || radius <= 0) return;
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  uint32_t* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  // The longer side squared holds both the w x h layout and the transposed h x w one.
  std::vector<uint32_t> a(static_cast<size_t>(std::max(w, h)) * std::max(w, h));
  std::vector<uint32_t> b(a.size());
  // Three passes along rows, transpose, three along the former columns, transpose back.
  const int r = radius;
  // Copies the rows tightly packed, without the surface's padding, so the passes can use w as the
  // stride.
  for (int y = 0; y < h; ++y)
    std::memcpy(&a[static_cast<size_t>(y) * w], data + static_cast<size_t>(y) * stride, w * 4);
  for (int pass = 0; pass < 3; ++pass) {
    BoxPassRows(a.data(), b.data(), w, h, w, r);
    // Keeps the newest result in `a` after every pass, ready to be the next source.
    std::swap(a, b);
  }
  Transpose(a.data(), b.data(), w, h, w, h);
  std::swap(a, b);
  for (int pass = 0; pass < 3; ++pass) {
    // Width and height change places here because the picture now lies on its side.
    BoxPassRows(a.data(), b.data(), h, w, h, r);
    std::swap(a, b);
  }
  // No swap follows this one, so the finished picture is in `b`, and the copy back reads from
  // there.
  Transpose(a.data(), b.data(), h, w, h, w);
  for (int y = 0; y < h; ++y)
    std::memcpy(data + static_cast<size_t>(y) * stride, &b[static_cast<size_t>(y) * w], w * 4);
  cairo_surface_mark_dirty(surface);
}

}  // namespace engine
