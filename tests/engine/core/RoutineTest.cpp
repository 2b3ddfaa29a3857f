// Timed routines: when the first step runs, when waits end under each time scale, stopping, and
// ending with the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Shared by the components and the coroutine bodies below, which append to it as they run. It
// outlives each test, so SetUp clears it.
std::vector<std::string> journal;

class Waiter : public Component {
 public:
  float seconds = 1;
  int64_t startedFrame = -1;
  int64_t endedFrame = -1;
  bool startInUpdate = false;
  RoutineHandle handle;

  void Update() override {
    // Clearing the flag before the start makes this branch run once. The frame that starts the
    // routine writes two start lines in place of "update".
    if (startInUpdate && !handle) {
      startInUpdate = false;
      journal.push_back("update:start");
      handle = StartRoutine(Run());
      journal.push_back("update:after-start");
    } else {
      journal.push_back("update");
    }
  }
  Routine Run() {
    startedFrame = Time::frameCount;
    journal.push_back("routine:first");
    co_await WaitForSeconds{seconds};
    endedFrame = Time::frameCount;
    journal.push_back("routine:end");
  }
};

struct RoutineFixture : ::testing::Test {
  World world;
  FixedStepDriver driver{world};
  void SetUp() override { journal.clear(); }
};

TEST_F(RoutineFixture, FirstStepRunsInsideStartAndNextAfterTheNextFramesUpdates) {
  auto* waiter = world.CreateGameObject("w")->AddComponent<Waiter>();
  waiter->startInUpdate = true;
  struct Stepper : Component {
    Routine Run() {
      journal.push_back("step:first");
      co_await NextFrame{};
      journal.push_back("step:second");
    }
  };
  auto* stepper = world.CreateGameObject("s")->AddComponent<Stepper>();
  driver.Step();
  // Started between frames, so its first step runs inside this call, ahead of the second frame's
  // "update". Its second step waits until that frame's updates are done.
  stepper->StartRoutine(stepper->Run());
  driver.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"update:start", "routine:first", "update:after-start",
                                               "step:first", "update", "step:second"}));
}

TEST_F(RoutineFixture, OneSecondWaitEndsInTheFrameTheTimeScaleSays) {
  struct Case {
    float scale;
    int64_t framesToEnd;
  };
  for (const Case c : {Case{1, 60}, Case{2, 30}, Case{0.5f, 120}}) {
    World local;
    FixedStepDriver steps(local);
    Time::timeScale = c.scale;
    auto* waiter = local.CreateGameObject("w")->AddComponent<Waiter>();
    waiter->startInUpdate = true;
    steps.Step(300);
    // A frame adds 1/60 s times the scale: at scale 2 that is 1/30 s, so one second takes 30
    // frames. The 300 steps leave room for the slowest case, 120.
    EXPECT_EQ(waiter->endedFrame - waiter->startedFrame, c.framesToEnd) << "scale " << c.scale;
  }
}

TEST_F(RoutineFixture, WaitNeverEndsAtScaleZero) {
  Time::timeScale = 0;
  auto* waiter = world.CreateGameObject("w")->AddComponent<Waiter>();
  waiter->startInUpdate = true;
  driver.Step(600);
  EXPECT_EQ(waiter->endedFrame, -1);
  Time::timeScale = 1;
  // One step more than the 60 that a one-second wait takes at scale 1; the 600 frames at scale 0
  // counted for nothing.
  driver.Step(61);
  EXPECT_NE(waiter->endedFrame, -1);
}

}  // namespace
}  // namespace engine
