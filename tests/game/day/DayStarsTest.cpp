// The day's stars by how far the money earned rose above the goal: a table of days on and around
// each step, and sums too large for 32 bits.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/day/DayStars.h"

namespace cafe {
namespace {

TEST(DayStars, ByHowFarAboveTheGoal) {
  struct Case {
    int32_t goal, earned;
    int stars;
  };
  const Case cases[] = {
      {50, 0, 0},
      {50, 49, 0},  // lost: none, however close
      {50, 50, 1},
      {50, 62, 1},  // the goal reached, not yet a quarter more
      {100, 124, 1},
      {100, 125, 2},  // a quarter more: exactly on the step earns it
      {50, 63, 2},
      {100, 149, 2},  // 63 is 126 %
      {100, 150, 3},
      {50, 75, 3},                        // half as much again
      {80, 400, 3},                       // no fourth star
      {2'000'000'000, 2'100'000'000, 1},  // sums beyond 32 bits stay whole
      {1'500'000'000, 2'147'483'647, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayStars(c.earned, c.goal), c.stars) << "goal " << c.goal << ", earned " << c.earned;
  }
}

}  // namespace
}  // namespace cafe
