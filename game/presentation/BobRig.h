// A hop while moving: the object rises and lands `hopsPerSecond` times a second by up to
// `height` world units while it moves, and settles back to the ground within `settleSeconds`
// when it stops. Moving is the bool `movingBool` being true and the float `speedFloat` being
// above 0; either name left empty is not asked. The speed also scales the hop rate, so the
// waiter's "Speed" of 1 hops at the set rate and 0 stands still. A cat uses "Moving", the waiter
// "Speed", an eating cat's chewing "Eating".
#pragma once

#include <string>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "game/presentation/RigParts.h"

namespace cafe {

class BobRig : public engine::AnimationRig {
 public:
  struct Settings {
    std::string movingBool = "Moving";
    std::string speedFloat{};  // empty: moving is the bool alone, at speed 1
    float height = 0.6f;
    float hopsPerSecond = 3;
    float settleSeconds = 0.1f;
  };

  BobRig(engine::GameObject* target, Settings settings);
  void Animate(engine::Animator& animator, float deltaSeconds) override;
  float Height() const { return offset_.Position().y; }  // the hop now, world units

 private:
  Settings settings_;
  RigOffset offset_;
  float phase_ = 0;  // hops done since the move began
};

}  // namespace cafe
