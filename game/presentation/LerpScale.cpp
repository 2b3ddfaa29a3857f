#include "game/presentation/LerpScale.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/progression/Accessibility.h"
#include "game/presentation/Carrier.h"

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
  if (Accessibility::ReducedMotion()) {
    // The swell is over as soon as it starts: back at rest, as after its two legs.
    transform->localScale = {startScale.x, startScale.y, transform->localScale.z};
    lerpState = LerpStateScale::NONE;
    elapsedTime = 0;
    return;
  }
  elapsedTime += engine::Time::deltaTime;
  // A leg of no length is over at once (and never divides by zero).
  const float t = lerpDuration > 0 ? engine::Clamp01(elapsedTime / lerpDuration) : 1;
  const engine::Vector2 scale = t >= 1 ? b : a + (b - a) * t;
  // NOTE: the depth scale is left as it is: a flat scene has no depth to swell, and a depth
  // scale of 0 would flatten the depth of every child.
  transform->localScale = {scale.x, scale.y, transform->localScale.z};
  if (scale == endScale) {
    lerpState = LerpStateScale::SHRINK;
    elapsedTime = 0;
  } else if (scale == startScale) {
    lerpState = LerpStateScale::NONE;
    elapsedTime = 0;
  }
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
