#include "game/customers/Customer.h"

namespace cafe {

void Customer::QueueEnter() {}
void Customer::QueueWaiting() {}
void Customer::QueueWalking() {}
void Customer::Seated() {}
void Customer::WavingReading() {}
void Customer::WavingStart() {}
void Customer::Ordered() {}
void Customer::OrderedWaiting() {}
void Customer::EatingStart() {}
void Customer::Eating() {}
void Customer::EatingFinish() {}
void Customer::Leaving() {}
void Customer::MoveThroughDoor() {}
void Customer::CalculateChairIndex() {}
void Customer::HideChildrenButRig() {}
bool Customer::PartnerDone() const {
  return true;
}
void Customer::EmitState() const {}

}  // namespace cafe
