// The rise-and-return tween (the closing sign's bounce): set `lerpState` to `UP` and the object
// moves from its rest position by (`changeByX`, `changeByY`) over `lerpDuration` seconds of game
// time, comes back over as long, then rests (`NONE`). Positions are local. A duration of 0 or
// less ends each leg at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/presentation/LerpStates.h"

namespace cafe {

class LerpPos : public engine::Component {
 public:
  // the tween
  LerpStatePos lerpState = LerpStatePos::NONE;  // current leg
  engine::Vector2 startPos;                     // rest position (local x, y)
  engine::Vector2 endPos;                       // raised position
  float lerpDuration = 1;                       // seconds per leg
  float elapsedTime = 0;                        // seconds spent in the current leg
  float changeByX = 0;                          // horizontal distance of the raise
  float changeByY = 10;                         // vertical distance of the raise

  // lifecycle
  void Start() override;   // the rest position is the object's position on its first frame
  void Update() override;  // one step of the current leg

  // operations
  void SetLerpState(LerpStatePos state) { lerpState = state; }
  LerpStatePos GetLerpState() const { return lerpState; }
  void SetPositions(engine::Vector2 newStart);           // rest position and the raise above it
  void LerpByPos(engine::Vector2 a, engine::Vector2 b);  // one frame of a leg from a to b
};

}  // namespace cafe
