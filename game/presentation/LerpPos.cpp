/*
 * Slides the object between a rest and a raised point: each frame Update passes the current leg's
 * two ends to LerpByPos, which writes the position and moves lerpState on when a leg ends.
 */
#include "game/presentation/LerpPos.h"

#include "engine/core/Transform.h"
#include "game/presentation/TwoLegTween.h"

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
  const TweenFrame frame = StepTwoLegTween(a, b, startPos, endPos, lerpDuration, elapsedTime);
  // Depth is written as 0, so a local z set elsewhere is lost while a leg runs.
  transform->localPosition = {frame.value.x, frame.value.y, 0};
  if (frame.reached == TweenFrame::Reached::PEAK) lerpState = LerpStatePos::DOWN;
  if (frame.reached == TweenFrame::Reached::REST) lerpState = LerpStatePos::NONE;
}

}  // namespace cafe
