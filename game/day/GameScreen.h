// Placed in each café scene, the end-of-day screen's companion there. On its first frame it swaps
// the title tune ("MenuMusic") for the café's own ("BackgroundMusic"). Every frame it copies the
// level manager's customer counts into its class-level tally, which outlives the café scene as
// the level manager's `expenses` and `score` do, so the end screen can say how the day went
// (and says nothing of customers when no café reported any).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cafe {

class AudioManager;

class GameScreen : public engine::Component {
 public:
  engine::Ref<AudioManager> audioManager;  // taken on the first frame

  // the day's customers, kept for the end-of-day scene
  static inline int32_t customersServed = 0;  // ate and paid
  static inline int32_t customersMad = 0;     // ran out of patience
  static inline int32_t customersLeft = 0;    // walked out, served or not
  static inline bool tallied = false;         // a café has reported its customers in this run

  // lifecycle
  void Start() override;
  void Update() override;  // the tally, copied until the café scene goes
};

}  // namespace cafe
