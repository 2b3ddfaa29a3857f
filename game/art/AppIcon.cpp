/*
 * Draws one cat-and-cup picture with cairo and gives it out as an image in memory, a PNG file or
 * an SVG file. Every shape is laid down back to front on a unit square, so what comes later covers
 * what came before, and the order of the blocks is part of the picture. The callers scale the
 * context to their own size first and then run the same drawing. The PNG path goes through the
 * in-memory image, while the SVG path draws straight onto a file surface.
 */
#include "game/art/AppIcon.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/VectorArt.h"
#include "game/art/ArtKit.h"

namespace cafe {
namespace {

using art::Color;

const Color kFur = Color::Hex(0xf8bb3b);  // the cat faces' fur
const Color kFurEdge = kFur.Darker(0.35f);
const Color kInnerEar = Color::Hex(0xff9fb2);
const Color kCup = Color::Hex(0xfff6e6);
const Color kBand = Color::Hex(0xf07f8f);  // the patisserie's accent
const Color kSaucer = Color::Hex(0xf9d3b4);

// Multiplying each x offset by `side` mirrors the ear about the middle: the right one has its base
// from 0.55 to 0.79 and its tip at 0.74, the left one 0.45 to 0.21 and 0.26.
void Ear(cairo_t* cr, double side) {  // side -1 left, 1 right
  const double x = 0.5 + side * 0.17;
  cairo_new_path(cr);
  cairo_move_to(cr, x - side * 0.12, 0.27);
  cairo_line_to(cr, x + side * 0.07, 0.07);
  cairo_line_to(cr, x + side * 0.12, 0.33);
  cairo_close_path(cr);
  engine::FillAndOutlinePath(cr, kFur, kFurEdge, 0.022);
  cairo_new_path(cr);
  cairo_move_to(cr, x - side * 0.05, 0.25);
  cairo_line_to(cr, x + side * 0.06, 0.13);
  cairo_line_to(cr, x + side * 0.08, 0.28);
  cairo_close_path(cr);
  engine::SetSourceColor(cr, kInnerEar);
  cairo_fill(cr);
}

// The whole icon on a unit square (x right, y down).
void DrawIcon(cairo_t* cr) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  // Steam curling up behind the cat, to the left.
  cairo_new_path(cr);
  cairo_move_to(cr, 0.15, 0.52);
  cairo_curve_to(cr, 0.07, 0.42, 0.21, 0.34, 0.13, 0.22);
  engine::SetSourceColor(cr, Color::Hex(0xb9a99a, 0.6f));
  cairo_set_line_width(cr, 0.05);
  // The path is kept for a second, narrower stroke: 0.05 under 0.03 leaves a 0.01 edge on both
  // sides.
  cairo_stroke_preserve(cr);
  engine::SetSourceColor(cr, Color::Hex(0xffffff));
  cairo_set_line_width(cr, 0.03);
  cairo_stroke(cr);

  // The cat's head and ears, behind the cup.
  Ear(cr, -1);
  Ear(cr, 1);
  // Its top is at 0.19, so it covers the ears' inner lower corners; its bottom, at 0.67, goes
  // behind the cup.
  engine::EllipsePath(cr, 0.5, 0.43, 0.27, 0.24);
  engine::FillAndOutlinePath(cr, kFur, kFurEdge, 0.022);
  // Eyes with a glint, a small nose and a smile.
  for (double side : {-1.0, 1.0}) {
    engine::EllipsePath(cr, 0.5 + side * 0.1, 0.4, 0.035, 0.05);
    engine::SetSourceColor(cr, art::kInk);
    cairo_fill(cr);
    // The 0.012 shift is not multiplied by `side`, so both glints sit to the right, as from one
    // light.
    engine::EllipsePath(cr, 0.5 + side * 0.1 + 0.012, 0.385, 0.012, 0.015);
    engine::SetSourceColor(cr, Color::Hex(0xffffff));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 0.475, 0.465);
  cairo_line_to(cr, 0.525, 0.465);
  cairo_line_to(cr, 0.5, 0.49);
  cairo_close_path(cr);
  engine::SetSourceColor(cr, Color::Hex(0xe86a86));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 0.465, 0.5, 0.035, 0.2, M_PI - 0.2);
  // Without a new sub-path cairo would join the first arc's left end to the second's right end
  // with a line across the mouth. With y down, angles from 0.2 to pi - 0.2 pass through the
  // bottom, so both arcs sag.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.535, 0.5, 0.035, 0.2, M_PI - 0.2);
  engine::SetSourceColor(cr, art::kInk);
  cairo_set_line_width(cr, 0.016);
  cairo_stroke(cr);
  // Whiskers.
  for (double side : {-1.0, 1.0}) {
    for (int i = 0; i < 2; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, 0.5 + side * 0.17, 0.48 + i * 0.035);
      cairo_line_to(cr, 0.5 + side * 0.3, 0.46 + i * 0.06);
      engine::SetSourceColor(cr, kFurEdge);
      cairo_set_line_width(cr, 0.012);
      cairo_stroke(cr);
    }
  }

  // The saucer, then the cup in front of the cat's chin, its handle to the right.
  engine::EllipsePath(cr, 0.5, 0.9, 0.42, 0.065);
  engine::FillAndOutlinePath(cr, kSaucer, art::kInk, 0.022);
  cairo_new_path(cr);
  cairo_arc(cr, 0.84, 0.7, 0.085, -M_PI / 2, M_PI / 2);
  engine::SetSourceColor(cr, art::kInk);
  cairo_set_line_width(cr, 0.07);
  cairo_stroke_preserve(cr);
  engine::SetSourceColor(cr, kCup);
  cairo_set_line_width(cr, 0.03);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0.14, 0.56);
  cairo_line_to(cr, 0.86, 0.56);
  cairo_curve_to(cr, 0.86, 0.76, 0.76, 0.9, 0.5, 0.9);
  cairo_curve_to(cr, 0.24, 0.9, 0.14, 0.76, 0.14, 0.56);
  cairo_close_path(cr);
  engine::FillAndOutlinePath(cr, kCup, art::kInk, 0.022);
  // The strawberry band round the cup, clipped to it.
  cairo_save(cr);
  // The same outline as the cup's above; change both together. The clip would also cut the rim and
  // paws if the restore did not lift it.
  cairo_new_path(cr);
  cairo_move_to(cr, 0.14, 0.56);
  cairo_line_to(cr, 0.86, 0.56);
  cairo_curve_to(cr, 0.86, 0.76, 0.76, 0.9, 0.5, 0.9);
  cairo_curve_to(cr, 0.24, 0.9, 0.14, 0.76, 0.14, 0.56);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0.63, 1, 0.08);
  engine::SetSourceColor(cr, kBand);
  cairo_fill(cr);
  cairo_restore(cr);
  // The rim, and two paws on it.
  engine::EllipsePath(cr, 0.5, 0.56, 0.36, 0.035);
  engine::FillAndOutlinePath(cr, Color::Hex(0xf3e2cc), art::kInk, 0.02);
  for (double side : {-1.0, 1.0}) {
    engine::EllipsePath(cr, 0.5 + side * 0.13, 0.55, 0.065, 0.045);
    engine::FillAndOutlinePath(cr, kFur, kFurEdge, 0.018);
  }
}

}  // namespace

engine::Image AppIcon::Draw(int pixels) {
  // Refused before a canvas is made; the empty image is how WritePng learns of it.
  if (pixels < 8 || pixels > 4096) return {};
  engine::Canvas canvas(pixels, pixels);
  if (!canvas.Ok()) return {};
  cairo_scale(canvas.Cr(), pixels, pixels);
  DrawIcon(canvas.Cr());
  return canvas.ToImage();
}

bool AppIcon::WritePng(const std::string& path, int pixels) {
  const engine::Image image = Draw(pixels);
  if (image.Empty()) {
    engine::Log::Write("AppIcon: cannot draw an icon " + std::to_string(pixels) + " pixels wide");
    return false;
  }
  return engine::SavePng(image, path);
}

bool AppIcon::WriteSvg(const std::string& path) {
  constexpr double kSide = 256;
  cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kSide, kSide);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    engine::Log::Write("AppIcon: cannot write " + path);
    cairo_surface_destroy(surface);
    return false;
  }
#if CAIRO_VERSION >= CAIRO_VERSION_ENCODE(1, 16, 0)
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);  // icon themes measure in pixels
#endif
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kSide, kSide);
  DrawIcon(cr);
  cairo_destroy(cr);
  // Finishing writes out what is still pending, so only the status read after it tells whether the
  // whole file was written; it must be read before the surface is released.
  cairo_surface_finish(surface);
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!written) engine::Log::Write("AppIcon: cannot write " + path);
  return written;
}

}  // namespace cafe
