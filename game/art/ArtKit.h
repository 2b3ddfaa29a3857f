// The workbench the art groups share: the table type each group fills (name + builder), canvases
// sized in world units, the café palettes, and the small composing steps every group uses (an
// emoji in a box, a caption, a sticker outline round a figure, a ground shadow). Internal to
// game/art; scene code asks cafe::Art for sprites by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/EmojiArt.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorArt.h"

namespace cafe::art {

using engine::Color;

// Image pixels per world unit. The screen shows about 180 units across 1280 px and phones have up
// to ~3x density, so about 21 px a unit is what a phone shows; sprites with detail use 20. The big
// flat pictures (floors, walls, screen backgrounds) are soft shapes and gradients that stay clean
// when stretched, and would cost tens of megabytes each at 20, so they use less.
constexpr float kPpu = 20;
constexpr float kRoomPpu = 12;
constexpr float kBackdropPpu = 10;

struct ArtEntry {
  std::string name;
  std::function<engine::Sprite()> build;
};
using ArtTable = std::vector<ArtEntry>;

// The groups, one file each; Art.cpp joins them in this order.
ArtTable CustomerArt();   // cat/...
ArtTable WaiterArt();     // waiter/..., skates/...
ArtTable DishArt();       // dish/..., money/...
ArtTable KitchenArt();    // counter, bell, ticket, bin
ArtTable FurnitureArt();  // table/..., chair/...
ArtTable RoomArt();       // room/..., sign/..., clock/...
ArtTable EffectArt();     // bubble/..., effect/...
ArtTable UiArt();         // ui/...

constexpr int kCafes = 3;
constexpr int kFurnitureSets = 3;

// A café's colours: warm room, its wood and its accent.
struct CafePalette {
  Color floorA, floorB;      // floor pattern
  Color wall, wallTrim;      // wall and its wainscot
  Color wood, woodDark;      // furniture and counter
  Color accent, accentDark;  // cushions, cloths, awnings
  Color sky;                 // outside, light
};
const CafePalette& Palette(int cafe);

// Shared colours.
inline constexpr Color kInk = Color::Hex(0x5b3a29);  // warm dark-brown outline
inline constexpr Color kCream = Color::Hex(0xfff6e6);
inline constexpr Color kShadow = Color::Hex(0x3b2416, 0.22f);

// A canvas of wUnits x hUnits world units at `ppu`, its cairo transform set to world units
// (x right, y down from the top-left corner).
engine::Canvas UnitCanvas(double wUnits, double hUnits, float ppu = kPpu);
// The sprite of a finished canvas or image.
engine::Sprite MakeSprite(engine::Canvas& canvas, engine::Vector2 pivot, float ppu = kPpu);
engine::Sprite MakeSprite(engine::Image image, engine::Vector2 pivot, float ppu = kPpu);

// An emoji fitted into the square of side `size` centred on (cx, cy), in the canvas's units.
void Emoji(engine::Canvas& canvas, std::string_view emoji, double cx, double cy, double size,
           double alpha = 1);
// A Quicksand caption `height` units tall centred on (cx, cy), rendered at the canvas's pixel size.
void Caption(engine::Canvas& canvas, std::string_view text, double cx, double cy, double height,
             Color colour);
// The soft shadow of a panel: the rectangle (x, y, w, h) blurred by `blur` pixels and dropped
// `drop` pixels, under whatever is drawn next.
void BoxShadow(engine::Canvas& canvas, double x, double y, double w, double h, double drop, double blur);
// An emoji alone on a canvas `margin` units wider than the emoji on each side, pivot in its centre.
engine::Sprite EmojiSprite(std::string_view emoji, double size, double margin);
// A soft oval shadow on the ground.
void GroundShadow(engine::Canvas& canvas, double cx, double cy, double rx, double ry);

// The figure with a solid outline `px` pixels thick round its silhouette (the sticker look that
// keeps characters readable on any floor); the picture grows by `px` on each side.
engine::Image StickerOutline(const engine::Image& figure, int px, Color colour);

// Pixels per unit the canvas's current transform draws at (for sizing rendered glyphs).
double DevicePixelsPerUnit(engine::Canvas& canvas);

}  // namespace cafe::art
