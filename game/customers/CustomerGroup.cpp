#include "game/customers/CustomerGroup.h"

namespace cafe {

void CustomerGroup::Awake() {}
void CustomerGroup::AssignCustomer(Customer*) {}
const std::vector<engine::Ref<Customer>>& CustomerGroup::CustomerList() const {
  static const std::vector<engine::Ref<Customer>> kNone;
  return customerList ? *customerList : kNone;
}
void CustomerGroup::MoveCustomers() {}
void CustomerGroup::AssignTable(Table*) {}
engine::Routine CustomerGroup::DelayMoveCustomers() {
  co_return;
}
engine::Routine CustomerGroup::DelayAssignTable(engine::Ref<Table>) {
  co_return;
}

}  // namespace cafe
