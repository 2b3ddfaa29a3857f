// What the café's customers and service keep of the day they are part of: the opening time left,
// the tutorial flag, the three counts of how customers fared, and the registers of the customers and
// dishes in the room. The level manager (game/day) is the scene's ledger and registers itself as
// `Instance`; customers, the spawner, the kitchen and dishes read and write the day through it
// without reaching up to the day's controller. Absent in a scene without a café day (tests, the
// developer scenes): then nobody counts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cafe {

class Customer;
class FoodItem;

class DayLedger : public engine::Component {
 public:
  static inline engine::Ref<DayLedger> Instance;  // the scene's level manager, or absent

  float timeOpen = 120;              // opening time left, seconds; the café's one clock
  bool playStarterCustomer = false;  // day 1: the tutorial's single customer
  int32_t customersLeft = 0;         // walked out today
  int32_t customersServed = 0;       // ate and paid today
  int32_t customersMad = 0;          // ran out of patience today

  // registries (absent entries are customers and dishes that have gone)
  std::vector<engine::Ref<Customer>> customersList;
  std::vector<engine::Ref<FoodItem>> foodItemList;

  void AddCustomer(Customer* customer);
  void RemoveCustomer(Customer* customer);  // the first occurrence; none: no effect
  void AddFoodItem(FoodItem* foodItem);
  void RemoveFoodItem(FoodItem* foodItem);
};

}  // namespace cafe
