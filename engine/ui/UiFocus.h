// Keyboard and controller play of the screen UI: one button or slider has the focus, the arrow
// keys (a controller's pad, through Input) move it to the nearest one that way, Tab (Shift+Tab)
// to the next (the one before) in reading order, round and round, Return or Space presses a
// focused button, Left and Right step a focused slider. Only what a tap could reach
// takes the focus: a button or slider that is shown, enabled and interactable, and is on top at
// its own middle (so nothing under a pause shade or behind a panel is ever chosen). The first
// key only puts the focus on the first control, so a stray key never presses anything: the
// page's main button where it marks one (`Button::focusFirst`), else the topmost, leftmost. While
// keys are in use, a focus that went with its page (a key opened another page, a page came over
// it, its scene was left) moves at once to the new page's first control; a key in that frame
// only shows it there. A ring with round corners, like
// the buttons', is drawn round the focus while keys are in use; a pointer press hides it. Run by
// UiSystem.
// A game may add spots of its own beside the widgets (`spotSource`: things in its world a tap
// could reach, each with its place on the screen and what pressing it does); they take the focus
// the same way, by position, and only where no UI lies over them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class UiElement;

// A place outside the UI that can take the focus: `id` names it from frame to frame (0 is none).
struct FocusSpot {
  uint64_t id = 0;
  ScreenRect rect;              // where the ring goes, in screen pixels
  std::function<void()> press;  // what Return does on it
};

class UiFocus {
 public:
  static inline std::function<std::vector<FocusSpot>()> spotSource;  // the game's spots, or empty

  static constexpr float kSliderStep = 10;  // a slider's value per Left or Right

  static void ProcessKeys();             // once a frame, after the pointer's turn
  static void Draw(Renderer& renderer);  // the ring, over everything
  static UiElement* Focused();           // null when nothing (or a spot) has the focus
  static uint64_t FocusedSpot();         // the spot with the focus, 0 when none
  static bool RingShown();
  static std::vector<UiElement*> Focusable();  // what may take the focus now, in draw order
  static void Reset();
};

}  // namespace engine
