#include "game/presentation/PopRig.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace cafe {

PopRig::PopRig(engine::GameObject* target, RigCue cue, Settings settings)
    : settings_(settings), pulse_(std::move(cue), settings.seconds), offset_(target) {}

void PopRig::Animate(engine::Animator& animator, float deltaSeconds) {
  const float t = pulse_.Advance(animator, deltaSeconds);
  const float scale = t < 0 ? 1 : 1 + settings_.grow * std::sin(std::numbers::pi_v<float> * t);
  offset_.ScaleTo(scale);
}

}  // namespace cafe
