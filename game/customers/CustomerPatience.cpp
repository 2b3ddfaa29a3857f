#include "game/customers/Customer.h"

namespace cafe {

void Customer::PatienceUpgrade(float increase) {
  queuePatience += increase;
  wavePatience += increase;
  orderPatience += increase;
}
void Customer::AddRating(float, float) {}
int32_t Customer::CalculateTip() const {
  return 1;
}
void Customer::TakeOrder() {}
void Customer::GiveFood() {}
void Customer::WrongOrder(int32_t) {}
void Customer::Pay(int32_t) {}
void Customer::ShowAngryLook() {}
void Customer::SetRigSprite(const engine::SpriteRef&) {}
engine::Routine Customer::PatienceTimer(float) {
  co_return;
}
engine::Routine Customer::WrongOrderTimer() {
  co_return;
}
engine::Routine Customer::Leave() {
  co_return;
}

}  // namespace cafe
