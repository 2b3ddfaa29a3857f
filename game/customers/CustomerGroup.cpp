#include "game/customers/CustomerGroup.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/service/Table.h"

namespace cafe {

void CustomerGroup::Awake() {
  Count = 0;
  const CustomerSpawner* spawner = CustomerSpawner::Instance.Get();
  position = spawner ? spawner->SpawnPosition() : engine::Vector3{};
  customerList.emplace();
}

void CustomerGroup::AssignCustomer(Customer* customer) {
  if (!customerList) {
    engine::Log::Write("AssignCustomer failed!");
    return;
  }
  customerList->push_back(customer);
  Count += 1;
}

const std::vector<engine::Ref<Customer>>& CustomerGroup::CustomerList() const {
  static const std::vector<engine::Ref<Customer>> kNone;
  return customerList ? *customerList : kNone;
}

void CustomerGroup::MoveCustomers() {
  if (moveCustomers) StopRoutine(moveCustomers);
  moveCustomers = StartRoutine(DelayMoveCustomers());
}

void CustomerGroup::AssignTable(Table* table) {
  if (assignTable) StopRoutine(assignTable);
  assignTable = StartRoutine(DelayAssignTable(table));
}

engine::Routine CustomerGroup::DelayMoveCustomers() {
  if (Count <= 0) co_return;
  // The angle step: 6.28 (not quite a full turn) shared among the members, plus a little.
  const auto theta = static_cast<float>(6.28 / Count + 0.19625);
  for (int32_t i = 0; i < Count; ++i) {
    const std::vector<engine::Ref<Customer>>& members = CustomerList();
    Customer* member =
        static_cast<size_t>(i) < members.size() ? members[static_cast<size_t>(i)].Get() : nullptr;
    // A member that has left the line (or is gone) stops the arrangement for the later ones too.
    if (!member || member->state != CustomerState::QUEUEWAITING) co_return;
    const float angle = theta * static_cast<float>(i);
    member->Move({position.x + kCircleRadius * std::cos(angle), position.y + kCircleRadius * std::sin(angle),
                  position.z});
    co_await engine::WaitForSeconds{kMoveInterval};
  }
}

engine::Routine CustomerGroup::DelayAssignTable(engine::Ref<Table> table) {
  for (size_t i = 0; i < CustomerList().size(); ++i) {
    Customer* member = CustomerList()[i].Get();
    Table* seatTable = table.Get();
    if (!seatTable) co_return;
    if (!member) continue;  // a member already gone gets nothing and costs no wait
    member->AssignTable(seatTable);
    co_await engine::WaitForSeconds{kSeatingInterval};
  }
}

}  // namespace cafe
