#include "game/customers/Customer.h"

namespace cafe {

void Customer::Awake() {}
void Customer::Start() {}
void Customer::Update() {}
void Customer::OnDestroy() {}
void Customer::SetState(CustomerState _state) {
  state = _state;
  ChangeAnimation();
}
void Customer::ChangeAnimation() {}
void Customer::CustomerFeeback() {}
void Customer::SetPosition(engine::Vector3) {}
void Customer::Move(engine::Vector3) {}
void Customer::AssignCustomerGroup(CustomerGroup*) {}
void Customer::SetGroupedCustomer(Customer* customer) {
  groupedCustomer = customer;
}
void Customer::AssignTable(Table*) {}
void Customer::StartTimer(bool, float) {}
void Customer::StopTimer() {}
engine::Routine Customer::Timer(float) {
  co_return;
}

}  // namespace cafe
