/*
 * Turns an animator bool into a slide: the seated share steps toward 0 or 1 and scales the offset.
 */
#include "game/presentation/SitRig.h"

#include <utility>

#include "game/saves/Accessibility.h"

namespace cafe {

SitRig::SitRig(engine::GameObject* target, Settings settings)
    : settings_(std::move(settings)), offset_(target) {}

void SitRig::Animate(engine::Animator& animator, float deltaSeconds) {
  const float target = animator.GetBool(settings_.sittingBool) ? 1.f : 0.f;
  // Reduced motion: seated or standing at once.
  seated_ = StepToward(seated_, target, Accessibility::ReducedMotion() ? 0 : settings_.seconds, deltaSeconds);
  // At a share of 0.5 the default offset gives y = -0.75.
  offset_.MoveTo(settings_.seatedOffset * seated_);
}

}  // namespace cafe
