// A picture on the screen: a sprite stretched over the element's rectangle (or fitted into it,
// keeping its shape, with `preserveAspect`), tinted by `color`; with no sprite, a plain panel of
// that colour. Either may be drawn only in part: a bar filled from its left edge, or a clock's
// slice turning clockwise from straight up (`fillMethod`, `fillAmount`); the part not drawn does
// not take the pointer through the alpha threshold. A button on the same object shades it while
// pressed or not interactable. Moved, grown and turned with its Transform like every element.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiElement.h"

namespace engine {

class UiImage : public UiElement {
 public:
  SpriteRef sprite;
  Color color = Color::White();
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::NONE;  // how much of the picture is drawn
  float fillAmount = 1;                      // 0..1 of its width, or of a full turn

  ScreenRect DrawnRect() const;  // where the picture lands before any turn (smaller with preserveAspect)
  float AlphaAt(Vector2 screen) const;  // the drawn opacity 0..1 at a screen point (0 outside or unfilled)
  void Draw(Renderer& renderer) override;

 private:
  ScreenRect LayoutDrawnRect() const;  // DrawnRect in the base rectangle's space
};

}  // namespace engine
