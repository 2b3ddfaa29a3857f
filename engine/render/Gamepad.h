// Game controllers through SDL's game controller API, played as the keyboard is: the pad and
// the left stick are the arrow keys, A is Return, B, Back and Start are Esc (the pause menu,
// or back a page). So a controller moves the menus' focus (UiFocus), presses the focused button
// and pauses the day with no code of its own in the game. Controllers plugged in while the game
// runs are opened as they come. Windowed play only: a headless run opens none, so no pad on
// the desk disturbs a scripted run (but events pushed into SDL's queue are still read, as tests
// do).
#pragma once

#include "engine/render/Input.h"

union SDL_Event;

namespace engine {

class Gamepad {
 public:
  static constexpr int kStickPress = 16384;   // the stick counts as an arrow beyond half-way
  static constexpr int kStickRelease = 9830;  // and lets go of it under 30 %

  static void Open();   // the controller subsystem and every controller already plugged in
  static void Close();  // every controller, and the subsystem if Open started it
  // One event from the window's pump; true when it was a controller's.
  static bool Handle(const SDL_Event& event);
  static Key KeyOfButton(int sdlButton);  // UNKNOWN for buttons the game does not use
};

}  // namespace engine
