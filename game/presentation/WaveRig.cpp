#include "game/presentation/WaveRig.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "game/saves/Accessibility.h"

namespace cafe {

WaveRig::WaveRig(engine::GameObject* target, Settings settings)
    : settings_(std::move(settings)), offset_(target) {}

void WaveRig::Animate(engine::Animator& animator, float deltaSeconds) {
  const float dt = deltaSeconds > 0 ? deltaSeconds : 0;
  float degrees;
  if (Accessibility::ReducedMotion()) {
    // Upright and still: a waving cat still shows its raised paw (CatLook), the sign its face.
    phase_ = 0;
    degrees = 0;
  } else if (animator.GetBool(settings_.wavingBool)) {
    phase_ += settings_.wavesPerSecond * dt;
    phase_ -= std::floor(phase_);
    degrees = settings_.degrees * std::sin(2 * std::numbers::pi_v<float> * phase_);
  } else {
    // Back upright from wherever the wave stood, at the pace of a full lean in settleSeconds.
    phase_ = 0;
    const float lean = Degrees();
    const float step =
        settings_.settleSeconds > 0 ? settings_.degrees / settings_.settleSeconds * dt : std::abs(lean);
    degrees = std::abs(lean) <= step ? 0 : lean - std::copysign(step, lean);
  }
  offset_.TurnTo(degrees);
}

}  // namespace cafe
