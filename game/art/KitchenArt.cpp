// The kitchen side of the room: the wooden counter with its four dish slots, the bell, the
// ticket rail with its paper tickets and the bin.
#include "game/art/ArtKit.h"

namespace cafe::art {

namespace {

// Draws the counter and its fittings as still pictures. Each function makes a canvas measured in
// units with y running down, paints from back to front, and hands it to MakeSprite with a pivot
// given as fractions of width and height, the height counted from the bottom edge. KitchenArt only
// pairs names with these functions, so building the table draws nothing until an entry is called.
constexpr int kSlots = 4;
const Color kWood = Color::Hex(0xc98a52), kWoodDark = Color::Hex(0x8f5a32), kWoodLight = Color::Hex(0xe4ae75);

// Shared by Counter and Slot, so a mat drawn alone matches the ones painted on the counter.
void SlotMat(engine::Canvas& c, double cx, double cy) {
  c.Ellipse(cx, cy, 3.0, 0.95);
  c.FillAndOutline(Color::Hex(0xfff3df), Color::Hex(0xd9b48a), 0.14);
  c.Ellipse(cx, cy, 2.3, 0.6);
  c.Stroke(Color::Hex(0xeed3ae), 0.1);
}

engine::Sprite Counter() {
  const double w = 36, h = 11;
  engine::Canvas c = UnitCanvas(w, h);
  BoxShadow(c, 0.8, 2.5, w - 1.6, h - 3.2, 8, 12);
  // Front panel with planks, then the top with its lip.
  c.RoundedRect(0.8, 2.6, w - 1.6, h - 3.4, 0.6);
  c.FillVerticalKeep(kWood, kWood.Darker(0.18f), 2.6, h);
  c.Stroke(kWoodDark, 0.2);
  for (double x = 4.6; x < w - 2; x += 3.8) {
    cairo_move_to(c.Cr(), x, 3.6);
    cairo_line_to(c.Cr(), x, h - 1.2);
  }
  // The plank seams are gathered into one path first, so this single stroke draws them all.
  c.Stroke(kWoodDark.WithAlpha(0.45f), 0.14);
  c.RoundedRect(0.2, 0.4, w - 0.4, 3.0, 0.9);
  c.FillVerticalKeep(kWoodLight, kWood, 0.4, 3.4);
  c.Stroke(kWoodDark, 0.2);
  // Centres fall at 4.5, 13.5, 22.5 and 31.5 of the 36 units; mats are 6 wide, which leaves 3
  // units between neighbours.
  for (int i = 0; i < kSlots; ++i) SlotMat(c, w * (i + 0.5) / kSlots, 1.6);
  return MakeSprite(c, {0.5f, 0.0f});
}

engine::Sprite Slot() {
  engine::Canvas c = UnitCanvas(6.4, 2.4);
  SlotMat(c, 3.2, 1.2);
  return MakeSprite(c, {0.5f, 0.5f});
}

engine::Sprite Bell() {
  engine::Canvas c = UnitCanvas(4.4, 4.4);
  GroundShadow(c, 2.2, 3.9, 1.8, 0.4);
  Emoji(c, "🔔", 2.2, 2.1, 3.9);
  return MakeSprite(c, {0.5f, 0.5f});
}

engine::Sprite Rail() {
  const double w = 44, h = 2.2;
  engine::Canvas c = UnitCanvas(w, h);
  const Color steel = Color::Hex(0xc3cbd3), edge = Color::Hex(0x7c8794);
  c.RoundedRect(0.3, 0.5, w - 0.6, 1.1, 0.55);
  c.FillVerticalKeep(steel.Lighter(0.4f), steel.Darker(0.1f), 0.5, 1.6);
  c.Stroke(edge, 0.14);
  for (double x : {1.2, w - 1.2}) {
    c.Circle(x, 1.05, 0.6);
    c.FillAndOutline(steel, edge, 0.12);
  }
  return MakeSprite(c, {0.5f, 1.0f});
}

engine::Sprite Ticket() {
  const double w = 6, h = 8;
  engine::Canvas c = UnitCanvas(w, h);
  BoxShadow(c, 0.6, 0.9, 4.8, 6.6, 3, 5);
  // Paper with a zig-zag torn bottom edge.
  cairo_t* cr = c.Cr();
  cairo_new_path(cr);
  cairo_move_to(cr, 0.5, 0.8);
  cairo_line_to(cr, w - 0.5, 0.8);
  cairo_line_to(cr, w - 0.5, h - 0.9);
  // Eight points 0.625 apart walk right to left across the 5-unit sheet, alternating in depth: the
  // first is at (5.1875, 7.5), the second at (4.5625, 7.1).
  for (int i = 0; i < 8; ++i) cairo_line_to(cr, w - 0.5 - (i + 0.5) * 0.625, h - (i % 2 ? 0.9 : 0.5));
  cairo_line_to(cr, 0.5, h - 0.9);
  cairo_close_path(cr);
  c.FillAndOutline(Color::Hex(0xfffdf4), Color::Hex(0xd8cbb4), 0.12);
  // Clip at the top, the dish slot, and lines of handwriting.
  c.RoundedRect(2.0, 0.2, 2.0, 1.3, 0.3);
  c.FillAndOutline(Color::Hex(0xc3cbd3), Color::Hex(0x7c8794), 0.12);
  c.Circle(3, 3.5, 1.7);
  c.FillAndOutline(Color::Hex(0xfff1e0), Color::Hex(0xf0a15d, 0.8f), 0.14);
  for (int i = 0; i < 2; ++i) {
    c.RoundedRect(1.2, 5.8 + i * 0.7, i ? 2.4 : 3.6, 0.26, 0.13);
    c.Fill(Color::Hex(0xb8a88f));
  }
  // The pivot is the centre of the dish circle, 3.5 down from the top: 1 - 3.5 / 8 = 0.5625.
  // Moving the circle means changing this too.
  return MakeSprite(c, {0.5f, static_cast<float>(1 - 3.5 / h)});
}

engine::Sprite Bin() {
  engine::Canvas c = UnitCanvas(7, 7.5);
  GroundShadow(c, 3.5, 6.9, 3.0, 0.6);
  Emoji(c, "🗑️", 3.5, 3.8, 6.4);
  // Matches the shadow's centre line, 6.9 down on a canvas 7.5 high.
  return MakeSprite(c, {0.5f, static_cast<float>(0.6 / 7.5)});
}

}  // namespace

ArtTable KitchenArt() {
  return {{"counter", Counter},  {"counter/slot", Slot}, {"bell", Bell},
          {"ticket/rail", Rail}, {"ticket", Ticket},     {"bin", Bin}};
}

}  // namespace cafe::art
