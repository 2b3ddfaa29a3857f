// What the animation rigs share. A rig is an engine::AnimationRig: each frame the animator hands
// it its parameters and the frame's seconds, and the rig moves, turns, scales or swaps the
// picture of the object it drives. Rigs combine: several on one animator (AddRig gathers them
// on the animator's RigList, animated in the order added), or several animators on one object. So that two
// rigs on one transform add up instead of overwriting each other (a bob while sitting, a pop
// during a wave), a rig moves its transform through a RigOffset, which applies only the change
// of the rig's own offset since the last frame; whatever else sets the transform keeps its say.
// A RigCue tells a one-off rig (a pop, a shake) when to start: a trigger, or a bool turning true;
// rigs that hear the same trigger all start, and the trigger is cleared once heard.
// With the player's reduced-motion setting (Accessibility) nothing shakes, bobs, rocks or pops,
// and sits end at once; cues are still heard, so turning it off mid-way is seamless.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cafe {

// When a one-off rig starts.
class RigCue {
 public:
  static RigCue Trigger(std::string name) { return RigCue(std::move(name), false); }
  static RigCue BoolTurnsTrue(std::string name) { return RigCue(std::move(name), true); }
  bool Heard(engine::Animator& animator);  // true once per SetTrigger (or per false-to-true turn)
  const std::string& Name() const { return name_; }

 private:
  RigCue(std::string name, bool isBool) : name_(std::move(name)), isBool_(isBool) {}
  std::string name_;
  bool isBool_;
  int triggersHeard_ = 0;  // the animator's count for the trigger when last heard
  bool wasTrue_ = false;
};

// The clock of a one-off rig: starts (or starts over) when its cue is heard, then runs for
// `seconds` of the animator's time.
class RigPulse {
 public:
  RigPulse(RigCue cue, float seconds) : cue_(std::move(cue)), seconds_(seconds), elapsed_(seconds) {}
  float Advance(engine::Animator& animator, float deltaSeconds);  // progress 0..1, or -1 when still
  bool Running() const { return elapsed_ < seconds_; }

 private:
  RigCue cue_;
  float seconds_;
  float elapsed_;  // seconds since the cue; `seconds_` or more when still
};

// A rig's own share of a transform: an offset of the local position, a turn about z in degrees
// and a scale factor, applied as changes on top of what the transform already holds.
class RigOffset {
 public:
  explicit RigOffset(engine::GameObject* target) : target_(target) {}
  void Apply(engine::Vector3 position, float degrees, float scale);  // scale above 0
  void MoveTo(engine::Vector3 position) { Apply(position, degrees_, scale_); }
  void TurnTo(float degrees) { Apply(position_, degrees, scale_); }
  void ScaleTo(float scale) { Apply(position_, degrees_, scale); }
  engine::GameObject* Target() const { return target_.Get(); }
  engine::Vector3 Position() const { return position_; }
  float Degrees() const { return degrees_; }
  float Scale() const { return scale_; }

 private:
  engine::Ref<engine::GameObject> target_;
  engine::Vector3 position_;
  float degrees_ = 0;
  float scale_ = 1;
};

// A share 0..1 moved toward `target` (0 or 1) by a whole share in `seconds`; no time: at once.
float StepToward(float share, float target, float seconds, float deltaSeconds);

// Several rigs on one animator, animated in the order they were added.
class RigList : public engine::AnimationRig {
 public:
  template <class R>
  R* Add(std::unique_ptr<R> rig) {
    R* raw = rig.get();
    rigs_.push_back(std::move(rig));
    return raw;
  }
  void Animate(engine::Animator& animator, float deltaSeconds) override;
  size_t Count() const { return rigs_.size(); }

 private:
  std::vector<std::unique_ptr<engine::AnimationRig>> rigs_;
};

// Gives the animator one more rig, on its RigList (made with the first). Returns the rig, owned
// by the animator, for setting it up; null, with one log line, when the animator's rig was set
// directly (SetRig), since that rig cannot be moved onto a list.
engine::AnimationRig* AddRig(engine::Animator& animator, std::unique_ptr<engine::AnimationRig> rig);
template <class R, class... Args>
R* AddRig(engine::Animator& animator, Args&&... args) {
  return static_cast<R*>(AddRig(animator, std::make_unique<R>(std::forward<Args>(args)...)));
}

}  // namespace cafe
