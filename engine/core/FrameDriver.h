// Drives a world's frames. The fixed-step driver (tests, the bot, headless runs) steps a constant
// length, by default 1/60 s, so every run with the same seed is the same. The variable-step
// driver (play) steps the real time since the last frame, clamped to 1/20 s so a stall never
// makes a mover jump through a wall.
#pragma once

#include <chrono>

namespace engine {

class World;

class FixedStepDriver {
 public:
  explicit FixedStepDriver(World& world, double step = 1.0 / 60.0) : world_(world), step_(step) {}
  void Step(int frames = 1);        // run this many frames
  void RunFor(double gameSeconds);  // run frames until this much unscaled time has passed
  double StepSeconds() const { return step_; }

 private:
  World& world_;
  double step_;
};

class VariableStepDriver {
 public:
  static constexpr double kMaxStep = 1.0 / 20.0;
  explicit VariableStepDriver(World& world) : world_(world), last_(Clock::now()) {}
  double Step();  // one frame of the real elapsed time; returns it

 private:
  using Clock = std::chrono::steady_clock;
  World& world_;
  Clock::time_point last_;
};

}  // namespace engine
