#include "game/presentation/RigParts.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace cafe {

bool RigCue::Heard(engine::Animator& animator) {
  if (isBool_) {
    const bool now = animator.GetBool(name_);
    const bool turned = now && !wasTrue_;
    wasTrue_ = now;
    return turned;
  }
  // Counted rather than consumed, so that every rig listening to one trigger hears it.
  const int count = animator.TriggerCount(name_);
  if (count == triggersHeard_) return false;
  triggersHeard_ = count;
  animator.ResetTrigger(name_);
  return true;
}

float RigPulse::Advance(engine::Animator& animator, float deltaSeconds) {
  if (cue_.Heard(animator)) {
    elapsed_ = 0;
  } else if (deltaSeconds > 0) {
    elapsed_ += deltaSeconds;
  }
  return Running() ? elapsed_ / seconds_ : -1.f;
}

void RigOffset::Apply(engine::Vector3 position, float degrees, float scale) {
  engine::GameObject* object = target_.Get();
  if (!object || !(scale > 0)) return;  // a vanished target, or a scale that cannot be undone
  engine::Transform& t = object->transform;
  t.localPosition += position - position_;
  if (degrees != degrees_) {
    t.localRotation =
        (t.localRotation * engine::Quaternion::AngleAxis(degrees - degrees_, {0, 0, 1})).Normalized();
  }
  if (scale != scale_) t.localScale = t.localScale * (scale / scale_);
  position_ = position;
  degrees_ = degrees;
  scale_ = scale;
}

float StepToward(float share, float target, float seconds, float deltaSeconds) {
  if (!(seconds > 0)) return target;
  const float step = std::max(0.f, deltaSeconds) / seconds;
  return share < target ? std::min(target, share + step) : std::max(target, share - step);
}

void RigList::Animate(engine::Animator& animator, float deltaSeconds) {
  for (const auto& rig : rigs_) rig->Animate(animator, deltaSeconds);
}

engine::AnimationRig* AddRig(engine::Animator& animator, std::unique_ptr<engine::AnimationRig> rig) {
  engine::AnimationRig* current = animator.Rig();
  if (!current) {
    auto list = std::make_unique<RigList>();
    engine::AnimationRig* raw = list->Add(std::move(rig));
    animator.SetRig(std::move(list));
    return raw;
  }
  if (auto* list = dynamic_cast<RigList*>(current)) return list->Add(std::move(rig));
  // The animator owns a rig that was set on it directly and cannot hand it over for a list.
  engine::Log::Write("AddRig: " + animator.gameObject->name +
                     "'s animator already has a rig of its own; the new rig is not added");
  return nullptr;
}

}  // namespace cafe
