// The stars a café's days have earned at their best, on the café's card in the shop's list: a
// star beside the card's picture and the café's total under it (SaveSlot::StarsOfCafe), read from
// the slot when the shop opens. A café with no stars yet shows neither.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiText.h"

namespace cafe {

class CafeStars : public engine::Component {
 public:
  // scene data
  int cafe = 0;                           // counted from 0
  engine::Ref<engine::UiText> countText;  // the total, beside the badge's star

  // lifecycle
  void Start() override;  // writes the total, or hides the badge while it is 0
};

}  // namespace cafe
