// A text label in the world: its text is drawn at its object's position (scaled and turned with
// it, and mirrored by half a turn about y as a sprite is) in Quicksand, `fontSize` world units per em, tinted
// `color`, placed by `anchor` (which point of the text sits on the position) and `alignment` (how lines line
// up among themselves). Labels sort with sprite renderers by `sortingOrder`, then creation order. The
// renderer draws the text into a texture once and again only when the text, size or weight changes (the
// colour is a tint, so a colour change costs nothing).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

// Which point of the text's box sits on the label's position.
enum class TextAnchor {
  UPPER_LEFT,
  UPPER_CENTER,
  UPPER_RIGHT,
  MIDDLE_LEFT,
  MIDDLE_CENTER,
  MIDDLE_RIGHT,
  LOWER_LEFT,
  LOWER_CENTER,
  LOWER_RIGHT,
};

// The anchor's point in a box, 0..1 with y up (UPPER_LEFT is (0, 1)).
Vector2 AnchorPivot(TextAnchor anchor);

class TextLabel : public Component {
 public:
  std::string text;
  float fontSize = 5;  // world units per em
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MIDDLE_CENTER;
  TextAlignment alignment = TextAlignment::CENTER;
  FontWeight weight = FontWeight::BOLD;
  int sortingOrder = 0;  // draw order: higher in front
};

}  // namespace engine
