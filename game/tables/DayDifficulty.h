// One row of a café's difficulty table: one day's pace and goal. The level manager picks the row
// of the café's difficulty level and hands the pace to the customer spawner and the goal to the
// score keeper. Read by ReadCSV::ReadDifficulty (game/tables/ReadCSV.h).
#pragma once

#include <cstdint>

namespace cafe {

struct DayDifficulty {
  float groupProbability = 0;  // percent: chance that an arrival is a pair instead of a single cat
  float spawnRate = 0;         // seconds between two arrivals
  int32_t expenseAmount = 0;   // the day's money goal

  bool operator==(const DayDifficulty&) const = default;
};

}  // namespace cafe
