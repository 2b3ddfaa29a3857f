#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 generator(20261223);
  return generator;
}
}  // namespace

void Random::InitState(uint64_t seed) {
  Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift keeps the draw portable (std distributions differ between libraries).
  const uint64_t draw = Generator()() >> 32;
  return minInclusive + static_cast<int>((draw * span) >> 32);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
  const uint64_t draw = Generator()() >> 40;  // 24 bits, exact in a float
  return static_cast<float>(draw) / static_cast<float>((1u << 24) - 1);
}

}  // namespace engine
