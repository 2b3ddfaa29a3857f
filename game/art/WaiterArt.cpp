// The waiters (chefs with skin tones on a chef's jacket and apron; even characters wear the coral
// look and odd ones the teal look, on their figure and on their portrait card) and the nine
// pairs of skates, a 🛼 recoloured for each.
#include <algorithm>

#include "game/art/ArtKit.h"

namespace cafe::art {

namespace {

// Builds the waiter figures, their round portrait cards and the dyed skates. A character's number
// picks the emoji and skin from one table, and its remainder by two picks the colours from
// another, so figure and card agree. Figures are assembled in two passes, first the body and head,
// then a second canvas with the shadow beneath the outlined result. Skates are made by editing the
// pixels of an emoji, not by drawing shapes. WaiterArt lists all of these under numbered names, to
// be drawn when called.
struct Chef {
  const char* emoji;
  Color skin;
};

// The position in this list is the character's number in the sprite names and also decides even or
// odd. Add new chefs at the end: inserting one earlier renumbers those after it and swaps their
// colours.
const Chef kChefs[] = {
    {"👩🏽‍🍳", Color::Hex(0xc68e6b)}, {"👨🏻‍🍳", Color::Hex(0xf5d3bd)},
    {"🧑🏾‍🍳", Color::Hex(0x9c6549)}, {"👩🏼‍🍳", Color::Hex(0xe6b58f)},
    {"👨🏿‍🍳", Color::Hex(0x5e3f30)}, {"🧑‍🍳", Color::Hex(0xffc83d)},
};
constexpr int kChefCount = sizeof(kChefs) / sizeof(kChefs[0]);

struct ParityLook {
  Color apron, card, cardPattern;
};
const ParityLook kParity[2] = {
    {Color::Hex(0xff7b6b), Color::Hex(0xffd9c7), Color::Hex(0xffc3aa)},  // even
    {Color::Hex(0x35b3a4), Color::Hex(0xcdf0e6), Color::Hex(0xa9e3d3)},  // odd
};

// Draws the arm hanging straight down from the origin, then lets the transform place it at the
// shoulder (x, y). A positive angle swings the hand to the left: from (3.7, 8.7) at 0.35 it ends
// near (2.5, 12.0).
void Sleeve(engine::Canvas& c, double x, double y, double angle, Color skin) {
  cairo_save(c.Cr());
  cairo_translate(c.Cr(), x, y);
  cairo_rotate(c.Cr(), angle);
  c.RoundedRect(-0.75, 0, 1.5, 3.4, 0.75);
  c.FillAndOutline(Color::Hex(0xffffff), Color::Hex(0xb9b2ad), 0.16);
  c.Circle(0, 3.5, 0.7);
  c.FillAndOutline(skin, skin.Darker(0.3f), 0.14);
  cairo_restore(c.Cr());
}

engine::Sprite Waiter(int n) {
  const Chef& chef = kChefs[n];
  const ParityLook& look = kParity[n % 2];
  engine::Canvas c = UnitCanvas(12, 17);
  const Color trousers = Color::Hex(0x4a4e69), shoe = Color::Hex(0x3a2a22);
  for (double x : {4.4, 6.4}) {
    c.RoundedRect(x, 12.2, 1.3, 3.6, 0.5);
    c.FillAndOutline(trousers, trousers.Darker(0.35f), 0.16);
    c.Ellipse(x + 0.65, 15.9, 0.95, 0.5);
    c.FillAndOutline(shoe, shoe.Darker(0.3f), 0.12);
  }
  // Both arms come before the jacket, which covers their upper ends.
  Sleeve(c, 3.7, 8.7, 0.35, chef.skin);
  Sleeve(c, 8.3, 8.7, -0.35, chef.skin);
  c.RoundedRect(3.4, 8.0, 5.2, 5.2, 1.4);
  c.FillAndOutline(Color::Hex(0xffffff), Color::Hex(0xb9b2ad), 0.18);
  for (int i = 0; i < 2; ++i) {  // double-breasted buttons
    c.Circle(4.5, 9.0 + i * 0.8, 0.16);
    c.Fill(Color::Hex(0xb9b2ad));
    c.Circle(7.5, 9.0 + i * 0.8, 0.16);
    c.Fill(Color::Hex(0xb9b2ad));
  }
  c.RoundedRect(4.0, 10.2, 4.0, 3.9, 0.7);
  c.FillAndOutline(look.apron, look.apron.Darker(0.3f), 0.16);
  c.RoundedRect(5.1, 11.0, 1.8, 1.0, 0.3);  // apron pocket
  c.Stroke(look.apron.Darker(0.25f), 0.12);
  Emoji(c, chef.emoji, 6, 4.3, 7.6);
  // The outline is made from the finished figure, so it follows the whole silhouette and not each
  // part.
  engine::Image outlined = StickerOutline(c.ToImage(), 4, kCream);
  const double w = outlined.width / kPpu, h = outlined.height / kPpu;
  // A second canvas lets the ground shadow go under the figure without getting a cream outline
  // itself. Its size is read from the outlined image, so a change of outline width carries
  // through.
  engine::Canvas out = UnitCanvas(w, h);
  GroundShadow(out, w / 2, h - 0.55, 3.8, 0.75);
  out.DrawImage(outlined, 0, 0, w, h);
  return MakeSprite(out, {0.5f, static_cast<float>(0.5 / h)});
}

// Used for both portraits and empty backgrounds. parity indexes kParity and must be 0 or 1; size
// is the side of the square canvas.
void Card(engine::Canvas& c, int parity, double size) {
  const ParityLook& look = kParity[parity];
  c.SoftShadow(
      [size](cairo_t* cr) {
        cairo_arc(cr, size / 2, size / 2 + 0.25, size / 2 - 0.4, 0, 2 * M_PI);
        cairo_fill(cr);
      },
      0, 0, 6, kShadow);
  c.Circle(size / 2, size / 2, size / 2 - 0.4);
  // The path is kept because cairo_clip below uses this same circle to hold the pattern inside the
  // card.
  c.FillKeep(look.card);
  cairo_save(c.Cr());
  cairo_clip(c.Cr());
  if (parity == 0) {  // even: diagonal stripes
    // Stripes lean 45 degrees, moving right by size on the way down, so they start at -size to
    // reach the lower left corner.
    for (double x = -size; x < size * 2; x += 1.4) {
      cairo_move_to(c.Cr(), x, 0);
      cairo_line_to(c.Cr(), x + size, size);
    }
    c.Stroke(look.cardPattern, 0.55);
  } else {  // odd: dots
    for (double y = 0.7; y < size; y += 1.5)
      for (double x = (static_cast<int>(y / 1.5) % 2) * 0.75 + 0.7; x < size; x += 1.5) {
        c.Circle(x, y, 0.3);
        c.Fill(look.cardPattern);
      }
  }
  cairo_restore(c.Cr());
  // Clipping used up the path, so the circle is laid again. Drawn after the restore, the ring
  // keeps its full width and covers the pattern's cut ends.
  c.Circle(size / 2, size / 2, size / 2 - 0.4);
  c.Stroke(look.apron, 0.45);
}

engine::Sprite Portrait(int n) {
  engine::Canvas c = UnitCanvas(11, 11);
  Card(c, n % 2, 11);
  Emoji(c, kChefs[n].emoji, 5.5, 5.3, 7.4);
  return MakeSprite(c, {0.5f, 0.5f});
}

engine::Sprite Background(int parity) {
  engine::Canvas c = UnitCanvas(11, 11);
  Card(c, parity, 11);
  return MakeSprite(c, {0.5f, 0.5f});
}

// A 🛼 turned to greys and then dyed, so each pair takes its colour cleanly.
engine::Sprite Skates(int n) {
  static const Color dyes[9] = {
      Color::Hex(0xff8fab), Color::Hex(0xffb07a), Color::Hex(0xf2c94c),  // café 0
      Color::Hex(0xf7a8c8), Color::Hex(0xb79cf0), Color::Hex(0x7cc6f2),  // café 1
      Color::Hex(0x6fd3a6), Color::Hex(0xe8574f), Color::Hex(0x6c6a80),  // café 2
  };
  // The loop below overwrites pixels in place, so it works on a clone and leaves the image
  // returned by Glyph as it was.
  engine::Image glyph = engine::EmojiArt::Glyph("🛼").Clone();
  for (size_t i = 0; i < glyph.rgba.size(); i += 4) {
    // The weights add up to 1, so lum runs from 0 to 1. The fourth byte, alpha, is not touched,
    // and the skate keeps its shape.
    const float lum = (0.3f * glyph.rgba[i] + 0.59f * glyph.rgba[i + 1] + 0.11f * glyph.rgba[i + 2]) / 255.0f;
    // Lifts the greys so that dark parts still show the dye: black becomes 127, a lum of 0.2
    // becomes 165, and anything from about 0.67 up is clamped to 255.
    const auto v = static_cast<uint8_t>(std::clamp(0.5f + lum * 0.75f, 0.0f, 1.0f) * 255);
    glyph.rgba[i] = glyph.rgba[i + 1] = glyph.rgba[i + 2] = v;
  }
  engine::Tint(glyph, dyes[n]);
  engine::Canvas c = UnitCanvas(5, 5);
  c.DrawImageFit(glyph, 0.2, 0.2, 4.6, 4.6);
  return MakeSprite(c, {0.5f, 0.5f});
}

}  // namespace

ArtTable WaiterArt() {
  ArtTable table;
  for (int n = 0; n < kChefCount; ++n) {
    table.push_back({"waiter/" + std::to_string(n) + "/standard", [n] { return Waiter(n); }});
    table.push_back({"waiter/" + std::to_string(n) + "/portrait", [n] { return Portrait(n); }});
  }
  for (int p = 0; p < 2; ++p)
    table.push_back({"waiter/background/" + std::to_string(p), [p] { return Background(p); }});
  // The 9 here must match the length of dyes in Skates, which is indexed without a check.
  for (int n = 0; n < 9; ++n) table.push_back({"skates/" + std::to_string(n), [n] { return Skates(n); }});
  return table;
}

}  // namespace cafe::art
