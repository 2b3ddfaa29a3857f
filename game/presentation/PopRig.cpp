#include "game/presentation/PopRig.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "game/saves/Accessibility.h"

namespace cafe {

PopRig::PopRig(engine::GameObject* target, RigCue cue, Settings settings)
    : settings_(settings), pulse_(std::move(cue), settings.seconds), offset_(target) {}

void PopRig::Animate(engine::Animator& animator, float deltaSeconds) {
  const float t = pulse_.Advance(animator, deltaSeconds);
  // Reduced motion: the pop is over as soon as it is cued.
  const float scale = t < 0 || Accessibility::ReducedMotion()
                          ? 1
                          : 1 + settings_.grow * std::sin(std::numbers::pi_v<float> * t);
  offset_.ScaleTo(scale);
}

}  // namespace cafe
