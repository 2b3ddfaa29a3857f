// The customer's thought bubbles (reading the menu, ready to order, waiting for the dish) and the
// little effects round the café: anger, steam, dust, smoke, sparkle and the bell's ring; the
// patience meter; and the colour-safe cues, which tell by shape what the meter and a chosen dish
// tell by colour.
#include <cmath>

#include "game/art/ArtKit.h"

namespace cafe::art {

namespace {

enum class BubbleLook { READING, READY, WAITING };

constexpr double kBubbleW = 9, kBubbleH = 9, kSlotX = 5, kSlotY = 3.9;

engine::Sprite Bubble(BubbleLook look) {
  engine::Canvas c = UnitCanvas(kBubbleW, kBubbleH);
  const Color edge = Color::Hex(0xb9a99a);
  auto cloud = [](cairo_t* cr) {
    cairo_new_path(cr);
    // A cloud of overlapping lobes round the slot, and the trail of small puffs to the lower left.
    const double lobes[][3] = {{kSlotX, kSlotY, 3.2},
                               {kSlotX - 2.3, kSlotY + 0.4, 1.8},
                               {kSlotX + 2.4, kSlotY + 0.3, 1.8},
                               {kSlotX - 1.2, kSlotY - 1.8, 1.8},
                               {kSlotX + 1.3, kSlotY - 1.9, 1.8}};
    for (const auto& l : lobes) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, l[0], l[1], l[2], 0, 2 * M_PI);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, 1.9, 7.4, 0.75, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.9, 8.35, 0.45, 0, 2 * M_PI);
  };
  c.SoftShadow(
      [&](cairo_t* cr) {
        cloud(cr);
        cairo_fill(cr);
      },
      0, 3, 4, kShadow);
  // Outline: the cloud stroked wide in the edge colour, then filled white over it, so the
  // overlapping lobes merge into one shape.
  cloud(c.Cr());
  c.StrokeKeep(edge, 0.4);
  c.Fill(Color::Hex(0xffffff));
  switch (look) {
    case BubbleLook::READING: {
      const Color cover = Color::Hex(0xf07f8f);
      c.RoundedRect(kSlotX - 1.7, kSlotY - 1.3, 3.4, 2.6, 0.3);
      c.FillAndOutline(cover, cover.Darker(0.35f), 0.12);
      c.RoundedRect(kSlotX - 1.4, kSlotY - 1.05, 2.8, 2.1, 0.15);
      c.Fill(kCream);
      for (int i = 0; i < 3; ++i) {
        c.RoundedRect(kSlotX - 1.1, kSlotY - 0.7 + i * 0.55, i == 2 ? 1.2 : 2.2, 0.22, 0.11);
        c.Fill(cover.WithAlpha(0.8f));
      }
      break;
    }
    case BubbleLook::READY:
      Emoji(c, "🔔", kSlotX - 0.7, kSlotY + 0.1, 3.2);
      Caption(c, "!", kSlotX + 1.7, kSlotY, 3.4, Color::Hex(0xe0574f));
      break;
    case BubbleLook::WAITING:
      c.Circle(kSlotX, kSlotY, 1.9);
      c.FillKeep(Color::Hex(0xfbf4ec));
      static constexpr double kDash[] = {0.45, 0.35};
      cairo_set_dash(c.Cr(), kDash, 2, 0);
      c.Stroke(Color::Hex(0xd9c3ad), 0.16);
      cairo_set_dash(c.Cr(), nullptr, 0, 0);
      break;
  }
  return MakeSprite(c, {static_cast<float>(kSlotX / kBubbleW), static_cast<float>(1 - kSlotY / kBubbleH)});
}

engine::Sprite Steam() {
  engine::Canvas c = UnitCanvas(5, 6);
  for (int i = 0; i < 3; ++i) {
    const double x = 1.2 + i * 1.3;
    cairo_move_to(c.Cr(), x, 5.4);
    cairo_curve_to(c.Cr(), x - 0.9, 4.2, x + 0.9, 3.0, x, 1.8 - (i == 1 ? 0.9 : 0));
    c.StrokeKeep(Color::Hex(0xb9a99a, 0.35f), 0.75);
    c.Stroke(Color::Hex(0xffffff, 0.95f), 0.45);
  }
  return MakeSprite(c, {0.5f, 0.0f});
}

engine::Sprite Dust() {
  engine::Canvas c = UnitCanvas(6, 3.4);
  const double puffs[][3] = {{1.5, 2.2, 1.0}, {3.0, 1.7, 1.35}, {4.6, 2.3, 0.9}, {2.3, 2.6, 0.8}};
  for (const auto& p : puffs) {
    c.Circle(p[0], p[1], p[2]);
    c.FillAndOutline(Color::Hex(0xe9dfd3, 0.95f), Color::Hex(0xc4b5a5, 0.9f), 0.12);
  }
  return MakeSprite(c, {0.5f, 0.2f});
}

engine::Sprite BellRing() {
  engine::Canvas c = UnitCanvas(8, 6);
  const Color ring = Color::Hex(0xffc83a);
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 2; ++i) {
      const double r = 2.6 + i * 1.0;
      cairo_new_path(c.Cr());
      if (side < 0)
        cairo_arc(c.Cr(), 4, 3, r, M_PI - 0.6, M_PI + 0.6);
      else
        cairo_arc(c.Cr(), 4, 3, r, -0.6, 0.6);
      c.StrokeKeep(ring.Darker(0.25f), 0.5);
      c.Stroke(ring, 0.3);
    }
  return MakeSprite(c, {0.5f, 0.5f});
}

// The colour-safe cues: a badge of its own shape for each patience level (a circle while calm, a
// triangle under a half, a diamond with "!" under a quarter) in colours that stay apart for every
// kind of colour blindness (Okabe and Ito's blue, orange and vermilion), each with a white rim and
// a dark outline so it reads on any floor; and a tick for a dish the waiter is on the way to fetch.
enum class Cue { CALM, WORRIED, URGENT, CHOSEN };

engine::Sprite CueBadge(Cue cue) {
  constexpr double kSide = 3;
  engine::Canvas c = UnitCanvas(kSide, kSide);
  cairo_t* cr = c.Cr();
  const double m = kSide / 2;
  const Color edge = kInk;
  auto shape = [&](double inset) {
    cairo_new_path(cr);
    switch (cue) {
      case Cue::CALM:
      case Cue::CHOSEN:
        cairo_arc(cr, m, m, m - inset, 0, 2 * M_PI);
        break;
      case Cue::WORRIED: {
        const double r = m - inset;
        cairo_move_to(cr, m, m - r);
        cairo_line_to(cr, m + r * 0.95, m + r * 0.8);
        cairo_line_to(cr, m - r * 0.95, m + r * 0.8);
        cairo_close_path(cr);
        break;
      }
      case Cue::URGENT:
        cairo_move_to(cr, m, inset);
        cairo_line_to(cr, kSide - inset, m);
        cairo_line_to(cr, m, kSide - inset);
        cairo_line_to(cr, inset, m);
        cairo_close_path(cr);
        break;
    }
  };
  const Color fill = cue == Cue::CALM      ? Color::Hex(0x0072b2)
                     : cue == Cue::WORRIED ? Color::Hex(0xe69f00)
                     : cue == Cue::URGENT  ? Color::Hex(0xd55e00)
                                           : Color::Hex(0x009e73);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  shape(0.12);
  c.StrokeKeep(edge, 0.22);
  c.Fill(Color::Hex(0xffffff));
  shape(0.36);
  c.Fill(fill);
  if (cue == Cue::URGENT) Caption(c, "!", m, m + 0.05, 1.7, Color::Hex(0xffffff));
  if (cue == Cue::CHOSEN) {
    cairo_new_path(cr);
    cairo_move_to(cr, m - 0.62, m + 0.02);
    cairo_line_to(cr, m - 0.15, m + 0.5);
    cairo_line_to(cr, m + 0.68, m - 0.45);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    c.Stroke(Color::Hex(0xffffff), 0.32);
  }
  return MakeSprite(c, {0.5f, 0.5f});
}

// The patience meter over a cat: a light track with a dark outline, which reads on the light
// floors and the darker wainscots alike, and the white bar inside it that the meter tints by the
// level and shortens from the right; the bar has a dark edge of its own, so even a yellow bar on
// the light track shows where it ends.
constexpr double kTrackW = 7.2, kTrackH = 2.4, kBarW = 6.4, kBarH = 1.4;
constexpr Color kMeterEdge = Color::Hex(0x3d2a1f);

engine::Sprite PatienceTrack() {
  engine::Canvas c = UnitCanvas(kTrackW, kTrackH);
  c.RoundedRect(0.2, 0.2, kTrackW - 0.4, kTrackH - 0.4, (kTrackH - 0.4) / 2);
  c.FillAndOutline(kCream, kMeterEdge, 0.3);
  return MakeSprite(c, {0.5f, 0.5f});
}

engine::Sprite PatienceBar() {
  engine::Canvas c = UnitCanvas(kBarW, kBarH);
  c.RoundedRect(0.1, 0.1, kBarW - 0.2, kBarH - 0.2, (kBarH - 0.2) / 2);
  c.FillAndOutline(Color::Hex(0xffffff), kMeterEdge, 0.2);
  return MakeSprite(c, {0, 0.5f});  // at its left end, so it shortens from the right
}

// Where the waiter is walking to: a ring lying flat on the floor, white with a coral rim.
engine::Sprite WalkMark() {
  engine::Canvas c = UnitCanvas(6.4, 3.6);
  c.Ellipse(3.2, 1.8, 2.7, 1.4);
  c.StrokeKeep(Color::Hex(0xd4573f), 0.9);
  c.Stroke(Color::Hex(0xffffff), 0.45);
  return MakeSprite(c, {0.5f, 0.5f});
}

}  // namespace

ArtTable EffectArt() {
  return {
      {"bubble/reading", [] { return Bubble(BubbleLook::READING); }},
      {"bubble/ready", [] { return Bubble(BubbleLook::READY); }},
      {"bubble/waiting", [] { return Bubble(BubbleLook::WAITING); }},
      {"effect/anger", [] { return EmojiSprite("💢", 3.6, 0.2); }},
      {"effect/steam", Steam},
      {"effect/dust", Dust},
      {"effect/smoke", [] { return EmojiSprite("💨", 4.5, 0.2); }},
      {"effect/sparkle", [] { return EmojiSprite("✨", 3.0, 0.2); }},
      {"effect/bell-ring", BellRing},
      {"effect/cue/calm", [] { return CueBadge(Cue::CALM); }},
      {"effect/cue/worried", [] { return CueBadge(Cue::WORRIED); }},
      {"effect/cue/urgent", [] { return CueBadge(Cue::URGENT); }},
      {"effect/cue/chosen", [] { return CueBadge(Cue::CHOSEN); }},
      {"effect/walk-mark", WalkMark},
      {"effect/patience/track", PatienceTrack},
      {"effect/patience/bar", PatienceBar},
  };
}

}  // namespace cafe::art
