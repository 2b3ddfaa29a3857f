// The tap dispatcher's action codes. The codes are floats in quarter steps (2.25 serves a table,
// 2.75 picks up a dish); inside, each is a whole number of quarters, so the ranking and the
// dispatch compare codes exactly instead of comparing floats with ==. A float that is not within
// a hair of one of the codes is no action.
#pragma once

#include <cmath>

namespace cafe {

// a higher code wins
enum class ActionCode : int {
  NO_ACTION = 0,     // 0
  TRASH = 4,         // 1: throw a carried dish away at the bin
  WALK = 8,          // 2: walk the waiter to the tapped point
  SERVE_TABLE = 9,   // 2.25: collect a table's money, or serve there
  MONEY = 10,        // 2.5: go to a money pickup and collect its table
  FOOD = 11,         // 2.75: pick up a dish from the counter
  SEAT = 12,         // 3: seat the first waiting group at a free table
  CUSTOMER = 16,     // 4: go to the table of a waving or waiting customer
};

constexpr float CodeValue(ActionCode code) { return static_cast<float>(code) / 4; }

// The code a float stands for: the nearest quarter, if the float is that close to it and it is one
// of the codes; NO_ACTION otherwise.
inline ActionCode CodeOf(float value) {
  if (!(std::fabs(value) <= CodeValue(ActionCode::CUSTOMER))) return ActionCode::NO_ACTION;  // NaN too
  const float quarters = value * 4;
  const float nearest = std::round(quarters);
  if (std::fabs(quarters - nearest) > 0.01f) return ActionCode::NO_ACTION;
  switch (static_cast<int>(nearest)) {
    case static_cast<int>(ActionCode::TRASH):
    case static_cast<int>(ActionCode::WALK):
    case static_cast<int>(ActionCode::SERVE_TABLE):
    case static_cast<int>(ActionCode::MONEY):
    case static_cast<int>(ActionCode::FOOD):
    case static_cast<int>(ActionCode::SEAT):
    case static_cast<int>(ActionCode::CUSTOMER):
      return static_cast<ActionCode>(static_cast<int>(nearest));
    default:
      return ActionCode::NO_ACTION;
  }
}

}  // namespace cafe
