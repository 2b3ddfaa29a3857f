// The screen canvas: the root of a screen's UI. Its child objects are the pages (a menu, the
// pause screen, the end-of-day panel), shown and hidden with SetActive. Canvases are drawn over
// the world by `sortingOrder` (higher in front), then creation order. Layout is in reference
// pixels of a 1280 x 720 screen, scaled to fit the real screen (the smaller of the two ratios),
// so the UI keeps its shape on every screen. Layouts read y up from the bottom (see UiElement);
// `topDownLayout` keeps a layout written y down from the top where it was. (Named UiCanvas
// because engine::Canvas is the vector art's drawing surface.)
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace engine {

class UiCanvas : public Component {
 public:
  int sortingOrder = 0;         // draw order among canvases: higher in front
  float referenceWidth = 1280;  // the screen the layout was made for
  float referenceHeight = 720;
  // The layout under this canvas reads anchors, pivots and positions y down from the top (0 is the
  // top edge, a positive y goes down), as layouts written before y up was the rule do.
  bool topDownLayout = false;

  float ScaleFactor() const;  // screen pixels per reference pixel
  ScreenRect Rect() const;    // the whole screen
};

}  // namespace engine
