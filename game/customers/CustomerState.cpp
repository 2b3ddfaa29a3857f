/*
 * Turns a customer state into its printable name through a table indexed by the state's number.
 */
#include "game/customers/CustomerState.h"

#include <array>
#include <cstddef>

namespace cafe {

const char* CustomerStateName(CustomerState state) {
  // The order must follow the enumerator values: ORDERED is 7 and so reads entry 7.
  static constexpr std::array<const char*, 13> kNames = {
      "QUEUEENTER", "QUEUEWAITING",   "QUEUEWALKING", "SEATED", "WAVINGREADING", "WAVINGSTART", "WAVING",
      "ORDERED",    "ORDEREDWAITING", "EATINGSTART",  "EATING", "EATINGFINISH",  "LEAVING"};
  const auto index = static_cast<int32_t>(state);
  if (index < 0 || index >= static_cast<int32_t>(kNames.size())) return "UNKNOWN";
  return kNames[static_cast<std::size_t>(index)];
}

}  // namespace cafe
