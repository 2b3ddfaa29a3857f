/*
 * Takes a picture from world-unit drawing to finished sprite. A builder gets a canvas scaled to
 * units, draws shapes, emoji and captions on it, then hands it to MakeSprite with a pivot and the
 * pixels per unit it was made with. Characters take a detour through StickerOutline, which works
 * on images in pixels instead of units. The palette table is the one piece of shared state, and it
 * is constant.
 */
#include "game/art/ArtKit.h"

#include <algorithm>
#include <cmath>

namespace cafe::art {

const CafePalette& Palette(int cafe) {
  // 0: the patisserie (honey wood, peach, strawberry), 1: the tea house (tatami, blossom pink,
  // cedar), 2: the bistro (terracotta tiles, sage, cherry red).
  static const CafePalette palettes[kCafes] = {
      {Color::Hex(0xe8b77d), Color::Hex(0xdba56b), Color::Hex(0xf9d3b4), Color::Hex(0xe9a77f),
       Color::Hex(0xc98a52), Color::Hex(0x8f5a32), Color::Hex(0xf07f8f), Color::Hex(0xc4566a),
       Color::Hex(0xd9efff)},
      {Color::Hex(0xe6e2a8), Color::Hex(0xd9d496), Color::Hex(0xfbe3e8), Color::Hex(0xb98d63),
       Color::Hex(0xe2bd85), Color::Hex(0x9a6b3f), Color::Hex(0xf4a3be), Color::Hex(0xc9698d),
       Color::Hex(0xe6f4ff)},
      {Color::Hex(0xe3a27c), Color::Hex(0xf6e3c8), Color::Hex(0xcfe3c6), Color::Hex(0x8fb08a),
       Color::Hex(0x8e4f32), Color::Hex(0x5a301c), Color::Hex(0xe0574f), Color::Hex(0xa93a35),
       Color::Hex(0xfff0d8)},
  };
  // An index outside the table gets the nearest café: -1 reads palette 0 and 7 reads palette 2.
  return palettes[std::clamp(cafe, 0, kCafes - 1)];
}

engine::Canvas UnitCanvas(double wUnits, double hUnits, float ppu) {
  engine::Canvas canvas(static_cast<int>(std::lround(wUnits * ppu)),
                        static_cast<int>(std::lround(hUnits * ppu)));
  // A canvas that could not be made is still returned, only unscaled, so callers that touch cairo
  // directly see no error here.
  if (canvas.Ok()) cairo_scale(canvas.Cr(), ppu, ppu);
  return canvas;
}

// ppu must match the canvas's: 240 pixels are 12 units at 20, but would count as 24 at 10.
engine::Sprite MakeSprite(engine::Image image, engine::Vector2 pivot, float ppu) {
  engine::Sprite sprite;
  sprite.image = std::move(image);
  sprite.pivot = pivot;
  sprite.pixelsPerUnit = ppu;
  return sprite;
}

engine::Sprite MakeSprite(engine::Canvas& canvas, engine::Vector2 pivot, float ppu) {
  return MakeSprite(canvas.ToImage(), pivot, ppu);
}

double DevicePixelsPerUnit(engine::Canvas& canvas) {
  if (!canvas.Ok()) return 1;
  // Sends a one-unit vector through the current transform and measures its length, so rotation
  // does not change the answer.
  double dx = 1, dy = 0;
  cairo_user_to_device_distance(canvas.Cr(), &dx, &dy);
  // The floor keeps Caption's divisions away from zero.
  return std::max(1e-3, std::hypot(dx, dy));
}

void Emoji(engine::Canvas& canvas, std::string_view emoji, double cx, double cy, double size, double alpha) {
  canvas.DrawImageFit(engine::EmojiArt::Glyph(emoji), cx - size / 2, cy - size / 2, size, size, alpha);
}

void Caption(engine::Canvas& canvas, std::string_view text, double cx, double cy, double height,
             Color colour) {
  const double ppu = DevicePixelsPerUnit(canvas);
  // Rendered at its final pixel size, then divided back into units: 2.1 units at 20 pixels per
  // unit asks for 42 pixels, so the text is not rescaled when drawn.
  engine::Image image = engine::EmojiArt::Text(text, static_cast<int>(std::lround(height * ppu)), colour);
  if (image.Empty()) return;
  const double w = image.width / ppu;
  const double h = image.height / ppu;
  canvas.DrawImage(image, cx - w / 2, cy - h / 2, w, h);
}

void BoxShadow(engine::Canvas& canvas, double x, double y, double w, double h, double drop, double blur) {
  canvas.SoftShadow(
      [x, y, w, h](cairo_t* cr) {
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
      },
      0, drop, blur, kShadow);
}

engine::Sprite EmojiSprite(std::string_view emoji, double size, double margin) {
  const double side = size + 2 * margin;
  engine::Canvas canvas = UnitCanvas(side, side);
  Emoji(canvas, emoji, side / 2, side / 2, size);
  return MakeSprite(canvas, {0.5f, 0.5f});
}

void GroundShadow(engine::Canvas& canvas, double cx, double cy, double rx, double ry) {
  canvas.Ellipse(cx, cy, rx, ry);
  canvas.FillRadial(kShadow, kShadow.WithAlpha(0), cx, cy, rx);
}

engine::Image StickerOutline(const engine::Image& figure, int px, Color colour) {
  if (figure.Empty()) return {};
  engine::Image silhouette = figure.Clone();
  // Whitening the colour bytes but not the alpha makes the tinted result depend on the figure's
  // shape alone.
  for (size_t i = 0; i < silhouette.rgba.size(); i += 4) {
    silhouette.rgba[i] = 255;
    silhouette.rgba[i + 1] = 255;
    silhouette.rgba[i + 2] = 255;
  }
  engine::Tint(silhouette, colour);
  engine::Canvas canvas(figure.width + 2 * px, figure.height + 2 * px);
  cairo_surface_t* solid = engine::SurfaceFromImage(silhouette);
  if (!solid || !canvas.Ok()) {
    if (solid) cairo_surface_destroy(solid);
    // The fallback copy has no added border, so callers must take the size from the returned
    // image.
    return figure.Clone();
  }
  // The silhouette stamped round a circle of radius px, then the figure on top.
  const int steps = 16;
  // Offsets run from 0 to 2 * px, exactly filling the enlarged canvas. At px = 4 neighbouring
  // stamps lie about 1.6 pixels apart; a much thicker outline needs more steps to stay smooth.
  for (int i = 0; i < steps; ++i) {
    const double a = 2 * M_PI * i / steps;
    cairo_set_source_surface(canvas.Cr(), solid, px + px * std::cos(a), px + px * std::sin(a));
    cairo_paint(canvas.Cr());
  }
  cairo_surface_destroy(solid);
  canvas.DrawImage(figure, px, px, figure.width, figure.height);
  return canvas.ToImage();
}

}  // namespace cafe::art
