#include "game/bot/PersonModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cafe {
namespace {

constexpr float kReferenceWidth = 1280;  // the screen the pixel figures are given for
constexpr float kTargetPixels = 44;      // W in Fitts' law: the smallest button of the reference screen
constexpr float kReachPixels = kReferenceWidth / 3;  // D: a typical reach across the screen
constexpr double kPracticeExponent = 0.25;           // alpha in the power law of practice

// splitmix64: small, fast and the same everywhere.
uint64_t Next(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

PersonModel::PersonModel(float skill, uint64_t seed)
    : start_(std::isfinite(skill) ? std::clamp(skill, 0.0f, 1.0f) : 0.5f), skill_(start_), state_(seed) {}

float PersonModel::PractisedSkill(float skill, int day) {
  const double left = 1.0 - skill;  // what there is still to learn
  return static_cast<float>(1.0 - left * std::pow(std::max(day, 1), -kPracticeExponent));
}

double PersonModel::Uniform() {
  return static_cast<double>(Next(state_) >> 11) * (1.0 / 9007199254740992.0);
}

double PersonModel::Normal() {
  // Box–Muller, one of the pair.
  const double u = std::max(Uniform(), 1e-12), v = Uniform();
  return std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * v);
}

double PersonModel::MeanReactionSeconds() const {
  return Mix(0.55f, 0.17f) + Mix(0.45f, 0.08f);  // the normal part's mean plus the tail's
}

double PersonModel::ReactionSeconds() {
  const double normal = Mix(0.55f, 0.17f) + Mix(0.12f, 0.03f) * Normal();
  const double tail = -Mix(0.45f, 0.08f) * std::log(std::max(Uniform(), 1e-12));
  return std::max(0.12, normal + tail);  // nobody reacts faster than the eye and hand allow
}

double PersonModel::TapGapSeconds() {
  const double bits = std::log2(kReachPixels / kTargetPixels + 1);
  const double fitts = Mix(0.20f, 0.08f) + Mix(0.15f, 0.06f) * bits;
  return fitts * (0.85 + 0.3 * Uniform());
}

engine::Vector2 PersonModel::Landing(engine::Vector2 aim, float screenWidth) {
  const float scale = screenWidth / kReferenceWidth;
  const float spread = Mix(13.5f, 6.3f) * scale;
  engine::Vector2 at{aim.x + spread * static_cast<float>(Normal()), aim.y + spread * static_cast<float>(Normal())};
  if (Uniform() < Mix(0.05f, 0.005f)) {
    // A slip: beside the target, three to four spreads away.
    const double angle = 2 * std::numbers::pi * Uniform();
    const float away = spread * static_cast<float>(3 + Uniform());
    at.x += away * static_cast<float>(std::cos(angle));
    at.y += away * static_cast<float>(std::sin(angle));
  }
  return at;
}

bool PersonModel::PicksTheWrongDish() {
  return Uniform() < Mix(0.08f, 0.0f);
}

bool PersonModel::OverlooksCoins() {
  return Uniform() < Mix(0.10f, 0.0f);
}

}  // namespace cafe
