// The user interface: panels, buttons, the volume slider, shop marks (padlock, equip glow), the
// money counter and its goal look, the goal alert, the tutorial arrow, the day's stars, and the screen
// backgrounds (title, end of day, pause, shop). Text on buttons and panels comes from the UI's
// own labels; only the title and the goal alert carry their words in the picture.
#include <algorithm>
#include <cmath>

#include "game/art/ArtKit.h"
#include "game/art/EndVerdict.h"
#include "game/art/PanelInside.h"

namespace cafe::art {

namespace {

// Paints the interface pictures, from small controls to full-screen backgrounds. The small ones
// each fill a canvas of their own; the title, end and shop screens start from Backdrop, which
// returns an unfinished canvas so that the caller can paint over it before making the sprite.
// Variants are chosen by plain arguments such as look, won or goal, and UiArt fixes those
// arguments in the functions it lists. No drawing takes place until a listed function is called.
constexpr double kScreenW = 180, kScreenH = 101;
const Color kCoral = Color::Hex(0xff8a70), kCoralDark = Color::Hex(0xd4573f);

// The cream panel: its rim, and an inner border a little way inside it (its line `kInnerLine`
// wide, centred `kInner` in from the sides and the top, `kInnerBottom` from the bottom).
constexpr double kPanelW = 64, kPanelH = 42;
constexpr double kInner = 2.6, kInnerBottom = 3.0, kInnerLine = 0.25;

engine::Sprite Panel() {
  const double w = kPanelW, h = kPanelH;
  engine::Canvas c = UnitCanvas(w, h);
  BoxShadow(c, 2.2, 2.4, w - 4.4, h - 4.4, 12, 20);
  c.RoundedRect(1.5, 1.5, w - 3, h - 3.4, 3.2);
  c.FillAndOutline(kCream, Color::Hex(0xe7c9a6), 0.4);
  c.RoundedRect(kInner, kInner, w - 2 * kInner, h - kInner - kInnerBottom, 2.4);
  c.Stroke(Color::Hex(0xf3dfc6), kInnerLine);
  return MakeSprite(c, {0.5f, 0.5f});
}

// A coral pill. It fills the picture's whole height, so all of a button's height takes a tap
// (the hit test passes taps on clear pixels through); only its sides leave room for the shadow.
engine::Sprite Button(double w, double h) {
  const double pad = 0.8;
  engine::Canvas c = UnitCanvas(w + 2 * pad, h);
  const double r = h / 2;
  BoxShadow(c, pad + r * 0.5, 1, w - r, h - 1, 6, 8);
  c.RoundedRect(pad, 0, w, h, r);  // the darker lip under the face
  c.Fill(kCoralDark);
  c.RoundedRect(pad, 0, w, h - 0.8, r);
  c.FillVerticalKeep(kCoral.Lighter(0.15f), kCoral, 0, h);
  c.Stroke(kCoralDark, 0.22);
  c.RoundedRect(pad + r * 0.5, 0.45, w - r, (h - 0.8) * 0.35, (h - 0.8) * 0.17);  // gloss
  c.Fill(Color::Hex(0xffffff, 0.28f));
  return MakeSprite(c, {0.5f, 0.5f});
}

engine::Sprite SliderTrack() {
  engine::Canvas c = UnitCanvas(42, 3.2);
  c.RoundedRect(0.6, 0.6, 40.8, 2.0, 1.0);
  c.FillAndOutline(Color::Hex(0xf1dcc4), Color::Hex(0xc9a683), 0.2);
  c.RoundedRect(1.0, 1.0, 40.0, 0.6, 0.3);
  c.Fill(Color::Hex(0x8f5a32, 0.18f));
  return MakeSprite(c, {0.5f, 0.5f});
}

engine::Sprite SliderKnob() {
  engine::Canvas c = UnitCanvas(5, 5);
  c.SoftShadow(
      [](cairo_t* cr) {
        cairo_arc(cr, 2.5, 2.5, 2.0, 0, 2 * M_PI);
        cairo_fill(cr);
      },
      0, 3, 4, kShadow);
  c.Circle(2.5, 2.4, 2.0);
  c.FillAndOutline(Color::Hex(0xffffff), kCoralDark, 0.3);
  Emoji(c, "🐾", 2.5, 2.4, 2.3);
  return MakeSprite(c, {0.5f, 0.5f});
}

engine::Sprite EquipGlow() {
  engine::Canvas c = UnitCanvas(14, 14);
  c.Circle(7, 7, 7);
  // The outer colour has zero alpha and is reached at radius 7, the canvas edge, so the glow fades
  // out without a visible border.
  c.FillRadial(Color::Hex(0xfff3a0, 0.95f), Color::Hex(0xffc83a, 0.0f), 7, 7, 7);
  return MakeSprite(c, {0.5f, 0.5f});
}

// Both looks share size, shape and pivot, so one can replace the other without anything moving.
engine::Sprite MoneyCounter(bool goal) {
  const double w = 34, h = 9;
  engine::Canvas c = UnitCanvas(w, h);
  const Color fill = goal ? Color::Hex(0xffe27a) : kCream,
              edge = goal ? Color::Hex(0xd99a12) : Color::Hex(0xc9a683);
  BoxShadow(c, 1.5, 1.5, w - 3, h - 3, 4, 8);
  c.RoundedRect(0.8, 0.8, w - 1.6, h - 1.8, (h - 1.8) / 2);
  c.FillAndOutline(fill, edge, 0.35);
  Emoji(c, "💰", 4.6, h / 2 - 0.4, 6.0);
  if (goal) {
    Emoji(c, "✨", w - 3.4, 2.6, 3.2);
    Emoji(c, "✨", 8.6, 1.9, 2.2);
  }
  return MakeSprite(c, {0.5f, 0.5f});
}

// The bar under the tutorial's line: a cream pill, 14 times as wide as it is tall.
engine::Sprite HintBar() {
  const double w = 98, h = 7;
  engine::Canvas c = UnitCanvas(w, h);
  BoxShadow(c, 1.2, 1.2, w - 2.4, h - 2.4, 3, 6);
  c.RoundedRect(0.6, 0.6, w - 1.2, h - 1.4, (h - 1.4) / 2);
  c.FillAndOutline(kCream, Color::Hex(0xc9a683), 0.3);
  return MakeSprite(c, {0.5f, 0.5f});
}

engine::Sprite GoalAlert() {
  const double w = 60, h = 14;
  engine::Canvas c = UnitCanvas(w, h);
  const Color ribbon = Color::Hex(0xff8a70), dark = Color::Hex(0xc44f3a);
  for (int side = -1; side <= 1; side += 2) {  // the ribbon's folded tails
    // The tails start at 9 and w - 9, well under the ribbon's body, which begins at 5.5. The body
    // is drawn afterwards and hides the joint.
    const double x = side < 0 ? 1 : w - 1, inner = side < 0 ? 9 : w - 9;
    cairo_move_to(c.Cr(), inner, 4);
    cairo_line_to(c.Cr(), x, 4);
    // Minus the side turns the notch inwards on both tails: x goes from 1 to 4 on the left and
    // from 59 to 56 on the right.
    cairo_line_to(c.Cr(), x + side * -3, 8.2);
    cairo_line_to(c.Cr(), x, 12.4);
    cairo_line_to(c.Cr(), inner, 12.4);
    cairo_close_path(c.Cr());
    c.FillAndOutline(ribbon.Darker(0.15f), dark, 0.3);
  }
  BoxShadow(c, 6, 2.2, w - 12, 8.6, 4, 6);
  c.RoundedRect(5.5, 1.6, w - 11, 9.4, 1.6);
  c.FillAndOutline(ribbon, dark, 0.35);
  Caption(c, "Goal reached!", w / 2, 6.2, 6.0, Color::Hex(0xffffff));
  Emoji(c, "🎉", 9.5, 6.3, 5.0);
  Emoji(c, "🎉", w - 9.5, 6.3, 5.0);
  return MakeSprite(c, {0.5f, 0.5f});
}

engine::Sprite TutorialArrow() {
  engine::Canvas c = UnitCanvas(7, 9);
  // Builds the path only. The calls below use that one path three times, so the first two must be
  // the Keep forms, which leave it in place.
  auto arrow = [](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 2.2, 0.8);
    cairo_line_to(cr, 4.8, 0.8);
    cairo_line_to(cr, 4.8, 4.6);
    cairo_line_to(cr, 6.4, 4.6);
    cairo_line_to(cr, 3.5, 8.4);
    cairo_line_to(cr, 0.6, 4.6);
    cairo_line_to(cr, 2.2, 4.6);
    cairo_close_path(cr);
  };
  arrow(c.Cr());
  c.StrokeKeep(Color::Hex(0xffffff), 0.9);  // white halo first, so it stands out on any floor
  // The fill covers the inner half of the halo's stroke, leaving 0.45 of white outside the shape.
  c.FillVerticalKeep(Color::Hex(0xffd25a), Color::Hex(0xff9f2e), 0.8, 8.4);
  c.Stroke(Color::Hex(0xc46a12), 0.25);
  // The pivot lies just under the tip: 0.45 from the bottom is y 8.55, while the point is at 8.4.
  // Place the sprite where the arrow should point.
  return MakeSprite(c, {0.5f, static_cast<float>(0.45 / 9)});
}

// A five-pointed star with soft round points, centred in a canvas `size` units square.
void StarPath(cairo_t* cr, double size) {
  const double cx = size / 2, cy = size * 0.53, outer = size * 0.46, inner = outer * 0.48;
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? outer : inner, a = -M_PI / 2 + i * M_PI / 5;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// The end screen's star: golden and glossy when earned, a pale dent in the panel when not.
engine::Sprite Star(bool earned) {
  const double size = 10;
  engine::Canvas c = UnitCanvas(size, size);
  cairo_set_line_join(c.Cr(), CAIRO_LINE_JOIN_ROUND);
  if (earned) {
    c.SoftShadow(
        [size](cairo_t* cr) {
          StarPath(cr, size);
          cairo_fill(cr);
        },
        0, 0.5, 0.8, kShadow);
    StarPath(c.Cr(), size);
    c.StrokeKeep(Color::Hex(0xc7871a), 0.9);  // the rim, drawn wide so the points come out round
    c.FillVerticalKeep(Color::Hex(0xffe680), Color::Hex(0xffb52e), 1, size - 1);
    c.Stroke(Color::Hex(0xe09a22), 0.25);
    cairo_save(c.Cr());  // a gloss over the upper half
    StarPath(c.Cr(), size);
    cairo_clip(c.Cr());
    c.Ellipse(size * 0.42, size * 0.36, size * 0.26, size * 0.14);
    c.Fill(Color::Hex(0xffffff, 0.45f));
    cairo_restore(c.Cr());
  } else {
    StarPath(c.Cr(), size);
    c.StrokeKeep(Color::Hex(0xe2c7a6), 0.9);
    c.FillKeep(Color::Hex(0xf1dfc6));
    c.Stroke(Color::Hex(0xd4b48f), 0.25);
  }
  return MakeSprite(c, {0.5f, 0.5f});
}

// A round patch of a backdrop left free of the scattered emoji, for a picture drawn over it.
struct Clearing {
  double x, y, radius;
};

// A full-screen background: a vertical gradient with a scatter of faint emoji on a jittered grid
// (fixed, so the picture is the same every run), none of them touching a clearing.
engine::Canvas Backdrop(Color top, Color bottom, std::initializer_list<const char*> sprinkles, double alpha,
                        std::initializer_list<Clearing> clearings = {}) {
  engine::Canvas c = UnitCanvas(kScreenW, kScreenH, kBackdropPpu);
  cairo_rectangle(c.Cr(), 0, 0, kScreenW, kScreenH);
  c.FillVertical(top, bottom, 0, kScreenH);
  const std::vector<const char*> marks(sprinkles);
  if (marks.empty()) return c;
  int k = 0;
  for (double y = 8; y < kScreenH; y += 18)
    for (double x = 10; x < kScreenW; x += 22, ++k) {
      const double jx = std::sin(k * 12.9898) * 4, jy = std::cos(k * 78.233) * 3;
      const double offset = (static_cast<int>(y / 18) % 2) * 11;
      const double cx = x + offset + jx, cy = y + jy;
      constexpr double kHalf = 3.5;  // half a sprinkle
      const bool clear = std::none_of(clearings.begin(), clearings.end(), [&](const Clearing& patch) {
        return std::hypot(cx - patch.x, cy - patch.y) < patch.radius + kHalf;
      });
      if (clear) Emoji(c, marks[k % marks.size()], cx, cy, 7, alpha);
    }
  return c;
}

engine::Sprite Title(int look) {
  // The name on a cream ribbon, with cats either side, where the scatter leaves room for them.
  constexpr double kCatSize = 16;
  constexpr Clearing kLeftCat{36, 25, kCatSize / 2}, kRightCat{146, 27, kCatSize / 2};
  engine::Canvas c =
      look == 0 ? Backdrop(Color::Hex(0xffe3cc), Color::Hex(0xffc2a8), {"🐾", "☕", "🐟", "🍰"}, 0.25,
                           {kLeftCat, kRightCat})
                : Backdrop(Color::Hex(0xd9d2ff), Color::Hex(0xb7a9ec), {"🐾", "⭐", "🐟", "🍵"}, 0.25,
                           {kLeftCat, kRightCat});
  BoxShadow(c, 46, 14, 88, 22, 6, 12);
  c.RoundedRect(44, 12, 92, 26, 6);
  c.FillAndOutline(kCream, look == 0 ? kCoralDark : Color::Hex(0x7b68c9), 0.8);
  Caption(c, "Cat Café", 90, 25, 16, look == 0 ? Color::Hex(0xc4503b) : Color::Hex(0x5a48a8));
  Emoji(c, look == 0 ? "😺" : "😸", kLeftCat.x, kLeftCat.y, kCatSize);
  Emoji(c, look == 0 ? "🐈" : "🐈‍⬛", kRightCat.x, kRightCat.y, kCatSize);
  return MakeSprite(c, {0.5f, 0.5f}, kBackdropPpu);
}

// The day's verdict on the end screen's background: large and soft in the lower right corner,
// right of the bottom row of buttons and below the panel, on a patch the scatter leaves free.
constexpr Clearing kVerdict{kScreenW - 12, kScreenH - 12, 6.5};

engine::Sprite EndScreen(bool won, int look) {
  engine::Canvas c =
      won ? (look == 0 ? Backdrop(Color::Hex(0xfff1c9), Color::Hex(0xffd98a), {"🎉", "✨", "💰"}, 0.35, {kVerdict})
                       : Backdrop(Color::Hex(0xd8f5e3), Color::Hex(0xa9e3c3), {"✨", "🎊", "💎"}, 0.35, {kVerdict}))
          : (look == 0 ? Backdrop(Color::Hex(0xe3e8f2), Color::Hex(0xbfc8da), {"🌧️", "🐾"}, 0.3, {kVerdict})
                       : Backdrop(Color::Hex(0xe9e0ef), Color::Hex(0xcbbdd6), {"☁️", "🐾"}, 0.3, {kVerdict}));
  Emoji(c, won ? (look == 0 ? "🏆" : "🎉") : (look == 0 ? "😿" : "🙀"), kVerdict.x, kVerdict.y,
        2 * kVerdict.radius, 0.85);
  return MakeSprite(c, {0.5f, 0.5f}, kBackdropPpu);
}

// The pause panel: a coloured band `kBand` deep along its top and a row of paws, `kPawSize`
// tall, centred `kPawRow` above its bottom; its rim `kPauseRim` in from the sides.
constexpr double kPauseW = 70, kPauseH = 58;
constexpr double kBand = 9, kPawRow = 6.5, kPawSize = 3.0, kPauseRim = 1.5 + 0.45 / 2;

engine::Sprite PausePanel(int look) {
  const double w = kPauseW, h = kPauseH;
  const Color band = look == 0 ? kCoral : Color::Hex(0x4fc4b0),
              bandDark = look == 0 ? kCoralDark : Color::Hex(0x2f9484);
  engine::Canvas c = UnitCanvas(w, h);
  BoxShadow(c, 2.5, 2.5, w - 5, h - 5, 12, 20);
  c.RoundedRect(1.5, 1.5, w - 3, h - 3.5, 3.5);
  c.FillAndOutline(kCream, bandDark, 0.45);
  cairo_save(c.Cr());
  c.RoundedRect(1.5, 1.5, w - 3, h - 3.5, 3.5);
  cairo_clip(c.Cr());
  cairo_rectangle(c.Cr(), 0, 0, w, kBand);
  c.Fill(band);
  cairo_restore(c.Cr());
  for (double x = 8; x < w - 4; x += 9) Emoji(c, "🐾", x, h - kPawRow, kPawSize, 0.25);
  return MakeSprite(c, {0.5f, 0.5f});
}

engine::Sprite Shop(int cafe) {
  // One row per café, indexed directly, so cafe must be below kCafes. If kCafes grows, add a row
  // here: the new ones would otherwise hold null pointers.
  static const char* const sprinkles[kCafes][3] = {{"🍰", "☕", "🧁"}, {"🍣", "🍵", "🍡"}, {"🥐", "🍝", "🍮"}};
  const CafePalette& p = Palette(cafe);
  engine::Canvas c = Backdrop(p.wall.Lighter(0.35f), p.wall,
                              {sprinkles[cafe][0], sprinkles[cafe][1], sprinkles[cafe][2]}, 0.3);
  // Drawn over the sprinkles, so the strip covers the lowest row of marks, which is laid out
  // around y 98.
  cairo_rectangle(c.Cr(), 0, kScreenH - 14, kScreenW, 14);  // a counter-top strip along the bottom
  c.FillVertical(p.wood, p.woodDark, kScreenH - 14, kScreenH);
  return MakeSprite(c, {0.5f, 0.5f}, kBackdropPpu);
}

engine::Sprite ShopList() {
  engine::Canvas c = Backdrop(Color::Hex(0xfff0de), Color::Hex(0xf6d2b0), {"🐾", "🏠", "🐟"}, 0.22);
  return MakeSprite(c, {0.5f, 0.5f}, kBackdropPpu);
}

}  // namespace

std::optional<PanelInsets> PanelInside(std::string_view art) {
  if (art == "ui/panel") {
    const double side = (kInner + kInnerLine / 2) / kPanelW;
    return PanelInsets{static_cast<float>(side), static_cast<float>(side),
                       static_cast<float>((kInner + kInnerLine / 2) / kPanelH),
                       static_cast<float>((kInnerBottom + kInnerLine / 2) / kPanelH)};
  }
  if (art.starts_with("ui/pause/")) {
    const double side = kPauseRim / kPauseW;
    return PanelInsets{static_cast<float>(side), static_cast<float>(side), static_cast<float>(kBand / kPauseH),
                       static_cast<float>((kPawRow + kPawSize / 2) / kPauseH)};
  }
  return std::nullopt;
}

std::optional<PictureSquare> EndVerdict(std::string_view art) {
  if (!art.starts_with("ui/end/win/") && !art.starts_with("ui/end/lose/")) return std::nullopt;
  return PictureSquare{static_cast<float>((kVerdict.x - kVerdict.radius) / kScreenW),
                       static_cast<float>((kVerdict.y - kVerdict.radius) / kScreenH),
                       static_cast<float>(2 * kVerdict.radius / kScreenW),
                       static_cast<float>(2 * kVerdict.radius / kScreenH)};
}

ArtTable UiArt() {
  ArtTable table = {
      {"ui/panel", Panel},
      {"ui/button/small", [] { return Button(14, 5.5); }},
      {"ui/button/medium", [] { return Button(24, 7); }},
      {"ui/button/large", [] { return Button(36, 9); }},
      {"ui/slider/track", SliderTrack},
      {"ui/slider/knob", SliderKnob},
      {"ui/padlock", [] { return EmojiSprite("🔒", 5, 0.3); }},
      {"ui/equip-glow", EquipGlow},
      {"ui/money-counter", [] { return MoneyCounter(false); }},
      {"ui/money-counter/goal", [] { return MoneyCounter(true); }},
      {"ui/goal-alert", GoalAlert},
      {"ui/tutorial-arrow", TutorialArrow},
      {"ui/hint-bar", HintBar},
      {"ui/star", [] { return Star(true); }},
      {"ui/star/dim", [] { return Star(false); }},
  };
  for (int look = 0; look < 2; ++look)
    table.push_back({"ui/title/" + std::to_string(look), [look] { return Title(look); }});
  for (int look = 0; look < 2; ++look)
    table.push_back({"ui/end/win/" + std::to_string(look), [look] { return EndScreen(true, look); }});
  for (int look = 0; look < 2; ++look)
    table.push_back({"ui/end/lose/" + std::to_string(look), [look] { return EndScreen(false, look); }});
  for (int look = 0; look < 2; ++look)
    table.push_back({"ui/pause/" + std::to_string(look), [look] { return PausePanel(look); }});
  for (int cafe = 0; cafe < kCafes; ++cafe)
    table.push_back({"ui/shop/" + std::to_string(cafe), [cafe] { return Shop(cafe); }});
  table.push_back({"ui/shop/list", ShopList});
  return table;
}

}  // namespace cafe::art
