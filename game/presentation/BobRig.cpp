/*
 * Works out a hop height each frame from the animator's parameters and writes it to offset_, which
 * also holds the current height that the settling branch reads back.
 */
#include "game/presentation/BobRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/saves/Accessibility.h"

namespace cafe {

BobRig::BobRig(engine::GameObject* target, Settings settings)
    : settings_(std::move(settings)), offset_(target) {}

void BobRig::Animate(engine::Animator& animator, float deltaSeconds) {
  const float dt = std::max(0.f, deltaSeconds);
  const bool movingBool = settings_.movingBool.empty() || animator.GetBool(settings_.movingBool);
  const float speed = settings_.speedFloat.empty() ? 1.f : animator.GetFloat(settings_.speedFloat);
  float height;
  if (Accessibility::ReducedMotion()) {
    phase_ = 0;  // on the ground: no hops at all
    height = 0;
  } else if (movingBool && speed > 0) {
    phase_ += settings_.hopsPerSecond * speed * dt;
    // Keeping only the fraction holds the phase in 0 to 1: 0.9 plus a step of 0.3 becomes 0.2. The
    // sine then peaks at phase 0.5.
    phase_ -= std::floor(phase_);  // one hop is one turn of the phase
    height = settings_.height * std::abs(std::sin(std::numbers::pi_v<float> * phase_));
  } else {
    phase_ = 0;
    // The fall has a constant rate: height 0.6 over 0.1 seconds drops 0.3 in a 0.05 second frame.
    // With settleSeconds at 0 the whole height goes at once, which also avoids dividing by zero.
    const float fall =
        settings_.settleSeconds > 0 ? settings_.height / settings_.settleSeconds * dt : Height();
    height = std::max(0.f, Height() - fall);
  }
  offset_.MoveTo({0, height, 0});
}

}  // namespace cafe
