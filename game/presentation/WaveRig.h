// A wave: while the bool `wavingBool` is true the object rocks about z, `degrees` to each side,
// `wavesPerSecond` times a second, starting from upright; when it turns false the object comes
// back upright within `settleSeconds`. A cat's thought bubble rocks while the cat waves for the
// waiter ("Ready"), the closing sign swings as it hangs ("Swinging").
#pragma once

#include <string>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "game/presentation/RigParts.h"

namespace cafe {

class WaveRig : public engine::AnimationRig {
 public:
  struct Settings {
    std::string wavingBool = "Waving";
    float degrees = 12;
    float wavesPerSecond = 2;
    float settleSeconds = 0.15f;
  };

  WaveRig(engine::GameObject* target, Settings settings);
  void Animate(engine::Animator& animator, float deltaSeconds) override;
  float Degrees() const { return offset_.Degrees(); }  // the lean now

 private:
  Settings settings_;
  RigOffset offset_;
  float phase_ = 0;  // the share of the current wave done
};

}  // namespace cafe
