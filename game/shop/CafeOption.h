// One café that can be bought on the shop's café list: its padlock, its price, its buy button
// and, on the same object, the café's own button that opens its upgrade page once it is bought.
// Besides the price it says on itself whether the savings cover it ("$200 more to go"), or,
// while an earlier café is still for sale, that that one comes first, so a player reads it at a
// glance without trying the button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UiText.h"

namespace cafe {

class CafeOption : public engine::Component {
 public:
  // scene data
  engine::Ref<engine::GameObject> buyButton;   // hidden until the café is affordable and next in line
  engine::Ref<engine::GameObject> lockSprite;  // the padlock, shown while the café is locked
  engine::Ref<engine::UiText> priceText;       // "$" and the price
  int price = 0;
  engine::Ref<engine::UiText> shortfallText;  // optional: how much more the savings need
  engine::Ref<engine::GameObject> openHint;   // optional: "tap to open", shown once bought
  engine::Ref<engine::GameObject> waitHint;   // optional: "Buy Café 2 first", while an earlier one is for sale

  // lifecycle
  void Awake() override;  // writes the price

  // looks
  void UnlockCafe();  // bought: no padlock, price or buy button; its own button opens its page (and says so)
  void CanBuy();      // shows the buy button
  void CannotBuy();   // hides the buy button
  void ShowShortfall(int shortfall);  // "$N more to go" while above 0, nothing otherwise
  void ShowWaiting(bool waiting);     // the line saying an earlier café comes first, or not
};

}  // namespace cafe
