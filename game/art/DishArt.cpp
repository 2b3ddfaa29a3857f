// The dishes (six per café menu, each on a plate in the café's china, and small on its own for
// the thought bubble and the ticket) and the money: the three tips by rating, the flying coin and
// the pill behind a floating amount.
#include "game/art/ArtKit.h"

namespace cafe::art {

namespace {

constexpr int kMenuSize = 6;
// Café 0 the patisserie, 1 the tea house, 2 the bistro. A dish id is its index in its row.
const char* const kMenus[kCafes][kMenuSize] = {
    {"☕", "🍰", "🍩", "🧁", "🥞", "🍪"},
    {"🍣", "🍙", "🍡", "🍵", "🍜", "🥟"},
    {"🥐", "🍮", "🍝", "🥗", "🍔", "🍤"},
};

engine::Sprite Dish(int cafe, int i) {
  const Color rim = cafe == 0   ? Color::Hex(0xf4a6b6)
                    : cafe == 1 ? Color::Hex(0x9cc9b4)
                                : Color::Hex(0xe0786f);
  engine::Canvas c = UnitCanvas(6, 5.6);
  c.SoftShadow(
      [](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 3, 4.55);
        cairo_scale(cr, 2.7, 0.9);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
      },
      0, 2, 4, kShadow);
  c.Ellipse(3, 4.35, 2.8, 0.95);
  c.FillAndOutline(Color::Hex(0xffffff), rim.Darker(0.2f), 0.14);
  c.Ellipse(3, 4.3, 2.1, 0.6);
  c.FillAndOutline(Color::Hex(0xf6f2ee), rim, 0.12);
  Emoji(c, kMenus[cafe][i], 3, 2.45, 4.3);
  return MakeSprite(c, {0.5f, 0.5f});
}

engine::Sprite SmallDish(int cafe, int i) {
  engine::Canvas c = UnitCanvas(3.2, 3.2);
  Emoji(c, kMenus[cafe][i], 1.6, 1.6, 3.0);
  return MakeSprite(c, {0.5f, 0.5f});
}

engine::Sprite Tip(const char* emoji) {
  engine::Canvas c = UnitCanvas(5, 5);
  GroundShadow(c, 2.5, 4.3, 2.1, 0.5);
  Emoji(c, emoji, 2.5, 2.4, 4.2);
  return MakeSprite(c, {0.5f, 0.5f});
}

engine::Sprite Coin() {
  const Color gold = Color::Hex(0xffc83a), edge = Color::Hex(0xc98a12);
  engine::Canvas c = UnitCanvas(3.2, 3.2);
  c.Circle(1.6, 1.6, 1.45);
  c.FillAndOutline(gold, edge, 0.16);
  c.Circle(1.6, 1.6, 1.05);
  c.Stroke(Color::Hex(0xffe08a), 0.14);
  Caption(c, "$", 1.6, 1.55, 2.1, edge.Darker(0.15f));
  c.Ellipse(1.05, 0.95, 0.35, 0.22);  // a glint
  c.Fill(Color::Hex(0xffffff, 0.7f));
  return MakeSprite(c, {0.5f, 0.5f});
}

engine::Sprite AmountLabel() {
  engine::Canvas c = UnitCanvas(10, 4.4);
  BoxShadow(c, 0.6, 0.7, 8.8, 3.0, 3, 5);
  c.RoundedRect(0.5, 0.5, 9, 3.2, 1.6);
  c.FillAndOutline(Color::Hex(0xf3ffe9), Color::Hex(0x4f9a52), 0.22);
  return MakeSprite(c, {0.5f, 0.5f});
}

}  // namespace

ArtTable DishArt() {
  ArtTable table;
  for (int cafe = 0; cafe < kCafes; ++cafe)
    for (int i = 0; i < kMenuSize; ++i) {
      const std::string name = "dish/" + std::to_string(cafe) + "/" + std::to_string(i);
      table.push_back({name, [cafe, i] { return Dish(cafe, i); }});
      table.push_back({name + "/small", [cafe, i] { return SmallDish(cafe, i); }});
    }
  table.push_back({"money/0", [] { return Tip("💵"); }});
  table.push_back({"money/1", [] { return Tip("💰"); }});
  table.push_back({"money/2", [] { return Tip("💎"); }});
  table.push_back({"money/coin", Coin});
  table.push_back({"money/label", AmountLabel});
  return table;
}

}  // namespace cafe::art
