// A picture on the screen: a sprite stretched over the element's rectangle (or fitted into it,
// keeping its shape, with `preserveAspect`), tinted by `color`; with no sprite, a plain panel of
// that colour. A button on the same object shades it while pressed or not interactable.
// Depends on UiElement and Sprite.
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

  ScreenRect DrawnRect() const;         // where the picture lands (smaller with preserveAspect)
  float AlphaAt(Vector2 screen) const;  // the sprite's opacity 0..1 at a screen point (0 outside)
  void Draw(Renderer& renderer) override;
};

}  // namespace engine
