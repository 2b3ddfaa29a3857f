// The place of a UI element on the screen, laid out against its parent: the nearest ancestor
// element's rectangle, or the canvas (the whole screen) when there is none. Anchors are points of
// the parent's rectangle (0..1, origin top left, y down, as the screen); with both anchors equal
// the element has a fixed `size`, with them apart it stretches between them (and `size` is
// added). `position` moves the element's pivot from the anchors' point. Sizes and offsets are
// reference pixels, scaled with the canvas. Images, text and sliders are elements; a button sits
// on an element's object. Depends on engine/core and Renderer (ScreenRect).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class UiCanvas;

class UiElement : public Component {
 public:
  // layout, in the parent's rectangle and reference pixels
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 position;  // the pivot's offset from the anchors' point
  Vector2 size{100, 100};
  Vector2 pivot{0.5f, 0.5f};  // the point of the element that `position` places
  bool raycastTarget = true;  // takes the pointer (and hides the world under it)

  void SetAnchors(Vector2 both) { anchorMin = anchorMax = both; }
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    size = {0, 0};
    position = {};
  }

  ScreenRect Rect() const;    // on the screen now, in pixels
  UiCanvas* Canvas() const;   // the canvas above it, or null
  float ScaleFactor() const;  // the canvas's, 1 without a canvas

  virtual void Draw(Renderer&) {}  // the UI draws elements parent first, siblings in order
  virtual bool HitTest(Vector2 screen) const { return Rect().Contains(screen); }
};

}  // namespace engine
