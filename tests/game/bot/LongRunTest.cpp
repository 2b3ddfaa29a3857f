// A hundred days from a new game, the bot buying what it can between them: no day gets stuck, and
// the memory in use after the hundredth day is within 5 % of that after the tenth (every sprite and
// sound is made before the first day, so whatever grows after that is kept by mistake). Under the
// sanitizer build the same run also shows that nothing is read or written out of bounds, used after
// it is gone or left undefined. Each frame steps a twentieth of a second, the longest step the
// movers are made for, so the run fits in CI.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "game/art/Art.h"
#include "game/bot/HeadlessRun.h"
#include "game/sounds/Sounds.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps its own count (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace cafe::testing {
namespace {

size_t BytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

TEST(LongRun, AHundredDaysHoldTheirMemory) {
  engine::Log::SetEcho(false);
  for (const std::string& name : Art::Names()) Art::Get(name);
  Sounds::WaitUntilReady();
  size_t atDay10 = 0, atDay100 = 0;
  int day = 0;
  HeadlessRunSetup setup;
  setup.days = 100;
  setup.skill = 0.7f;
  setup.seed = 100;
  setup.stepSeconds = 1.0 / 20;
  setup.afterDay = [&](const DayRecord&) {
    ++day;
    if (day == 10) atDay10 = BytesInUse();
    if (day == 100) atDay100 = BytesInUse();
  };
  const HeadlessRunResult run = PlayHeadless(setup);
  engine::Log::SetEcho(true);
  ASSERT_EQ(run.error, "");
  ASSERT_EQ(run.days.size(), 100u);
  int won = 0;
  for (const DayRecord& d : run.days) won += d.won ? 1 : 0;
  std::printf(
      "memory in use after day 10: %zu bytes, after day 100: %zu bytes (%+.2f %%); %d of 100 days won\n",
      atDay10, atDay100,
      100.0 * (static_cast<double>(atDay100) - static_cast<double>(atDay10)) / static_cast<double>(atDay10),
      won);
  EXPECT_LE(static_cast<double>(atDay100), 1.05 * static_cast<double>(atDay10));
}

}  // namespace
}  // namespace cafe::testing
