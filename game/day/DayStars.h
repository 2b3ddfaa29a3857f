// The stars a café day earns on the end screen, by how far the money earned rose above the goal:
// none for a lost day, one for reaching the goal, two for a quarter more than it and three for
// half as much again. Stars only mark how well a day went: they are never money, and nothing
// that books a day reads them.
#pragma once

#include <cstdint>

namespace cafe {

// 0 to 3 (KeptStars::kMost) for a day that earned `earned` against the goal `goal`.
int DayStars(int32_t earned, int32_t goal);

}  // namespace cafe
