#include "game/service/OrderManager.h"

namespace cafe {

void OrderManager::Awake() {
  if (!RegisterInstance()) return;
}
void OrderManager::Start() {}
void OrderManager::CreateThoughtBubbleFoodItem(Customer*) {}
void OrderManager::RemoveAtIndex(int) {}
int OrderManager::FindNextAvailablePosition() const {
  return -1;
}
bool OrderManager::IsOnMenu(int dishId) const {
  return dishId >= 0 && dishId < static_cast<int>(Menu.size());
}
engine::Routine OrderManager::FoodCreationLoop() {
  co_return;
}
engine::Routine OrderManager::ServeFood(int, int, float) {
  co_return;
}
engine::Vector3 OrderManager::SlotPosition(int) const {
  return {};
}
void OrderManager::SetFoodFlying(bool) {}

}  // namespace cafe
