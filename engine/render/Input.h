// The pointer and the keys as the game reads them in a frame. Mouse and touch reach the game by
// one path: the first finger down acts as the primary (left) mouse button at the finger's place;
// SDL's synthetic mouse events from touch are ignored, so a tap never counts twice. Positions
// are screen pixels, origin top left, y down (Camera converts them to the world). "Down" and
// "Up" hold for the one frame in which the change happened. The window's event pump feeds the
// state; tests and the bot inject taps through the same path.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class Key { UNKNOWN, ESCAPE, RETURN, SPACE, BACKSPACE, TAB, LEFT, RIGHT, UP, DOWN, F11, SHIFT, COUNT };  // SHIFT: either

class Input {
 public:
  static constexpr int kButtons = 3;  // 0 primary (left or first finger), 1 right, 2 middle

  // reading, during a frame
  static bool GetMouseButtonDown(int button);  // went down in this frame
  static bool GetMouseButton(int button);      // is held
  static bool GetMouseButtonUp(int button);    // went up in this frame
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  static inline Vector3 mousePosition;    // the pointer (mouse or first finger), z 0
  static int TouchCount();                // fingers on the screen
  static Vector2 PrimaryTouchPosition();  // the first finger; the last place it was when none

  // feeding: the event pump calls these as events arrive
  static void BeginFrame();  // ends the last frame's Down/Up; applies due injections
  static void PressButton(int button, Vector2 screen);
  static void ReleaseButton(int button, Vector2 screen);
  static void MovePointer(Vector2 screen);
  static void FingerDown(int64_t finger, Vector2 screen);
  static void FingerMove(int64_t finger, Vector2 screen);
  static void FingerUp(int64_t finger, Vector2 screen);
  static void PressKey(Key key);
  static void ReleaseKey(Key key);

  // injecting (tests, the bot): events that arrive with the next frames' input
  static void InjectTap(Vector2 screen, int button = 0);    // down next frame, up the frame after
  static void InjectPress(Vector2 screen, int button = 0);  // down next frame
  static void InjectRelease(Vector2 screen, int button = 0);
  static void Reset();  // nothing held, nothing queued
};

}  // namespace engine
