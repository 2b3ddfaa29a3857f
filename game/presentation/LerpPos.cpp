#include "game/presentation/LerpPos.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/progression/Accessibility.h"

namespace cafe {

void LerpPos::Start() {
  SetPositions(transform->localPosition.XY());
}

void LerpPos::Update() {
  switch (lerpState) {
    case LerpStatePos::NONE:
      break;
    case LerpStatePos::UP:
      LerpByPos(startPos, endPos);
      break;
    case LerpStatePos::DOWN:
      LerpByPos(endPos, startPos);
      break;
  }
}

void LerpPos::SetPositions(engine::Vector2 newStart) {
  startPos = newStart;
  endPos = newStart + engine::Vector2{changeByX, changeByY};
}

void LerpPos::LerpByPos(engine::Vector2 a, engine::Vector2 b) {
  if (Accessibility::ReducedMotion()) {
    // The bounce is over as soon as it starts: back at rest, as after its two legs.
    transform->localPosition = {startPos.x, startPos.y, 0};
    lerpState = LerpStatePos::NONE;
    elapsedTime = 0;
    return;
  }
  elapsedTime += engine::Time::deltaTime;
  // A leg of no length is over at once (and never divides by zero).
  const float t = lerpDuration > 0 ? engine::Clamp01(elapsedTime / lerpDuration) : 1;
  const engine::Vector2 position = t >= 1 ? b : a + (b - a) * t;
  transform->localPosition = {position.x, position.y, 0};
  if (position == endPos) {
    lerpState = LerpStatePos::DOWN;
    elapsedTime = 0;
  } else if (position == startPos) {
    lerpState = LerpStatePos::NONE;
    elapsedTime = 0;
  }
}

}  // namespace cafe
