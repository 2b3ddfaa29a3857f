// The CLOSED sign that drops into the café when the opening hours are over. The level manager
// activates its object at closing; on its first active frame the sign fixes its resting point,
// then falls straight to it, clacks ("ClosedSign"), puffs its two smoke clouds, wobbles
// ("Landed"), hangs swinging gently from then on ("Swinging") and starts one bounce on its own
// position tween. It reports DONE in the frame the bounce starts, which is one
// of the level manager's conditions for ending the day.
#pragma once

#include <cstdint>

#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cafe {

class LerpPos;

// Where the closing sign is in its drop; the level manager waits for DONE.
enum class SignState : int32_t { FALLING = 0, BOUNCING = 1, DONE = 2 };

class ClosedSign : public engine::Component {
 public:
  // scene data
  float xDestination = 60;                      // world x of the resting point
  float yDestination = 66;                      // world y of the resting point
  float speed = 30;                             // falling speed, world units a second
  engine::Ref<engine::Animator> animatorLeft;   // smoke puff, trigger "Smoke"
  engine::Ref<engine::Animator> animatorRight;  // smoke puff, trigger "Smoke"
  engine::Ref<engine::Animator> animator;       // the sign's own: trigger "Landed", bool "Swinging"

  // the drop
  engine::Vector2 target;                // the resting point, fixed on the first frame
  engine::Ref<LerpPos> lerping;          // the sign's own position tween, for the bounce
  SignState state = SignState::FALLING;  // read by the level manager

  // lifecycle
  void Start() override;
  void Update() override;

 private:
  bool CanFall() const;  // a speed that brings it down; any other drops it at once
};

}  // namespace cafe
