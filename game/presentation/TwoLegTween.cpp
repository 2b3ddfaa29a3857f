#include "game/presentation/TwoLegTween.h"

#include "engine/core/Time.h"
#include "game/saves/Accessibility.h"

namespace cafe {

TweenFrame StepTwoLegTween(engine::Vector2 from, engine::Vector2 to, engine::Vector2 rest, engine::Vector2 peak,
                           float duration, float& elapsed) {
  if (Accessibility::ReducedMotion()) {
    // Over as soon as it starts: back at rest, as after its two legs.
    elapsed = 0;
    return {rest, TweenFrame::Reached::REST};
  }
  elapsed += engine::Time::deltaTime;
  // A leg of no length is over at once (and never divides by zero).
  const float t = duration > 0 ? engine::Clamp01(elapsed / duration) : 1;
  const engine::Vector2 value = t >= 1 ? to : from + (to - from) * t;
  TweenFrame::Reached reached = TweenFrame::Reached::NEITHER;
  if (value == peak) {
    reached = TweenFrame::Reached::PEAK;
  } else if (value == rest) {
    reached = TweenFrame::Reached::REST;
  }
  if (reached != TweenFrame::Reached::NEITHER) elapsed = 0;
  return {value, reached};
}

}  // namespace cafe
