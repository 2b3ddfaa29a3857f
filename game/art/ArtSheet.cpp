// The art sheet: every sprite of the catalogue laid out in rows, each at one common world scale
// (big pictures shrunk to fit a cell) with its name under it, so the whole set can be looked
// over at once for blur, clipping and clashes.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/art/Art.h"
#include "game/art/ArtAtlas.h"
#include "game/art/ArtKit.h"

namespace cafe {

namespace {

constexpr double kSheetWidth = 2400;
constexpr double kScale = 0.5;    // sheet pixels per sprite pixel: about phone size at 1x density
constexpr double kMaxCell = 360;  // a big picture is shrunk to fit this
constexpr double kLabel = 22;     // name text height
constexpr double kGap = 18;

struct Placed {
  engine::SpriteRef sprite;
  double x, y, w, h;
};

}  // namespace

bool Art::WriteArtSheet(const std::string& pngPath) {
  // Lay out first (shelf packing: left to right, a new row when the width is used up, and a new
  // row for each group so groups stay together).
  std::vector<Placed> placed;
  double x = kGap, y = kGap, rowHeight = 0;
  std::string group;
  for (const std::string& name : Names()) {
    engine::SpriteRef sprite = Get(name);
    const std::string thisGroup = art::ArtFamily(name);  // names of one family share rows
    const engine::Vector2 size = sprite->WorldSize();
    double w = size.x * art::kPpu * kScale, h = size.y * art::kPpu * kScale;
    const double fit = std::min({1.0, kMaxCell / w, kMaxCell / h});
    w *= fit;
    h *= fit;
    const double cellW = std::max(w, 200.0);
    if ((x + cellW > kSheetWidth - kGap) || (thisGroup != group && !group.empty())) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    group = thisGroup;
    placed.push_back({sprite, x + (cellW - w) / 2, y, w, h});
    rowHeight = std::max(rowHeight, h + kLabel + 8);
    x += cellW + kGap;
  }
  const double height = y + rowHeight + kGap;
  engine::Canvas canvas(static_cast<int>(kSheetWidth), static_cast<int>(height));
  if (!canvas.Ok()) {
    engine::Log::Write("Art sheet too large to draw: " + pngPath);
    return false;
  }
  cairo_rectangle(canvas.Cr(), 0, 0, kSheetWidth, height);
  canvas.Fill(engine::Color::Hex(0xd8d2cb));
  for (const Placed& p : placed) {
    // A faint cell behind each sprite shows its bounds.
    cairo_rectangle(canvas.Cr(), p.x, p.y, p.w, p.h);
    canvas.Fill(engine::Color::Hex(0xffffff, 0.35f));
    engine::Image read;
    canvas.DrawImage(p.sprite->Pixels(read), p.x, p.y, p.w, p.h);
    art::Caption(canvas, p.sprite->name, p.x + p.w / 2, p.y + p.h + kLabel / 2 + 4, kLabel,
                 engine::Color::Hex(0x3a2418));
  }
  return engine::SavePng(canvas.ToImage(), pngPath);
}

}  // namespace cafe
