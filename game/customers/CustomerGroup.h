// A party of one or two customers that arrive together, wait together in the line and are seated
// together. The spawner makes the group object ("CustomerGroup", hidden from listings) with its
// members, writes the group's place in the line into `position`, asks it to arrange its members
// around that place, and, when the player seats it, to hand the table to its members half a
// second apart. The spawner removes the group object.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace cafe {

class Customer;
class Table;

class CustomerGroup : public engine::Component {
 public:
  static constexpr float kCircleRadius = 5;        // members stand this far from the group's place
  static constexpr float kMoveInterval = 1;        // seconds between members setting off to their places
  static constexpr float kSeatingInterval = 0.5f;  // seconds between members getting the table

  // lifecycle
  void Awake() override;  // empty list, the spawn point as its place

  // members
  void AssignCustomer(Customer* customer);  // appends a member; logs when the list is missing
  const std::vector<engine::Ref<Customer>>& CustomerList() const;  // in member order

  // the two staggered walks (each restarts its own routine)
  void MoveCustomers();            // arrange the waiting members around `position`
  void AssignTable(Table* table);  // hand the table to the members in turn

  int32_t Count = 0;         // members added
  engine::Vector3 position;  // the group's place: spawn point, then its line place
  std::optional<std::vector<engine::Ref<Customer>>> customerList;  // made when the group is created
  engine::RoutineHandle moveCustomers;                             // the running arrangement
  engine::RoutineHandle assignTable;                               // the running hand-over

 private:
  engine::Routine DelayMoveCustomers();
  engine::Routine DelayAssignTable(engine::Ref<Table> table);
};

}  // namespace cafe
