// Tables and chairs: three furniture sets per café (the shop sells them in order, so each set is a
// step up: plain wood, a painted set with a cloth, a fine set with a flower). Chairs face right;
// the scene mirrors them for the right-hand seat.
#include "game/art/ArtKit.h"

namespace cafe::art {

namespace {

constexpr double kTableW = 15, kTableH = 11;

engine::Sprite Table(int cafe, int set) {
  const CafePalette& p = Palette(cafe);
  const Color top = set == 0 ? p.wood : set == 1 ? p.wood.Lighter(0.18f) : p.woodDark.Lighter(0.1f);
  const Color edge = p.woodDark.Darker(0.2f);
  engine::Canvas c = UnitCanvas(kTableW, kTableH);
  GroundShadow(c, 7.5, 10.2, 6.2, 0.9);
  // Legs: four plain legs for set 0, a pedestal for the others.
  if (set == 0) {
    for (double x : {2.6, 11.4}) {
      c.RoundedRect(x - 0.45, 4.5, 0.9, 5.7, 0.3);
      c.FillAndOutline(p.woodDark, edge, 0.14);
    }
  } else {
    c.RoundedRect(6.7, 4.5, 1.6, 5.0, 0.4);
    c.FillAndOutline(p.woodDark, edge, 0.14);
    c.Ellipse(7.5, 9.9, 3.0, 0.6);
    c.FillAndOutline(p.woodDark, edge, 0.14);
  }
  // Top, seen a little from above.
  c.Ellipse(7.5, 4.3, 7.0, 2.3);
  c.FillAndOutline(top.Darker(0.2f), edge, 0.16);
  c.Ellipse(7.5, 3.7, 7.0, 2.3);
  c.FillKeep(top);
  c.Stroke(edge, 0.16);
  if (set >= 1) {  // a cloth with a scalloped hem
    cairo_save(c.Cr());
    c.Ellipse(7.5, 3.7, 4.6, 1.5);
    c.FillAndOutline(set == 1 ? kCream : p.accent, set == 1 ? p.accent : p.accentDark, 0.14);
    cairo_restore(c.Cr());
  }
  if (set == 2) Emoji(c, cafe == 1 ? "🌸" : cafe == 2 ? "🌹" : "🌷", 7.5, 2.3, 3.2);
  return MakeSprite(c, {0.5f, static_cast<float>(0.8 / kTableH)});
}

engine::Sprite Chair(int cafe, int set) {
  const CafePalette& p = Palette(cafe);
  const Color wood = set == 2 ? p.woodDark.Lighter(0.1f) : p.wood, edge = p.woodDark.Darker(0.2f);
  const Color cushion = set == 0 ? p.wood.Lighter(0.25f) : set == 1 ? p.accent : p.accentDark.Lighter(0.1f);
  engine::Canvas c = UnitCanvas(8, 10);
  GroundShadow(c, 4, 9.4, 3.4, 0.6);
  // Back on the left (the chair faces right), seat, two legs.
  if (set == 0) {
    c.RoundedRect(1.0, 1.5, 0.9, 6.2, 0.4);
    c.FillAndOutline(wood, edge, 0.14);
    c.RoundedRect(0.8, 2.0, 1.3, 0.7, 0.3);
    c.FillAndOutline(wood, edge, 0.12);
  } else {
    c.RoundedRect(0.8, 1.0, 2.0 + (set == 2 ? 0.3 : 0), 6.6, 1.0);
    c.FillAndOutline(wood, edge, 0.14);
    c.RoundedRect(1.2, 1.5, 1.2 + (set == 2 ? 0.3 : 0), 4.8, 0.6);
    c.FillAndOutline(cushion, cushion.Darker(0.3f), 0.12);
  }
  for (double x : {1.6, 6.6}) {
    c.RoundedRect(x - 0.4, 6.8, 0.8, 2.6, 0.3);
    c.FillAndOutline(p.woodDark, edge, 0.12);
  }
  c.RoundedRect(0.6, 6.3, 6.8, 1.1, 0.5);
  c.FillAndOutline(wood, edge, 0.14);
  c.RoundedRect(1.0, 5.6, 6.2, 1.0, 0.5);
  c.FillAndOutline(cushion, cushion.Darker(0.3f), 0.12);
  return MakeSprite(c, {0.5f, static_cast<float>(0.6 / 10)});
}

}  // namespace

ArtTable FurnitureArt() {
  ArtTable table;
  for (int cafe = 0; cafe < kCafes; ++cafe)
    for (int set = 0; set < kFurnitureSets; ++set) {
      const std::string suffix = std::to_string(cafe) + "/" + std::to_string(set);
      table.push_back({"table/" + suffix, [cafe, set] { return Table(cafe, set); }});
      table.push_back({"chair/" + suffix, [cafe, set] { return Chair(cafe, set); }});
    }
  return table;
}

}  // namespace cafe::art
