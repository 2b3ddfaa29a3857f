// One furniture set or pair of skates on the shop's upgrade page: the item's picture, its
// padlock, price and buy button while locked, its equip button once bought and a glow while
// equipped. Besides the price it shows what the item changes in play (patience, speed) and how
// much more the savings need, or, while the one before it is not bought yet, that that one comes
// first (a row is bought in order), so a player reads the offer at a glance.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiText.h"

namespace cafe {

class UpgradeOption : public engine::Component {
 public:
  // scene data
  engine::Ref<engine::GameObject> buyButton;
  engine::Ref<engine::GameObject> lockSprite;   // the padlock
  engine::Ref<engine::UiText> priceText;        // "$" and the price
  engine::Ref<engine::GameObject> equipButton;  // on bought items that are not equipped
  engine::Ref<engine::GameObject> equipGlow;    // on the equipped item
  engine::Ref<engine::GameObject> item;         // the item's picture (a UiImage)
  int price = 0;
  bool equipped = false;
  engine::Ref<engine::UiText> effectText;     // optional: what the item changes ("+5 s patience")
  engine::Ref<engine::UiText> shortfallText;  // optional: how much more the savings need
  engine::Ref<engine::GameObject> orderHint;  // optional: "buy the one before it first"

  // ownership
  void UnlockItem();  // bought: no padlock, price or buy button; the equip button; full colour
  void LockItem();    // the padlock, nothing else; the picture greyed
  void EquipItem();
  void UnEquipItem();

  // the offer
  void CanBuy();     // shows the buy button
  void CannotBuy();  // hides the buy button
  void ShowPrice();
  void SetPrice(int value);           // a price of 0 keeps the text the page was made with
  void ShowShortfall(int shortfall);  // "$N more to go" (on two lines) while above 0, nothing otherwise
  void ShowWaiting(bool waiting);     // the line saying the one before comes first, or not
  void SetEffect(const std::string& text);

  // the picture
  void ChangeSprite(const engine::SpriteRef& sprite);
};

}  // namespace cafe
