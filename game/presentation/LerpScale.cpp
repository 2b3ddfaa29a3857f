#include "game/presentation/LerpScale.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/presentation/Carrier.h"
#include "game/presentation/TwoLegTween.h"

namespace cafe {

void LerpScale::Start() {
  SetScales(transform->localScale.XY());
}

void LerpScale::Update() {
  if (transform->Parent() && transform->Root()->gameObject->GetComponent<Carrier>()) Resize();
  switch (lerpState) {
    case LerpStateScale::NONE:
      break;
    case LerpStateScale::GROW:
      LerpByScale(startScale, endScale);
      break;
    case LerpStateScale::SHRINK:
      LerpByScale(endScale, startScale);
      break;
  }
}

void LerpScale::SetScales(engine::Vector2 newStart) {
  startScale = newStart;
  endScale = Swollen(newStart);
}

void LerpScale::LerpByScale(engine::Vector2 a, engine::Vector2 b) {
  const TweenFrame frame = StepTwoLegTween(a, b, startScale, endScale, lerpDuration, elapsedTime);
  // NOTE: the depth scale is left as it is: a flat scene has no depth to swell, and a depth
  // scale of 0 would flatten the depth of every child.
  transform->localScale = {frame.value.x, frame.value.y, transform->localScale.z};
  if (frame.reached == TweenFrame::Reached::PEAK) lerpState = LerpStateScale::SHRINK;
  if (frame.reached == TweenFrame::Reached::REST) lerpState = LerpStateScale::NONE;
}

void LerpScale::Resize() {
  // A carried dish pulses around the size that cancels the waiter's own scale. A waiter
  // squashed flat has no such size: the dish keeps its rest scale.
  const float carrierScale = std::abs(transform->Root()->localScale.y);
  if (carrierScale == 0) return;
  SetScales({1 / carrierScale, 1 / carrierScale});
}

engine::Vector2 LerpScale::Swollen(engine::Vector2 rest) const {
  // Away from zero on each axis, so a mirrored object (negative x) swells instead of narrowing.
  auto away = [this](float axis) { return axis < 0 ? axis - changeBy : axis + changeBy; };
  return {away(rest.x), away(rest.y)};
}

}  // namespace cafe
