// The cat customers: seven looks, each a standard, eating, angry, reading and waving figure. The
// five cat faces sit on a small round body with paws, tail and a scarf in the look's colour; the
// two whole cats (🐈 🐈‍⬛) stand as they are. Every figure gets a cream sticker outline and a
// ground shadow so it reads on any floor.
#include <cmath>

#include "game/art/ArtKit.h"

namespace cafe::art {

namespace {

enum class Pose { STANDARD, EATING, READING, WAVING };

struct CatLook {
  const char* emoji;
  bool wholeCat;  // the emoji is the whole cat, not a face
  Color fur;
  Color scarf;
};

const CatLook kLooks[] = {
    {"😺", false, Color::Hex(0xf8bb3b), Color::Hex(0xff7f9f)},
    {"😸", false, Color::Hex(0xf8bb3b), Color::Hex(0x5fb8ec)},
    {"😻", false, Color::Hex(0xf8bb3b), Color::Hex(0xa987e8)},
    {"😾", false, Color::Hex(0xf8bb3b), Color::Hex(0x4fc494)},
    {"🙀", false, Color::Hex(0xf8bb3b), Color::Hex(0xff9a3c)},
    {"🐈", true, Color::Hex(0xf3a64a), Color::Hex(0xff7f9f)},
    {"🐈‍⬛", true, Color::Hex(0x3d3a45), Color::Hex(0xffd24a)},
};
constexpr int kLookCount = sizeof(kLooks) / sizeof(kLooks[0]);

constexpr double kW = 12, kH = 15;  // figure canvas, units
const Color kBellyCream = Color::Hex(0xfff1d6);

void Paw(engine::Canvas& c, double x, double y, double rx, double ry, double angle, Color fur) {
  cairo_save(c.Cr());
  cairo_translate(c.Cr(), x, y);
  cairo_rotate(c.Cr(), angle);
  c.Ellipse(0, 0, rx, ry);
  c.FillAndOutline(fur, fur.Darker(0.35f), 0.18);
  cairo_restore(c.Cr());
}

void Fork(engine::Canvas& c, double x, double top, double bottom) {
  const Color steel = Color::Hex(0xb9c2cc), edge = Color::Hex(0x6d7782);
  c.RoundedRect(x - 0.18, top + 1.2, 0.36, bottom - top - 1.2, 0.18);
  c.FillAndOutline(steel, edge, 0.08);
  c.RoundedRect(x - 0.55, top + 0.8, 1.1, 0.6, 0.25);
  c.FillAndOutline(steel, edge, 0.08);
  for (int i = -1; i <= 1; ++i) {
    c.RoundedRect(x + i * 0.38 - 0.1, top, 0.2, 1.1, 0.1);
    c.FillAndOutline(steel, edge, 0.06);
  }
}

void Menu(engine::Canvas& c, double cx, double top, Color cover) {
  c.RoundedRect(cx - 2.3, top, 4.6, 3.4, 0.35);
  c.FillAndOutline(cover, cover.Darker(0.4f), 0.16);
  c.RoundedRect(cx - 1.9, top + 0.35, 3.8, 2.7, 0.2);
  c.Fill(kCream);
  for (int i = 0; i < 3; ++i) {
    c.RoundedRect(cx - 1.5, top + 0.8 + i * 0.75, i == 2 ? 1.8 : 3.0, 0.28, 0.14);
    c.Fill(cover.WithAlpha(0.75f));
  }
}

// A cat face on its body, in the given pose (figure only: no shadow, no outline).
void FaceCat(engine::Canvas& c, const CatLook& look, Pose pose) {
  const Color fur = look.fur, edge = fur.Darker(0.35f);
  cairo_t* cr = c.Cr();
  // Tail curling up behind the body.
  cairo_move_to(cr, 8.4, 12.6);
  cairo_curve_to(cr, 11.4, 12.4, 11.6, 9.0, 10.3, 7.9);
  c.StrokeKeep(edge, 1.3);
  c.Stroke(fur, 0.95);
  // Feet, body, belly.
  Paw(c, 4.5, 13.9, 1.25, 0.7, 0, fur);
  Paw(c, 7.5, 13.9, 1.25, 0.7, 0, fur);
  c.Ellipse(6, 10.9, 3.3, 3.1);
  c.FillAndOutline(fur, edge, 0.2);
  c.Ellipse(6, 11.5, 2.0, 2.1);
  c.Fill(kBellyCream);
  if (pose == Pose::EATING) {
    // A bib tied under the chin.
    c.RoundedRect(4.1, 8.6, 3.8, 3.9, 1.6);
    c.FillAndOutline(Color::Hex(0xffffff), Color::Hex(0xe46d8a), 0.24);
    c.Circle(6, 10.8, 0.45);
    c.Fill(Color::Hex(0xff9db4));
  }
  // Scarf at the neck.
  c.RoundedRect(3.4, 7.9, 5.2, 1.1, 0.55);
  c.FillAndOutline(look.scarf, look.scarf.Darker(0.35f), 0.14);
  if (pose != Pose::EATING) {
    c.RoundedRect(7.0, 8.4, 1.0, 1.9, 0.45);
    c.FillAndOutline(look.scarf, look.scarf.Darker(0.35f), 0.14);
  }
  // Arms and what they hold.
  switch (pose) {
    case Pose::STANDARD:
      Paw(c, 3.0, 10.9, 0.8, 1.25, 0.25, fur);
      Paw(c, 9.0, 10.9, 0.8, 1.25, -0.25, fur);
      break;
    case Pose::EATING:
      Paw(c, 3.0, 10.9, 0.8, 1.25, 0.25, fur);
      Fork(c, 9.6, 7.4, 11.2);
      Paw(c, 9.4, 10.6, 0.85, 0.85, 0, fur);
      break;
    case Pose::READING:
      Menu(c, 6, 9.6, look.scarf);
      Paw(c, 3.9, 11.6, 0.8, 0.8, 0, fur);
      Paw(c, 8.1, 11.6, 0.8, 0.8, 0, fur);
      break;
    case Pose::WAVING:  // the left paw up, away from the tail so the two do not merge
      Paw(c, 9.0, 10.9, 0.8, 1.25, -0.25, fur);
      Paw(c, 2.1, 8.0, 0.8, 1.5, -0.5, fur);
      c.Circle(1.5, 6.7, 0.95);
      c.FillAndOutline(fur, edge, 0.18);
      break;
  }
  // The face on top.
  Emoji(c, look.emoji, 6, 4.3, 7.2);
}

// A whole-cat emoji standing on the ground, with its prop for the pose.
void WholeCat(engine::Canvas& c, const CatLook& look, Pose pose) {
  Emoji(c, look.emoji, 6, 9.2, 10.5);
  switch (pose) {
    case Pose::STANDARD:
      break;
    case Pose::EATING:
      // A napkin tied under the chin.
      cairo_move_to(c.Cr(), 2.3, 8.5);
      cairo_line_to(c.Cr(), 4.9, 8.7);
      cairo_line_to(c.Cr(), 3.4, 10.9);
      cairo_close_path(c.Cr());
      c.FillAndOutline(Color::Hex(0xffffff), Color::Hex(0xe46d8a), 0.22);
      Fork(c, 1.4, 6.2, 10.2);
      break;
    case Pose::READING:
      Menu(c, 3.2, 9.4, look.scarf);
      break;
    case Pose::WAVING:
      Emoji(c, "👋", 2.2, 4.4, 3.4);
      break;
  }
}

// Figure, outline, shadow: the finished customer with its pivot at the feet.
engine::Sprite Finish(const engine::Image& figure) {
  constexpr int kOutline = 4;
  engine::Image outlined = StickerOutline(figure, kOutline, kCream);
  const double w = outlined.width / kPpu, h = outlined.height / kPpu;
  engine::Canvas c = UnitCanvas(w, h);
  const double feet = h - 0.9;
  GroundShadow(c, w / 2, feet + 0.2, 4.2, 0.8);
  c.DrawImage(outlined, 0, 0, w, h);
  return MakeSprite(c, {0.5f, static_cast<float>(0.7 / h)});
}

engine::Image Figure(const CatLook& look, Pose pose) {
  engine::Canvas c = UnitCanvas(kW, kH);
  if (look.wholeCat)
    WholeCat(c, look, pose);
  else
    FaceCat(c, look, pose);
  return c.ToImage();
}

engine::Sprite Angry(const CatLook& look) {
  engine::Image figure = Figure(look, Pose::STANDARD);
  engine::Tint(figure, Color{1.0f, 0.58f, 0.52f, 1});
  engine::Canvas c = UnitCanvas(kW, kH);
  c.DrawImage(figure, 0, 0, kW, kH);
  Emoji(c, "💢", 9.6, 2.2, 3.6);
  return Finish(c.ToImage());
}

}  // namespace

ArtTable CustomerArt() {
  ArtTable table;
  for (int i = 0; i < kLookCount; ++i) {
    const CatLook& look = kLooks[i];
    const std::string base = "cat/" + std::to_string(i) + "/";
    table.push_back({base + "standard", [&look] { return Finish(Figure(look, Pose::STANDARD)); }});
    table.push_back({base + "eating", [&look] { return Finish(Figure(look, Pose::EATING)); }});
    table.push_back({base + "angry", [&look] { return Angry(look); }});
    table.push_back({base + "reading", [&look] { return Finish(Figure(look, Pose::READING)); }});
    table.push_back({base + "waving", [&look] { return Finish(Figure(look, Pose::WAVING)); }});
  }
  return table;
}

}  // namespace cafe::art
