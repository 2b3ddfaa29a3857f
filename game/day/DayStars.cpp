#include "game/day/DayStars.h"

namespace cafe {

int DayStars(int32_t earned, int32_t goal) {
  if (earned < goal) return 0;  // a lost day
  // Whole numbers, so a day exactly on a step gets it: 4 * earned >= 5 * goal is earned >= 125 %.
  const int64_t e = earned, g = goal;
  if (2 * e >= 3 * g) return 3;
  if (4 * e >= 5 * g) return 2;
  return 1;
}

}  // namespace cafe
