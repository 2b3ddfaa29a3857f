#include "game/customers/CustomerSpawner.h"

namespace cafe {

void CustomerSpawner::Awake() {
  if (!RegisterInstance()) return;
}
void CustomerSpawner::Start() {}
void CustomerSpawner::DequeueCustomerGroup(Table*) {}
void CustomerSpawner::DequeueCustomerGroup() {}
void CustomerSpawner::RemoveCustomerGroup(CustomerGroup*) {}
int32_t CustomerSpawner::CustomerQueueCount() const {
  return customerGroupQueue.Count();
}
engine::Vector3 CustomerSpawner::SpawnPosition() const {
  return {};
}
engine::Routine CustomerSpawner::CustomerCreationLoop() {
  co_return;
}
engine::Routine CustomerSpawner::Timer(float) {
  co_return;
}
CustomerGroup* CustomerSpawner::CreateCustomerGroup(int32_t, bool) {
  return nullptr;
}
void CustomerSpawner::RingBell() {}
int32_t CustomerSpawner::QueuePosition(const CustomerGroup*) const {
  return -1;
}
void CustomerSpawner::AssignQueuePositions() {}
void CustomerSpawner::UpdateQueuePositions() {}
engine::Routine CustomerSpawner::MoveToAssignedPositions() {
  co_return;
}
void CustomerSpawner::RemoveAtIndex(int32_t) {}
void CustomerSpawner::DropGoneGroups() {}
engine::Routine CustomerSpawner::DelayDequeueCustomerGroup(engine::Ref<CustomerGroup>, engine::Ref<Table>) {
  co_return;
}
void CustomerSpawner::SendAway(CustomerGroup*) {}

}  // namespace cafe
