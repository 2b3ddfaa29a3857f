#include "engine/core/Random.h"

#include <algorithm>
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
  // NOTE: in 64 bits, since a span wider than INT_MAX does not fit an int.
  return static_cast<int>(minInclusive + static_cast<int64_t>((draw * span) >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // NOTE: min + (max - min) * 1 rounds past max for some pairs; in double and clamped, both ends
  // are reachable and nothing lies outside them.
  const double low = std::min(minInclusive, maxInclusive);
  const double high = std::max(minInclusive, maxInclusive);
  const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * Value();
  return static_cast<float>(std::clamp(value, low, high));
}

float Random::Value() {
  const uint64_t draw = Generator()() >> 40;  // 24 bits, exact in a float
  return static_cast<float>(draw) / static_cast<float>((1u << 24) - 1);
}

}  // namespace engine
