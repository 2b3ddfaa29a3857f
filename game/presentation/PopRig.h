// A pop on a cue: the object swells to 1 + `grow` times its size and back, in `seconds`, each
// time the cue is heard (a trigger, or a bool turning true); a cue during a pop starts it over.
// The bell pops on "RingBell", a tapped cat on "Tapped".
#pragma once

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "game/presentation/RigParts.h"

namespace cafe {

class PopRig : public engine::AnimationRig {
 public:
  struct Settings {
    float grow = 0.2f;
    float seconds = 0.25f;
  };

  PopRig(engine::GameObject* target, RigCue cue, Settings settings);
  void Animate(engine::Animator& animator, float deltaSeconds) override;
  bool Popping() const { return pulse_.Running(); }
  float Scale() const { return offset_.Scale(); }  // the factor applied now

 private:
  Settings settings_;
  RigPulse pulse_;
  RigOffset offset_;
};

}  // namespace cafe
