// The animation component: bool, float and trigger parameters by name (game code sets them,
// tests read them) and an optional rig, the per-look procedural animation that reads them every
// frame (bob while moving, sit, wave, eat, shake on a trigger, fade on "Start"). Parameters with
// no animation attached are still stored. A trigger stays set until the rig consumes it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

class Animator;

// A procedural animation driven by an animator's parameters.
class AnimationRig {
 public:
  virtual ~AnimationRig() = default;
  virtual void Animate(Animator& animator, float deltaSeconds) = 0;
};

class Animator : public Component {
 public:
  // parameters
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
  bool ConsumeTrigger(const std::string& name);     // true once per SetTrigger
  int TriggerCount(const std::string& name) const;  // times set since creation, for tests

  // the rig
  void SetRig(std::unique_ptr<AnimationRig> rig) { rig_ = std::move(rig); }
  AnimationRig* Rig() const { return rig_.get(); }
  bool useUnscaledTime = false;  // menus animate while the game is paused
  void Update() override;

 private:
  std::unordered_map<std::string, bool> bools_;
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, bool> triggers_;
  std::unordered_map<std::string, int> triggerCounts_;
  std::unique_ptr<AnimationRig> rig_;
};

}  // namespace engine
