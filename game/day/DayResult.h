// How a café day went, handed from the café to the end-of-day screen: the goal and the money the
// level manager carries over when the day is over, and the customers' counts the café's
// GameScreen tallies while the room empties. It outlives the café scene (LevelManager::dayResult),
// the one value besides the stored settings that does.
#pragma once

#include <cstdint>

namespace cafe {

struct DayResult {
  int32_t expenses = 0;         // today's goal
  int32_t score = 0;            // money earned today, copied when the day is over
  int32_t customersServed = 0;  // ate and paid
  int32_t customersMad = 0;     // ran out of patience
  int32_t customersLeft = 0;    // walked out, served or not
  bool tallied = false;         // a café has reported its customers in this run
};

}  // namespace cafe
