// The glittering coin that carries collected money to the money counter: it rises 15 units from
// where the money lay, then curves over to the counter (child 1 of child 1 of the object named
// "Canvas"), speeding up as it goes, and removes itself and its mover on arrival. The score
// keeper credits the amount once the copy is gone. Without a counter to fly to the coin only
// rises (one log line), so the money still counts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace cafe {

class Unit;

class MoneyGlitter : public engine::Component {
 public:
  static constexpr float kRise = 15;           // units straight up before the curve
  static constexpr float kStartSpeed = 20;     // units per second at the start
  static constexpr float kMaximumSpeed = 500;  // the speed stops doubling here
  static constexpr float kTurn = 5;            // the mover's turn distance and turn speed

  // the flight
  engine::Ref<Unit> unit;                        // the mover that carries the coin
  engine::Ref<engine::GameObject> unitObject;    // the mover's own object
  engine::Ref<engine::GameObject> targetObject;  // the money counter

  // lifecycle
  void Awake() override;  // makes the mover, finds the counter, starts the flight

  // the flight routine
  engine::Routine MoveMoney();

 private:
  engine::Vector3 TargetPosition() const;  // the counter in world units, taken at the start
  void RemoveSelf();                       // the mover and the coin
};

}  // namespace cafe
