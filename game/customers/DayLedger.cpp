#include "game/customers/DayLedger.h"

#include <algorithm>

#include "game/customers/Customer.h"
#include "game/service/FoodItem.h"

namespace cafe {
namespace {

// Removes the first entry that refers to `target`, and with it every entry whose object has gone.
template <class T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, const T* target) {
  const auto found = std::find_if(list.begin(), list.end(), [target](const engine::Ref<T>& entry) {
    return target && entry.Get() == target;
  });
  if (found != list.end()) list.erase(found);
  std::erase_if(list, [](const engine::Ref<T>& entry) { return !entry; });
}

}  // namespace

void DayLedger::AddCustomer(Customer* customer) {
  customersList.emplace_back(customer);
}

void DayLedger::RemoveCustomer(Customer* customer) {
  RemoveFirst(customersList, customer);
}

void DayLedger::AddFoodItem(FoodItem* foodItem) {
  foodItemList.emplace_back(foodItem);
}

void DayLedger::RemoveFoodItem(FoodItem* foodItem) {
  RemoveFirst(foodItemList, foodItem);
}

}  // namespace cafe
