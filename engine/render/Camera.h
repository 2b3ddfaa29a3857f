// The orthographic camera: where the view is (its object's position), how much of the world it
// shows (`orthographicSize`, half the view's height in world units) and the conversions between
// world points and screen points. The screen is the renderer's output in pixels, origin at the
// top left, x right, y down (as SDL and the pointer report it); world units are the café's own,
// y up. The screen size is shared by every camera and set by the window (or a test).
// `Camera::Main()` is the first enabled camera on an active object, preferring one tagged
// "MainCamera".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

class Camera : public Component {
 public:
  // view
  float orthographicSize = 50;                   // half the view's height in world units
  Color backgroundColor = Color::Hex(0x3a2f2b);  // what the screen shows where nothing is drawn

  // conversions (z is kept from the input for world points, 0 for screen points)
  Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
  Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
  float Aspect() const;         // screen width / height
  float PixelsPerUnit() const;  // screen pixels per world unit

  // The program's guarantee that at least this many world units fit across on every screen shape
  // (the café is 180 wide): on a screen too narrow for it the view grows taller. 0 turns it off
  // (the default, and what the tests see), so the view is exactly 2 x orthographicSize tall.
  static inline float minimumViewWidth = 0;

  // the screen, shared by every camera
  static void SetScreenSize(int widthPixels, int heightPixels);
  static int ScreenWidth();
  static int ScreenHeight();
  // Screen pixels per window point (2 on a high-DPI screen); the window sets it, 1 headless.
  static inline float pixelsPerPoint = 1;
  static float ScreenHeightPoints() { return static_cast<float>(ScreenHeight()) / pixelsPerPoint; }

  // finding
  static Camera* Main();  // null when no camera is live
};

}  // namespace engine
