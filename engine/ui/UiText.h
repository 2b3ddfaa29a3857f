// Text on the screen, in Quicksand: `fontSize` reference pixels per em (scaled with the canvas),
// placed inside the element's rectangle by `anchor`, lines lined up by `alignment`, tinted by
// `color`. The texture is made again only when the text, the pixel size (the screen's scale) or
// the weight changes (a scale tween stretches the texture instead). Text does not take the
// pointer unless `raycastTarget` is set. `textScale` (the player's larger-text setting) grows
// every screen text; a grown text too wide or too tall for its rectangle is drawn smaller to fit,
// never smaller than it would be at scale 1.
#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UiElement.h"

namespace engine {

class UiText : public UiElement {
 public:
  UiText() { raycastTarget = false; }
  std::string text;
  float fontSize = 32;  // reference pixels per em
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MIDDLE_CENTER;
  TextAlignment alignment = TextAlignment::CENTER;
  FontWeight weight = FontWeight::BOLD;
  static inline float textScale = 1;  // every screen text's size, 1 as laid out

  void Draw(Renderer& renderer) override;
};

}  // namespace engine
