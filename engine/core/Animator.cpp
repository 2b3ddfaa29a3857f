/*
 * Keeps animation parameters in maps by name and passes this animator to its rig on each update; a
 * name that was never set reads as false or zero.
 */
#include "engine/core/Animator.h"

#include "engine/core/Time.h"

namespace engine {

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

void Animator::SetTrigger(const std::string& name) {
  triggers_[name] = true;
  ++triggerCounts_[name];
}

bool Animator::ConsumeTrigger(const std::string& name) {
  // Tests and clears in one step; two sets before a consume give one true.
  return triggers_.erase(name) > 0;
}

int Animator::TriggerCount(const std::string& name) const {
  auto it = triggerCounts_.find(name);
  return it == triggerCounts_.end() ? 0 : it->second;
}

void Animator::Update() {
  if (rig_) rig_->Animate(*this, useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

}  // namespace engine
