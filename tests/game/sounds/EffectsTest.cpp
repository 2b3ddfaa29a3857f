// Every effect the game names: it exists, it is audible, it does not clip, and it has the shape
// its name promises (a bell that rings on, a meow that rises then falls, a clock that loops).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/sounds/SoundLibrary.h"
#include "tests/game/sounds/ClipChecks.h"

namespace cafe {
namespace {

using test::Peak;
using test::Rms;

engine::AudioClip Made(const std::string& name) {
  // A fresh library each time would rebuild; one per test program is enough for effects.
  static SoundLibrary library([](const std::string&, const std::atomic<bool>&) {
    return engine::AudioClip{};  // no music needed here
  });
  const engine::ClipRef clip = library.Get(name);
  return clip ? *clip : engine::AudioClip{};
}

struct EffectCase {
  const char* name;
  float minSeconds, maxSeconds;
};

class EveryEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EveryEffect, IsAudibleDoesNotClipAndHasAFittingLength) {
  const EffectCase c = GetParam();
  const engine::AudioClip clip = Made(c.name);
  ASSERT_FALSE(clip.samples.empty()) << c.name;
  EXPECT_EQ(clip.name, c.name);
  EXPECT_EQ(clip.samples.size() % 2, 0u);
  EXPECT_GE(clip.Seconds(), c.minSeconds) << c.name;
  EXPECT_LE(clip.Seconds(), c.maxSeconds) << c.name;
  const float peak = Peak(clip);
  EXPECT_LT(peak, 0.95f) << c.name << " peaks above about -0.5 dBFS";
  EXPECT_GT(peak, 0.25f) << c.name << " is far quieter than the others";
  EXPECT_GT(Rms(clip), 0.01f) << c.name << " is nearly silent";
  for (float s : clip.samples) ASSERT_TRUE(std::isfinite(s)) << c.name;
  // No click where it starts or stops: both ends are (almost) silent.
  EXPECT_LT(std::fabs(clip.samples.front()), 0.02f) << c.name;
  EXPECT_LT(std::fabs(clip.samples.back()), 0.02f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, EveryEffect,
    ::testing::Values(EffectCase{"ButtonClick", 0.01f, 0.15f}, EffectCase{"ClosedSign", 0.1f, 1.f},
                      EffectCase{"Clock", 1.f, 1.f}, EffectCase{"Trash", 0.2f, 1.5f},
                      EffectCase{"Purchase", 0.5f, 2.5f}, EffectCase{"Hiss", 0.4f, 1.5f},
                      EffectCase{"EntranceBell", 1.5f, 4.f}, EffectCase{"OrderBell", 1.f, 4.f},
                      EffectCase{"Meow", 0.5f, 1.2f}, EffectCase{"Money High", 0.3f, 2.f},
                      EffectCase{"Money Med", 0.3f, 2.f}, EffectCase{"Money Low", 0.3f, 2.f},
                      EffectCase{"CustomerMeow 1", 0.25f, 1.2f}, EffectCase{"CustomerMeow 2", 0.25f, 1.2f},
                      EffectCase{"CustomerMeow 3", 0.25f, 1.2f}, EffectCase{"CustomerEating", 0.4f, 1.5f},
                      EffectCase{"GoalReached", 0.5f, 2.f}, EffectCase{"Star", 0.3f, 1.f}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(EveryEffect, CoversEveryEffectName) {
  int effects = 0;
  for (const std::string& name : SoundLibrary::Names())
    if (!SoundLibrary::IsMusic(name)) ++effects;
  EXPECT_EQ(effects, 18) << "a name was added or dropped: update the table above";
}

TEST(Clock, IsExactlyOneSecondAndLoopsWithoutAClick) {
  const engine::AudioClip clip = Made("Clock");
  EXPECT_EQ(clip.Frames(), size_t(engine::AudioClip::kSampleRate));
  EXPECT_TRUE(test::JoinsWithoutClick(clip));
  // Tick and tock: two separate sounds half a second apart, silence between.
  const size_t half = clip.Frames() / 2, tenth = clip.Frames() / 10;
  EXPECT_GT(Rms(clip, 0, tenth), 10 * Rms(clip, 3 * tenth, 4 * tenth));
  EXPECT_GT(Rms(clip, half, half + tenth), 10 * Rms(clip, 8 * tenth, 9 * tenth));
}

TEST(Bells, RingOnLongAfterTheStrike) {
  for (const char* name : {"EntranceBell", "OrderBell"}) {
    const engine::AudioClip clip = Made(name);
    const size_t rate = engine::AudioClip::kSampleRate;
    const float strike = Rms(clip, 0, rate / 5);
    EXPECT_GT(Rms(clip, rate, rate + rate / 5), 0.1f * strike) << name << " dies too soon";
  }
}

TEST(Meow, PitchGlidesUpThenDown) {
  const engine::AudioClip clip = Made("Meow");
  const size_t n = clip.Frames(), w = 2048;
  auto pitchAt = [&](double x) {
    const size_t at = static_cast<size_t>(x * double(n));
    return test::PitchHz(test::Left(clip, at, at + w));
  };
  const float start = pitchAt(0.1), top = pitchAt(0.35), end = pitchAt(0.85);
  EXPECT_GT(top, start * 1.15f) << start << " -> " << top;
  EXPECT_GT(top, end * 1.25f) << top << " -> " << end;
  EXPECT_GT(end, 350.f);  // still a cat, not a growl
}

TEST(Money, HigherTipsSoundBrighterAndFuller) {
  const engine::AudioClip high = Made("Money High"), med = Made("Money Med"), low = Made("Money Low");
  EXPECT_GT(test::Brightness(high), test::Brightness(med));
  EXPECT_GT(test::Brightness(med), test::Brightness(low));
  // More coins: more of the clip is busy (above a tenth of the peak).
  auto busy = [](const engine::AudioClip& c) {
    const float floor = 0.1f * Peak(c);
    size_t n = 0;
    for (float s : c.samples) n += std::fabs(s) > floor;
    return n;
  };
  EXPECT_GT(busy(high), busy(low));
}

}  // namespace
}  // namespace cafe
