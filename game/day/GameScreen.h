// Placed in each café scene, the end-of-day screen's companion there. On its first frame it swaps
// the title tune ("MenuMusic") for the café's own ("BackgroundMusic"). Every frame it copies the
// level manager's customer counts into the day's result (LevelManager::dayResult), which outlives
// the café scene, so the end screen can say how the day went (and says nothing of customers when
// no café reported any).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cafe {

class AudioManager;

class GameScreen : public engine::Component {
 public:
  engine::Ref<AudioManager> audioManager;  // taken on the first frame

  // lifecycle
  void Start() override;
  void Update() override;  // the tally, copied until the café scene goes
};

}  // namespace cafe
