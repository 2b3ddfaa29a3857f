// Game time. The world advances it once per frame: frame time scaled by the time scale (0 stops
// every scaled wait, countdown and movement; the pause screen uses it), unscaled time, and the
// frame count. Kept in double so that a 1-second wait at a fixed step of 1/60 s ends in exactly
// the 60th frame.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  static inline float deltaTime = 0;          // this frame's scaled seconds
  static inline float unscaledDeltaTime = 0;  // this frame's real (or fixed-step) seconds
  static inline double time = 0;              // scaled seconds since the world began
  static inline double unscaledTime = 0;      // unscaled seconds since the world began
  static inline float timeScale = 1;          // 0 freezes game time, 2 runs it twice as fast
  static inline int64_t frameCount = 0;       // frames begun

  static void Reset();                          // back to the start, scale 1
  static void Advance(double unscaledSeconds);  // begin a frame of this length
};

}  // namespace engine
