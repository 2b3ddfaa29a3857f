// The rooms of the three cafés (floor, wall, window and the view outside it, each café in its own
// palette) and the day's furniture on the wall: the hanging OPEN/CLOSED sign and the fish clock
// with its hand and fill.
#include <cmath>

#include "game/art/ArtKit.h"

namespace cafe::art {

namespace {

// Sizes in canvas units, with y running down from the top. Floor and wall share one width so that
// they line up, and the floor patterns may run past the bottom edge, where the canvas cuts them
// off: the last plank ends at 108, the last row of tiles at 110.
constexpr double kFloorW = 180, kFloorH = 107, kWallH = 28;

void Planks(engine::Canvas& c, const CafePalette& p) {
  const double board = 6;
  for (int row = 0; row * board < kFloorH; ++row) {
    cairo_rectangle(c.Cr(), 0, row * board, kFloorW, board);
    c.Fill(row % 2 ? p.floorA : p.floorB);
    // Shifts the joints from row to row: 0, 37, 14, 51, 28 and so on. As 37 and 60 have no common
    // factor, no offset comes back within 60 rows, so joints don't line up in neighbouring boards.
    const double offset = (row * 37) % 60;
    for (double x = offset; x < kFloorW; x += 60) {  // staggered board ends
      cairo_move_to(c.Cr(), x, row * board);
      cairo_line_to(c.Cr(), x, (row + 1) * board);
    }
    // The seam is on the board's top edge, when the boards on both sides of it are already filled.
    // On the bottom edge, the next row's fill would hide half of the line. It joins the board ends
    // in one path for a single stroke.
    cairo_move_to(c.Cr(), 0, row * board);
    cairo_line_to(c.Cr(), kFloorW, row * board);
    c.Stroke(p.woodDark.WithAlpha(0.35f), 0.18);
  }
}

// Lays mats 30 by 15 like bricks, with odd rows moved half a mat to the right.
void Tatami(engine::Canvas& c, const CafePalette& p) {
  const double mw = 30, mh = 15;
  for (int row = 0; row * mh < kFloorH; ++row)
    for (int col = -1; col * mw < kFloorW; ++col) {
      const double x = col * mw + (row % 2) * mw / 2, y = row * mh;
      c.RoundedRect(x + 0.3, y + 0.3, mw - 0.6, mh - 0.6, 0.6);
      // For column -1 in row 0 the remainder is -1, which still counts as true, so the two colours
      // keep alternating; a test for == 1 would break there.
      c.FillKeep((row + col) % 2 ? p.floorA : p.floorB);
      c.Stroke(p.woodDark.WithAlpha(0.55f), 0.7);
      // Eleven lines per mat, from 1.5 to 13.5 below its top, which keeps the weave inside the
      // border.
      for (double ly = y + 1.5; ly < y + mh - 1; ly += 1.2) {  // the weave
        cairo_move_to(c.Cr(), x + 1, ly);
        cairo_line_to(c.Cr(), x + mw - 1, ly);
      }
      c.Stroke(p.floorA.Darker(0.08f), 0.12);
    }
}

// Each tile is inset by 0.25 on every side, so the base colour that Floor lays down first shows as
// joints 0.5 wide.
void Tiles(engine::Canvas& c, const CafePalette& p) {
  const double t = 10;
  for (int row = 0; row * t < kFloorH; ++row)
    for (int col = 0; col * t < kFloorW; ++col) {
      c.RoundedRect(col * t + 0.25, row * t + 0.25, t - 0.5, t - 0.5, 0.8);
      c.Fill((row + col) % 2 ? p.floorA : p.floorB);
    }
}

engine::Sprite Floor(int cafe) {
  const CafePalette& p = Palette(cafe);
  engine::Canvas c = UnitCanvas(kFloorW, kFloorH, kRoomPpu);
  cairo_rectangle(c.Cr(), 0, 0, kFloorW, kFloorH);
  // Must come before the pattern, as it is what shows in the gaps between mats and tiles.
  c.Fill(p.woodDark.Lighter(0.4f));
  if (cafe == 0) Planks(c, p);
  if (cafe == 1) Tatami(c, p);
  if (cafe == 2) Tiles(c, p);
  // Soft light from the windows at the top, a little shade towards the front.
  cairo_rectangle(c.Cr(), 0, 0, kFloorW, kFloorH);
  c.FillVertical(Color::Hex(0xffffff, 0.14f), Color::Hex(0x3b2416, 0.10f), 0, kFloorH);
  // The pivot is the bottom left corner, and the resolution is the one the canvas was made with,
  // so that the sprite keeps its size in units.
  return MakeSprite(c, {0.0f, 0.0f}, kRoomPpu);
}

engine::Sprite Wall(int cafe) {
  const CafePalette& p = Palette(cafe);
  engine::Canvas c = UnitCanvas(kFloorW, kWallH, kRoomPpu);
  cairo_rectangle(c.Cr(), 0, 0, kFloorW, kWallH);
  c.Fill(p.wall);
  if (cafe == 0) {  // candy stripes
    for (double x = 0; x < kFloorW; x += 6) {
      cairo_rectangle(c.Cr(), x, 0, 3, kWallH);
    }
    c.Fill(p.wall.Lighter(0.35f));
  } else if (cafe == 1) {  // cedar posts and a beam
    // The posts cross the beam within one path. The default winding rule fills the crossings;
    // under even-odd they would be holes.
    for (double x = 10; x < kFloorW; x += 40) cairo_rectangle(c.Cr(), x, 0, 2.2, kWallH);
    cairo_rectangle(c.Cr(), 0, 3, kFloorW, 1.8);
    c.Fill(p.wood);
  } else {  // a band of small tiles
    for (double x = 0; x < kFloorW; x += 3)
      for (double y = 2; y < 8; y += 3) {
        c.RoundedRect(x + 0.15, y + 0.15, 2.7, 2.7, 0.4);
        // The rows start at y 2 and 5, which divide down to 0 and 1, so the colours alternate
        // downwards as well as along the band.
        c.Fill(((static_cast<int>(x / 3) + static_cast<int>(y / 3)) % 2) ? p.wall.Lighter(0.45f)
                                                                         : p.wall.Lighter(0.2f));
      }
  }
  // Wainscot and skirting.
  cairo_rectangle(c.Cr(), 0, kWallH - 9, kFloorW, 9);
  c.Fill(p.wallTrim);
  for (double x = 2; x < kFloorW; x += 12) {
    c.RoundedRect(x, kWallH - 7.8, 10, 5.6, 0.6);
    c.Stroke(p.wallTrim.Darker(0.2f), 0.25);
  }
  cairo_rectangle(c.Cr(), 0, kWallH - 9.4, kFloorW, 0.8);
  c.Fill(p.wallTrim.Darker(0.25f));
  cairo_rectangle(c.Cr(), 0, kWallH - 1.6, kFloorW, 1.6);
  c.Fill(p.woodDark);
  return MakeSprite(c, {0.0f, 0.0f}, kRoomPpu);
}

engine::Sprite Window(int cafe) {
  const CafePalette& p = Palette(cafe);
  const double w = 30, h = 22, fx = 1.5, fy = 3.5, fw = 27, fh = 15;
  engine::Canvas c = UnitCanvas(w, h);
  // The frame: an outline with clear panes (the outside sprite shows through).
  cairo_t* cr = c.Cr();
  // A pane lies inside the outer frame, so even-odd counts it twice and leaves it clear. The panes
  // are 11.7 wide at a step of 12.9, which leaves a middle bar of 1.2, as wide as the frame's
  // sides.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  c.RoundedRect(fx, fy, fw, fh, 1.2);
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) cairo_rectangle(cr, fx + 1.2 + i * 12.9, fy + 1.2 + j * 6.5, 11.7, 5.9);
  c.FillAndOutline(Color::Hex(0xfffaf0), p.woodDark, 0.2);
  // The fill rule stays set on the context, so it is put back before other shapes are drawn.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Sill.
  c.RoundedRect(0.5, fy + fh - 0.3, w - 1, 1.6, 0.6);
  c.FillAndOutline(p.wood, p.woodDark, 0.2);
  if (cafe == 0) {  // striped awning
    for (int i = 0; i < 10; ++i) {
      const double x = i * 3;
      cairo_move_to(cr, x, 0.5);
      cairo_line_to(cr, x + 3, 0.5);
      cairo_line_to(cr, x + 3, 3.6);
      // Continues from the stripe's lower right corner and, with y down, sweeps through the bottom
      // to the left: the scallop.
      cairo_arc(cr, x + 1.5, 3.6, 1.5, 0, M_PI);
      cairo_close_path(cr);
      c.FillAndOutline(i % 2 ? kCream : p.accent, p.accentDark, 0.15);
    }
  } else if (cafe == 1) {  // half curtain (noren) in blossom pink
    for (int i = 0; i < 3; ++i) {
      c.RoundedRect(fx + 0.8 + i * 8.6, 1.0, 8.0, 6.0, 0.5);
      c.FillAndOutline(p.accent, p.accentDark, 0.18);
    }
    Emoji(c, "🌸", w / 2, 4.2, 3.2);
  } else {  // flower box under the window
    c.RoundedRect(3, fy + fh + 0.8, w - 6, 2.8, 0.5);
    c.FillAndOutline(p.accent, p.accentDark, 0.2);
    for (int i = 0; i < 5; ++i) Emoji(c, i % 2 ? "🌼" : "🌷", 6 + i * 4.5, fy + fh + 0.2, 2.8);
  }
  return MakeSprite(c, {0.5f, 0.5f});
}

constexpr int kNightCafe = 2;  // the third café opens in the evening: a night outside

// The night outside the Night Café: a deep blue sky with a moon and stars over dark hills.
engine::Sprite NightOutside() {
  // The window's panes together span 24.6 by 12.4. With both sprites centred on one point, this
  // picture covers them all and stays within the frame's 27 by 15.
  const double w = 27, h = 14;
  engine::Canvas c = UnitCanvas(w, h, kBackdropPpu);
  cairo_rectangle(c.Cr(), 0, 0, w, h);
  c.FillVertical(Color::Hex(0x1b2150), Color::Hex(0x3d4a8a), 0, h);
  const double stars[][3] = {{3, 2, 0.35}, {8.5, 4.5, 0.25}, {12, 1.6, 0.3}, {16, 5, 0.22},
                             {24.5, 2.4, 0.3}, {6, 7, 0.2}, {14.5, 8, 0.2}};
  for (const auto& star : stars) {
    c.Circle(star[0], star[1], star[2]);
    c.Fill(Color::Hex(0xfff6c8));
  }
  c.Circle(21, 5, 2.2);  // the moon, a crescent cut by the sky
  c.Fill(Color::Hex(0xfff1b0));
  // Not a real cut but a disc in a flat colour between the sky's two, so it has to change along
  // with the gradient.
  c.Circle(22.1, 4.3, 1.9);
  c.Fill(Color::Hex(0x2a3370));
  c.Ellipse(6, h + 2, 12, 6);
  c.Fill(Color::Hex(0x2b3a5a));
  c.Ellipse(22, h + 3, 14, 6.5);
  c.Fill(Color::Hex(0x24324e));
  return MakeSprite(c, {0.5f, 0.5f}, kBackdropPpu);
}

// Outside, pale (the day's tint darkens it towards evening): sky, hills, a tree and clouds.
engine::Sprite Outside(int cafe) {
  if (cafe == kNightCafe) return NightOutside();
  const CafePalette& p = Palette(cafe);
  const double w = 27, h = 14;
  engine::Canvas c = UnitCanvas(w, h, kBackdropPpu);
  cairo_rectangle(c.Cr(), 0, 0, w, h);
  c.FillVertical(p.sky.Lighter(0.4f), p.sky, 0, h);
  c.Ellipse(6, h + 2, 12, 6);
  c.Fill(Color::Hex(0xcdeac0));
  c.Ellipse(22, h + 3, 14, 6.5);
  c.Fill(Color::Hex(0xb9e0ad));
  const Color leaves = cafe == 1 ? Color::Hex(0xffd3e2) : Color::Hex(0xa8d99a);
  // Drawn over the hill with its foot just below the crest; the crown then covers its top.
  c.RoundedRect(19.6, 6, 0.9, 5, 0.4);
  c.Fill(Color::Hex(0xc9a27c));
  c.Circle(20, 5.2, 2.6);
  c.Fill(leaves);
  for (double x : {5.0, 13.0}) {
    c.Circle(x, 3, 1.3);
    c.Fill(Color::Hex(0xffffff, 0.9f));
    c.Circle(x + 1.4, 3.3, 1.0);
    c.Fill(Color::Hex(0xffffff, 0.9f));
    c.Circle(x - 1.3, 3.5, 0.8);
    c.Fill(Color::Hex(0xffffff, 0.9f));
  }
  return MakeSprite(c, {0.5f, 0.5f}, kBackdropPpu);
}

engine::Sprite Sign(bool open) {
  const double w = 16, h = 12;
  const Color wood = Color::Hex(0xd59a5e), edge = Color::Hex(0x7f4f2c);
  engine::Canvas c = UnitCanvas(w, h);
  cairo_move_to(c.Cr(), 2.4, 5.2);
  cairo_line_to(c.Cr(), w / 2, 0.8);
  cairo_line_to(c.Cr(), w - 2.4, 5.2);
  c.Stroke(Color::Hex(0x8a6a4a), 0.25);
  BoxShadow(c, 0.8, 4.6, w - 1.6, h - 5.4, 4, 6);
  c.RoundedRect(0.6, 4.4, w - 1.2, h - 5.0, 1.4);
  c.FillVerticalKeep(wood.Lighter(0.12f), wood.Darker(0.08f), 4.4, h);
  c.Stroke(edge, 0.28);
  c.RoundedRect(1.4, 5.2, w - 2.8, h - 6.6, 0.9);
  c.Stroke(edge.WithAlpha(0.4f), 0.14);
  Caption(c, open ? "OPEN" : "CLOSED", w / 2, 7.9, open ? 4.2 : 3.6,
          open ? Color::Hex(0x2f7d43) : Color::Hex(0xb23a3a));
  for (double x : {2.4, w - 2.4}) {  // where the string is tied
    c.Circle(x, 5.2, 0.35);
    c.Fill(edge);
  }
  c.Circle(w / 2, 0.8, 0.55);  // the nail
  c.FillAndOutline(Color::Hex(0xaab3bd), Color::Hex(0x5e6872), 0.12);
  // The pivot is the nail, 0.8 below the top edge, so the sign hangs from that point and turns
  // about it.
  return MakeSprite(c, {0.5f, static_cast<float>(1 - 0.8 / h)});
}

// Face, hand and fill all have their pivot at the dial's centre, so placed at one point they line
// up. The hand and the fill depend on the radius inside the rim, kDialR - 0.6 = 4.
constexpr double kClockW = 12, kClockH = 13, kDialX = 6, kDialY = 7.8, kDialR = 4.6;

engine::Sprite ClockFace(bool closing) {
  engine::Canvas c = UnitCanvas(kClockW, kClockH);
  const Color rim = Color::Hex(0x4aa3d8), face = closing ? Color::Hex(0x5b5f8f) : Color::Hex(0xfff7e8);
  c.SoftShadow(
      [](cairo_t* cr) {
        cairo_arc(cr, kDialX, kDialY, kDialR, 0, 2 * M_PI);
        cairo_fill(cr);
      },
      0, 4, 6, kShadow);
  // Before the dial, which then covers the fish's lower part.
  Emoji(c, "🐟", kDialX, 2.4, 5.4);
  c.Circle(kDialX, kDialY, kDialR);
  c.FillAndOutline(rim, rim.Darker(0.35f), 0.2);
  c.Circle(kDialX, kDialY, kDialR - 0.6);
  c.Fill(face);
  const Color tick = closing ? Color::Hex(0xdfe2ff) : Color::Hex(0x7a5a44);
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    const double r0 = kDialR - (i % 3 ? 1.2 : 1.6), r1 = kDialR - 0.9;
    // Sine for x and minus cosine for y put tick 0 at the top and go clockwise: tick 3 points
    // right. Every third tick is longer, 0.7 against 0.3.
    cairo_move_to(c.Cr(), kDialX + r0 * std::sin(a), kDialY - r0 * std::cos(a));
    cairo_line_to(c.Cr(), kDialX + r1 * std::sin(a), kDialY - r1 * std::cos(a));
  }
  c.Stroke(tick, 0.24);
  if (closing) Emoji(c, "🌙", kDialX + 1.8, kDialY + 1.6, 2.0);
  return MakeSprite(c, {static_cast<float>(kDialX / kClockW), static_cast<float>(1 - kDialY / kClockH)});
}

engine::Sprite ClockHand() {
  // The tip is 3.6 from the hub, short of the face's radius of 4.
  const double w = 1.4, h = 4.6, hub = 3.9;
  engine::Canvas c = UnitCanvas(w, h);
  c.RoundedRect(w / 2 - 0.22, 0.3, 0.44, hub, 0.22);
  c.Fill(Color::Hex(0xd2463f));
  c.Circle(w / 2, hub, 0.55);
  c.FillAndOutline(Color::Hex(0xd2463f), Color::Hex(0x8e2a25), 0.12);
  return MakeSprite(c, {0.5f, static_cast<float>(1 - hub / h)});
}

engine::Sprite ClockFill(bool wedge) {
  const double r = kDialR - 0.6, size = 2 * r + 0.2;
  engine::Canvas c = UnitCanvas(size, size);
  const Color fill = Color::Hex(0xffa64d, 0.55f);
  cairo_new_path(c.Cr());
  if (wedge) {
    cairo_move_to(c.Cr(), size / 2, size / 2);
    // From twelve o'clock to one, clockwise as y runs down. Twelve copies turned by 30 degrees
    // each make up the full disc; where copies overlap, the half-clear colour would show darker.
    cairo_arc(c.Cr(), size / 2, size / 2, r, -M_PI / 2, -M_PI / 2 + M_PI / 6);
    cairo_close_path(c.Cr());
  } else {
    cairo_arc(c.Cr(), size / 2, size / 2, r, 0, 2 * M_PI);
  }
  c.Fill(fill);
  return MakeSprite(c, {0.5f, 0.5f});
}

}  // namespace

// Only pairs names with drawing functions; nothing is drawn until an entry is called. The lambdas
// therefore capture the café by value, as the loop variable is gone by then.
ArtTable RoomArt() {
  ArtTable table;
  for (int cafe = 0; cafe < kCafes; ++cafe) {
    const std::string base = "room/" + std::to_string(cafe) + "/";
    table.push_back({base + "floor", [cafe] { return Floor(cafe); }});
    table.push_back({base + "wall", [cafe] { return Wall(cafe); }});
    table.push_back({base + "window", [cafe] { return Window(cafe); }});
    table.push_back({base + "outside", [cafe] { return Outside(cafe); }});
  }
  table.push_back({"sign/open", [] { return Sign(true); }});
  table.push_back({"sign/closed", [] { return Sign(false); }});
  table.push_back({"clock/face", [] { return ClockFace(false); }});
  table.push_back({"clock/closed", [] { return ClockFace(true); }});
  table.push_back({"clock/hand", ClockHand});
  table.push_back({"clock/fill", [] { return ClockFill(false); }});
  table.push_back({"clock/fill/wedge", [] { return ClockFill(true); }});
  return table;
}

}  // namespace cafe::art
