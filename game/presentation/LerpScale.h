// The swell-and-shrink tap feedback of dishes, tables, money, the bin, customers and the money
// counter: set `lerpState` to `GROW` and the object swells by `changeBy` over `lerpDuration`
// seconds of game time, then shrinks back over as long, then rests (`NONE`). A dish the waiter
// carries pulses around the size that cancels the waiter's own scale. Each axis swells away from
// zero, so a mirrored (negative x) object grows instead of narrowing. A duration of 0 or less
// ends each leg at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/presentation/LerpStates.h"

namespace cafe {

class LerpScale : public engine::Component {
 public:
  // the tween
  LerpStateScale lerpState = LerpStateScale::NONE;  // current leg
  engine::Vector2 startScale;                       // rest scale (local x, y)
  engine::Vector2 endScale;                         // swollen scale
  float lerpDuration = 1;                           // seconds per leg
  float elapsedTime = 0;                            // seconds spent in the current leg
  float changeBy = 0.5f;                            // scale added at the peak, away from zero

  // lifecycle
  void Start() override;   // the rest scale is the object's scale on its first frame
  void Update() override;  // one step of the current leg

  // operations
  void SetLerpState(LerpStateScale state) { lerpState = state; }
  LerpStateScale GetLerpState() const { return lerpState; }
  void SetScales(engine::Vector2 newStart);                // rest scale and the peak above it
  void LerpByScale(engine::Vector2 a, engine::Vector2 b);  // one frame of a leg from a to b
  void Resize();  // rest scale that cancels the carrying waiter's scale

 private:
  engine::Vector2 Swollen(engine::Vector2 rest) const;  // rest + changeBy on each axis, away from 0
};

}  // namespace cafe
