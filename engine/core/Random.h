// The one seedable random generator of the game. Same seed, same run: the bot, tests and headless
// runs rely on it. Integers come from a half-open range, floats from a closed one.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);                  // restart the sequence
  static int Range(int minInclusive, int maxExclusive);  // min when the range is empty
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // in [0, 1]
};

}  // namespace engine
