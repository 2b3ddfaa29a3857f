#include "game/service/Player.h"

namespace cafe {

void Player::Awake() {
  if (!RegisterInstance()) return;
}
void Player::Start() {}
void Player::Update() {}
void Player::OnDestroy() {}
void Player::Move() {}
void Player::Move(engine::GameObject*) {}
void Player::SetSkate(int playerSkate) {
  skate = playerSkate;
}
bool Player::IncreaseHolding() {
  return false;
}
void Player::DecreaseHolding() {}
std::vector<engine::GameObject*> Player::ReturnItem() const {
  return {};
}
engine::GameObject* Player::ReturnItem(bool) const {
  return gameObject;
}
int Player::GetHoldingOrderID(int) const {
  return -1;
}

}  // namespace cafe
