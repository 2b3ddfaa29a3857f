// The autoplay player: plays a café day by taps only, through the same input path as the pointer,
// as a person would. It looks at what the screen shows (where the cats, dishes, money and tables
// are, and what each cat's bubble says) and taps at a human pace: one tap after each reaction time.
// Its priorities, highest first: collect money lying on a table; hand a carried dish to the cat
// waiting for it; pick up a dish someone waits for; take a waving cat's order; seat the front
// group at a free table; throw away a dish nobody wants when both hands are full.
// `skill` 0 is a first-time player (slow reactions), 1 an expert. Depends on engine/core,
// engine/render (Camera, Input) and the café's components.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace cafe {

class Bot : public engine::Component {
 public:
  float skill = 0.5f;  // 0 first-time player .. 1 expert
  void Update() override;
  int TapsMade() const { return taps_; }

  // The next tap the bot would make now, in world units (tests read it).
  std::optional<engine::Vector2> ChooseTap() const;
  float ReactionSeconds() const;  // between two taps

 private:
  void Tap(engine::Vector2 world);
  double nextTapAt_ = 0;
  int taps_ = 0;
};

}  // namespace cafe
