#include "game/presentation/ShakeRig.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "game/saves/Accessibility.h"

namespace cafe {

ShakeRig::ShakeRig(engine::GameObject* target, RigCue cue, Settings settings)
    : settings_(settings), pulse_(std::move(cue), settings.seconds), offset_(target) {}

void ShakeRig::Animate(engine::Animator& animator, float deltaSeconds) {
  const float t = pulse_.Advance(animator, deltaSeconds);
  // Reduced motion: the cue is still heard (and cleared), but nothing shakes.
  const float degrees =
      t < 0 || Accessibility::ReducedMotion()
          ? 0
          : settings_.degrees * (1 - t) * std::sin(2 * std::numbers::pi_v<float> * settings_.swings * t);
  offset_.TurnTo(degrees);
}

}  // namespace cafe
