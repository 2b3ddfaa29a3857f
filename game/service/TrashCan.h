// The bin where the waiter throws away a carried dish nobody wants: tap the bin, the waiter walks
// there, and on arrival one carried dish (the one in the first hand, if any) is discarded. One per
// café scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace cafe {

class AudioManager;
class LerpScale;

class TrashCan : public engine::Component {
 public:
  static constexpr float kReach = 100;  // squared distance within which the waiter discards

  engine::Ref<engine::GameObject> player;  // the waiter's object, taken on the first frame
  engine::Ref<AudioManager> audioManager;  // taken on the first frame
  bool selected = false;                   // the waiter has been sent to the bin
  engine::Ref<LerpScale> lerping;          // the bin's own scale tween, for tap feedback

  // lifecycle
  void Start() override;
  void Update() override;  // discards one dish when the selected waiter is within reach

  // the tap
  void Select() { selected = true; }
  void Deselect() { selected = false; }
  void FeedbackAnim();  // swells once and clicks
};

}  // namespace cafe
