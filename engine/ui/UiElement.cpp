#include "engine/ui/UiElement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCanvas.h"

namespace engine {

UiCanvas* UiElement::Canvas() const {
  return gameObject->GetComponentInParent<UiCanvas>();
}

float UiElement::ScaleFactor() const {
  const UiCanvas* canvas = Canvas();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

ScreenRect UiElement::Rect() const {
  // The parent's rectangle: the nearest element above, else the canvas, else the screen.
  ScreenRect parent{0, 0, static_cast<float>(Camera::ScreenWidth()),
                    static_cast<float>(Camera::ScreenHeight())};
  for (Transform* t = transform->Parent(); t; t = t->Parent()) {
    if (auto* element = t->gameObject->GetComponent<UiElement>()) {
      parent = element->Rect();
      break;
    }
    if (auto* canvas = t->gameObject->GetComponent<UiCanvas>()) {
      parent = canvas->Rect();
      break;
    }
  }
  const float scale = ScaleFactor();
  const float minX = parent.x + anchorMin.x * parent.w, maxX = parent.x + anchorMax.x * parent.w;
  const float minY = parent.y + anchorMin.y * parent.h, maxY = parent.y + anchorMax.y * parent.h;
  const float w = (maxX - minX) + size.x * scale;
  const float h = (maxY - minY) + size.y * scale;
  const float pivotX = minX + (maxX - minX) * pivot.x + position.x * scale;
  const float pivotY = minY + (maxY - minY) * pivot.y + position.y * scale;
  return {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
}

}  // namespace engine
