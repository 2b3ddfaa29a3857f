// Runs the screen UI each frame: the pointer's presses, drags and clicks on buttons and sliders
// (right after the input is read, before the game's per-frame calls, so a click is handled in
// the frame it happens), drawing every canvas over the world, and the "is the pointer over the
// UI?" answer the tap guard asks (for the mouse and for the first finger), and the keyboard's and
// controller's focus (UiFocus). Elements are ordered
// as drawn: canvases by draw order then creation, each canvas's tree parent first, children in
// index order; the last drawn is on top and takes the pointer. Inactive pages take no part.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class UiElement;
class UiCanvas;

class UiSystem {
 public:
  static void Install(Renderer* renderer);  // the pointer-over-UI answer; UI drawn by `renderer`
  static void ProcessInput();               // once a frame, after Input::BeginFrame and events
  static void Draw(Renderer& renderer);     // every active canvas, back to front

  static std::vector<UiElement*> ElementsInDrawOrder();
  static UiElement* ElementAt(Vector2 screen);  // the topmost element taking the pointer, or null
  static bool IsOverUi(Vector2 screen) { return ElementAt(screen) != nullptr; }
  static void Reset();  // forget a press in progress (tests, scene changes)
};

}  // namespace engine
