// The place of a UI element on the screen, in two steps.
//
// The layout gives its base rectangle, laid out against its parent: the nearest ancestor element's
// base rectangle, or the canvas (the whole screen) when there is none. Anchors and pivots are
// points of a rectangle, 0..1 from its bottom left corner, x right and y up; `position` moves the
// element's pivot from the anchors' point, x right and y up. So a text anchored and pivoted at the
// bottom with `position.y = 400` stands 400 reference pixels above the bottom of the canvas, and
// an element anchored at (0, 1) with pivot (0, 1) hangs from the top left corner. With both
// anchors equal the element has a fixed `size`; with them apart it stretches between them (and
// `size` is added). Sizes and offsets are reference pixels, scaled with the canvas.
//
// The object's Transform then applies on top, as it does in the world: its local position moves
// the element (reference pixels, y up), its local scale grows it about its pivot and its local
// rotation turns it about its pivot (a turn about z turns it anticlockwise, as in the world; half
// a turn about y mirrors it left to right). Children are laid out in their parent's base
// rectangle and then moved, grown and turned with it, so a pop or a slide on a panel takes its
// contents along. An object with no element between an element and its parent passes its
// parent's rectangle on, and its Transform applies about that rectangle's centre. The canvas's
// own Transform is not used: the canvas is the screen.
//
// (A canvas with `topDownLayout` reads anchors, pivots and positions the other way up, y down from
// the top, for layouts written that way; the Transform still reads y up.)
//
// Images, text and sliders are elements; a button sits on an element's object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/HitTest.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class UiCanvas;

class UiElement : public Component {
 public:
  // layout, in the parent's base rectangle and reference pixels, y up
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 position;  // the pivot's offset from the anchors' point
  Vector2 size{100, 100};
  Vector2 pivot{0.5f, 0.5f};  // the point of the element that `position` places and the Transform turns about
  bool raycastTarget = true;  // takes the pointer (and hides the world under it)

  void SetAnchors(Vector2 both) { anchorMin = anchorMax = both; }
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    size = {0, 0};
    position = {};
  }

  // where it is drawn
  ScreenRect Rect() const;            // on the screen now, in pixels, before any turn: where it is drawn
  ScreenPlacement Placement() const;  // on the screen now, turned and mirrored as drawn
  Vector3 WorldPosition(const Camera& camera) const;  // its pivot as drawn, in world units (z 0)

  // the two steps
  ScreenRect LayoutRect() const;      // the base rectangle: the layout alone, in screen pixels
  Affine2D ScreenFromLayout() const;  // the Transforms of it and its parents, base pixels to screen pixels
  Vector2 LayoutPivot() const;        // its pivot in its base rectangle, in screen pixels
  ScreenPlacement PlaceInLayout(ScreenRect layoutRect) const;  // a part of its base space, as drawn
  bool ScreenToLayout(Vector2 screen, Vector2* layout) const;  // false when squashed flat

  UiCanvas* Canvas() const;   // the canvas above it, or null
  float ScaleFactor() const;  // the canvas's, 1 without a canvas

  virtual void Draw(Renderer&) {}              // the UI draws elements parent first, siblings in order
  virtual bool HitTest(Vector2 screen) const;  // inside its base rectangle, as moved and turned
};

}  // namespace engine
