// The one frame step under both small tweens (LerpPos, LerpScale): a leg runs from one value to
// the other over `duration` seconds of game time; reaching the peak ends the outward leg, reaching
// rest ends the return leg, and either restarts the leg's clock. With the player's reduced-motion
// setting the tween is at rest as soon as it steps. A duration of 0 or less ends a leg at once.
#pragma once

#include "engine/core/Math.h"

namespace cafe {

struct TweenFrame {
  enum class Reached { NEITHER, PEAK, REST };
  engine::Vector2 value;  // where this frame leaves the tween
  Reached reached;        // which end of the tween that is, if either
};

// One frame of the leg from `from` to `to` of a tween between `rest` and `peak`; `elapsed` is the
// leg's clock, advanced here and restarted when an end is reached.
TweenFrame StepTwoLegTween(engine::Vector2 from, engine::Vector2 to, engine::Vector2 rest, engine::Vector2 peak,
                           float duration, float& elapsed);

}  // namespace cafe
