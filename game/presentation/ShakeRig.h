// A shake on a cue: the object swings about z by up to `degrees`, `swings` times to each side,
// dying away over `seconds`, each time the cue is heard (a trigger, or a bool turning true); a
// cue during a shake starts it over. The entrance bell rings on "RingBell", the closing sign
// wobbles as it lands.
#pragma once

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "game/presentation/RigParts.h"

namespace cafe {

class ShakeRig : public engine::AnimationRig {
 public:
  struct Settings {
    float degrees = 15;
    float swings = 3;
    float seconds = 0.6f;
  };

  ShakeRig(engine::GameObject* target, RigCue cue, Settings settings);
  void Animate(engine::Animator& animator, float deltaSeconds) override;
  bool Shaking() const { return pulse_.Running(); }
  float Degrees() const { return offset_.Degrees(); }  // the swing now

 private:
  Settings settings_;
  RigPulse pulse_;
  RigOffset offset_;
};

}  // namespace cafe
