/*
 * Turns a frame count, a game duration or real elapsed time into Step calls on the world.
 */
#include "engine/core/FrameDriver.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

void FixedStepDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_.Step(step_);
}

void FixedStepDriver::RunFor(double gameSeconds) {
  // Rounds to the nearest frame: 0.99 s at 1/60 s is 59.4, so 59.
  const int frames = static_cast<int>(gameSeconds / step_ + 0.5);
  Step(frames);
}

double VariableStepDriver::Step() {
  const auto now = Clock::now();
  const double elapsed = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  const double step = std::clamp(elapsed, 0.0, kMaxStep);
  world_.Step(step);
  return step;
}

}  // namespace engine
