#include "engine/ui/UiElement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCanvas.h"

namespace engine {
namespace {

ScreenRect WholeScreen() {
  return {0, 0, static_cast<float>(Camera::ScreenWidth()), static_cast<float>(Camera::ScreenHeight())};
}

// The base rectangle an object's children are laid out in: its own element's, else the one its
// parent passes on (the nearest element above, else the canvas, else the screen).
ScreenRect RectPassedOnBy(const Transform* t) {
  for (; t; t = t->Parent()) {
    if (auto* element = t->gameObject->GetComponent<UiElement>()) return element->LayoutRect();
    if (auto* canvas = t->gameObject->GetComponent<UiCanvas>()) return canvas->Rect();
  }
  return WholeScreen();
}

// One object's own move, growth and turn about `pivot`, in screen pixels (y down). The Transform
// reads y up, as in the world, so its y goes the other way on the screen.
Affine2D OwnPlacement(const Transform& t, Vector2 pivot, float scale) {
  const Vector3 x = t.localRotation * Vector3(t.localScale.x, 0, 0);
  const Vector3 y = t.localRotation * Vector3(0, t.localScale.y, 0);
  const Affine2D turn{x.x, -x.y, -y.x, y.y, 0, 0};
  const Vector2 offset{t.localPosition.x * scale, -(t.localPosition.y * scale)};
  return Affine2D::Translation(pivot + offset) * turn * Affine2D::Translation(pivot * -1.0f);
}

}  // namespace

UiCanvas* UiElement::Canvas() const {
  return gameObject->GetComponentInParent<UiCanvas>();
}

float UiElement::ScaleFactor() const {
  const UiCanvas* canvas = Canvas();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

ScreenRect UiElement::LayoutRect() const {
  const ScreenRect parent = RectPassedOnBy(transform->Parent());
  const UiCanvas* canvas = Canvas();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const float minX = parent.x + anchorMin.x * parent.w, maxX = parent.x + anchorMax.x * parent.w;
  const float w = (maxX - minX) + size.x * scale;
  const float pivotX = minX + (maxX - minX) * pivot.x + position.x * scale;
  if (canvas && canvas->topDownLayout) {
    const float minY = parent.y + anchorMin.y * parent.h, maxY = parent.y + anchorMax.y * parent.h;
    const float h = (maxY - minY) + size.y * scale;
    const float pivotY = minY + (maxY - minY) * pivot.y + position.y * scale;
    return {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
  }
  // Heights above the parent's bottom edge.
  const float bottom = parent.y + parent.h;
  const float minUp = anchorMin.y * parent.h, maxUp = anchorMax.y * parent.h;
  const float h = (maxUp - minUp) + size.y * scale;
  const float pivotUp = minUp + (maxUp - minUp) * pivot.y + position.y * scale;
  return {pivotX - pivot.x * w, bottom - (pivotUp + (1 - pivot.y) * h), w, h};
}

Vector2 UiElement::LayoutPivot() const {
  const ScreenRect rect = LayoutRect();
  const UiCanvas* canvas = Canvas();
  const float down = canvas && canvas->topDownLayout ? pivot.y : 1 - pivot.y;
  return {rect.x + pivot.x * rect.w, rect.y + down * rect.h};
}

Affine2D UiElement::ScreenFromLayout() const {
  const float scale = ScaleFactor();
  // Each object from this one up to the canvas moves, grows and turns everything under it about
  // its own pivot: this one's first, the outermost last.
  Affine2D placement;
  for (const Transform* t = transform; t; t = t->Parent()) {
    if (t->gameObject->GetComponent<UiCanvas>()) break;
    Vector2 pivotPoint;
    if (const auto* element = t->gameObject->GetComponent<UiElement>()) {
      pivotPoint = element->LayoutPivot();
    } else {
      const ScreenRect passed = RectPassedOnBy(t->Parent());
      pivotPoint = {passed.x + passed.w / 2, passed.y + passed.h / 2};
    }
    placement = OwnPlacement(*t, pivotPoint, scale) * placement;
  }
  return placement;
}

ScreenPlacement UiElement::PlaceInLayout(ScreenRect layoutRect) const {
  const Affine2D toScreen = ScreenFromLayout();
  return PlacePicture(toScreen.Apply({layoutRect.x, layoutRect.y}), {0, 0},
                      toScreen.ApplyVector({layoutRect.w, 0}), toScreen.ApplyVector({0, layoutRect.h}));
}

ScreenPlacement UiElement::Placement() const {
  return PlaceInLayout(LayoutRect());
}

ScreenRect UiElement::Rect() const {
  return Placement().rect;
}

bool UiElement::ScreenToLayout(Vector2 screen, Vector2* layout) const {
  const Affine2D toScreen = ScreenFromLayout();
  if (!toScreen.Invertible()) return false;
  *layout = toScreen.Inverse().Apply(screen);
  return true;
}

Vector3 UiElement::WorldPosition(const Camera& camera) const {
  const Vector2 drawn = ScreenFromLayout().Apply(LayoutPivot());
  return camera.ScreenToWorldPoint({drawn.x, drawn.y, 0});
}

bool UiElement::HitTest(Vector2 screen) const {
  Vector2 layout;
  return ScreenToLayout(screen, &layout) && LayoutRect().Contains(layout);
}

}  // namespace engine
