#include "game/service/FoodItem.h"

namespace cafe {

void FoodItem::Awake() {
  Selectable = true;
}
void FoodItem::Start() {}
void FoodItem::Update() {}
bool FoodItem::SelectedInRange() const {
  return false;
}
void FoodItem::FeedbackAnim() {}
engine::Routine FoodItem::SteamEffect() {
  co_return;
}

}  // namespace cafe
