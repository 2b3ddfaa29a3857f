// How long a frame loop with nothing to draw may sleep without making a routine late: until the
// first wait for seconds ends, game-time waits stretched by the time scale and never ending while
// game time stands still; waits for frames or conditions set no limit of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/FrameDriver.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

class Sleeper : public Component {
 public:
  Routine Game(double seconds) { co_await WaitForSeconds{static_cast<float>(seconds)}; }
  Routine Real(double seconds) { co_await WaitForSecondsRealtime{static_cast<float>(seconds)}; }
  Routine Frame() {
    while (true) co_await NextFrame{};
  }
};

TEST(RoutineDue, TheFirstTimedWaitToEndSetsTheSleep) {
  struct Case {
    const char* what;
    float timeScale;
    double game, real;  // a wait of each kind, in seconds; 0 for none
    bool everyFrame;    // a routine that waits for the next frame
    double expected;
  } cases[] = {
      {"nothing waits", 1, 0, 0, false, kNever},
      {"a game-time wait", 1, 2, 0, false, 2},
      {"game time runs twice as fast", 2, 2, 0, false, 1},
      {"game time stands still (paused)", 0, 2, 0, false, kNever},
      {"paused, with a real-time wait", 0, 2, 3, false, 3},
      {"the sooner of the two", 1, 5, 0.5, false, 0.5},
      {"a routine every frame sets no limit", 1, 0, 0, true, kNever},
      {"every frame and a wait", 1, 4, 0, true, 4},
  };
  for (const Case& c : cases) {
    World world;
    Time::Reset();
    Time::timeScale = c.timeScale;
    auto* sleeper = world.CreateGameObject("sleeper")->AddComponent<Sleeper>();
    if (c.game > 0) sleeper->StartRoutine(sleeper->Game(c.game));
    if (c.real > 0) sleeper->StartRoutine(sleeper->Real(c.real));
    if (c.everyFrame) sleeper->StartRoutine(sleeper->Frame());
    const double due = world.Routines().SecondsUntilTimedWaitEnds();
    if (std::isinf(c.expected)) {
      EXPECT_TRUE(std::isinf(due)) << c.what << ": " << due;
    } else {
      EXPECT_NEAR(due, c.expected, 1e-6) << c.what;
    }
  }
  Time::Reset();
}

TEST(RoutineDue, TheSleepShrinksAsTimePassesAndEndsAtZero) {
  World world;
  Time::Reset();
  auto* sleeper = world.CreateGameObject("sleeper")->AddComponent<Sleeper>();
  sleeper->StartRoutine(sleeper->Game(1));
  FixedStepDriver driver(world, 0.25);
  driver.Step(2);
  EXPECT_NEAR(world.Routines().SecondsUntilTimedWaitEnds(), 0.5, 1e-6);
  driver.Step(2);  // the wait ended and the routine with it
  EXPECT_TRUE(std::isinf(world.Routines().SecondsUntilTimedWaitEnds()));
  Time::Reset();
}

}  // namespace
}  // namespace engine
