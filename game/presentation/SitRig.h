// Sitting down and standing up: while the bool `sittingBool` is true the object slides by
// `seatedOffset` (local units; down and back onto the chair), taking `seconds` to sit and as long
// to stand. A cat sits on "Sitting".
#pragma once

#include <string>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/presentation/RigParts.h"

namespace cafe {

class SitRig : public engine::AnimationRig {
 public:
  struct Settings {
    std::string sittingBool = "Sitting";
    engine::Vector3 seatedOffset{0, -1.5f, 0};
    float seconds = 0.15f;
  };

  SitRig(engine::GameObject* target, Settings settings);
  void Animate(engine::Animator& animator, float deltaSeconds) override;
  float Seated() const { return seated_; }  // 0 standing .. 1 sitting

 private:
  Settings settings_;
  RigOffset offset_;
  float seated_ = 0;
};

}  // namespace cafe
