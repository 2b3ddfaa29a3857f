/*
 * Keeps the scaled and unscaled clocks, both fed by one step per frame.
 */
#include "engine/core/Time.h"

namespace engine {
namespace {
double preciseTime = 0;  // the double sum behind Time::time, free of float rounding
}

void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0;
  time = unscaledTime = preciseTime = 0;
  timeScale = 1;
  frameCount = 0;
}

void Time::Advance(double unscaledSeconds) {
  // A negative scale counts as 0. At scale 0.5, a 0.02 s frame adds 0.01 s.
  const double scaled = unscaledSeconds * (timeScale > 0 ? timeScale : 0);
  unscaledDeltaTime = static_cast<float>(unscaledSeconds);
  deltaTime = static_cast<float>(scaled);
  preciseTime += scaled;
  time = preciseTime;
  unscaledTime += unscaledSeconds;
  ++frameCount;
}

}  // namespace engine
