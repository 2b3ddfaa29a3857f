// How routines end: stopped by handle (also from inside), with their owner's removal or
// deactivation, and with the scene; routines awaited inside others; end-of-frame waits.
#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Starts routines on components, steps a fixed-step driver and reads from counters, flags and
// order lists how far they got. StartRoutine runs the body at once up to its first wait, so work
// before that wait is done before any step; later steps resume the routines that are due. A
// routine ends by returning, by StopRoutine, or when its component or object is removed or becomes
// inactive, and Routines().Count() shows how many are left. Time is shared, so the fixture resets
// it before each test.
struct Counter : Component {
  int ticks = 0;
  bool finished = false;
  RoutineHandle handle;
  // Counts before it waits, so starting it gives 1 and n further steps give n + 1.
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  Routine StopsItself() {
    co_await NextFrame{};  // the handle is known from the second step on
    ++ticks;
    // Called while the routine itself is running: it comes to rest at the next wait at the latest
    // and is not resumed from there.
    StopRoutine(handle);
    co_await NextFrame{};
    ++ticks;  // never reached
  }
  Routine Inner() {
    ++ticks;
    co_await WaitForSeconds{0.5f};
    ++ticks;
  }
  Routine Outer() {
    // Two runs of Inner make 4 ticks. The first comes at the start, the second and third share
    // frame 30, where one Inner ends and the next begins, and the fourth comes in frame 60
    // together with finished.
    co_await Inner();
    co_await Inner();
    finished = true;
  }
};

struct RoutineLifetimeFixture : ::testing::Test {
  void SetUp() override { Time::Reset(); }  // the tests count frames and seconds from 0
  World world;
  FixedStepDriver driver{world};
  // Its initializer uses world, so it must stay declared after it.
  Counter* counter = world.CreateGameObject("c")->AddComponent<Counter>();
};

TEST_F(RoutineLifetimeFixture, StopByHandleEndsItWhereItStands) {
  counter->handle = counter->StartRoutine(counter->Tick());
  driver.Step(3);
  EXPECT_EQ(counter->ticks, 4);
  EXPECT_TRUE(counter->IsRoutineRunning(counter->handle));
  counter->StopRoutine(counter->handle);
  // The caller's own handle reads as empty after the stop, so stopping through it again further
  // down does nothing.
  EXPECT_FALSE(counter->handle);
  driver.Step(3);
  EXPECT_EQ(counter->ticks, 4);
  EXPECT_EQ(world.Routines().Count(), 0u);
  counter->StopRoutine(counter->handle);  // an empty handle is ignored
}

TEST_F(RoutineLifetimeFixture, RoutineCanStopItselfFromInside) {
  counter->handle = counter->StartRoutine(counter->StopsItself());
  driver.Step(3);
  EXPECT_EQ(counter->ticks, 1);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineLifetimeFixture, RemovalAndDeactivationEndEveryRoutineOfTheObject) {
  GameObject* child = world.CreateGameObject("child", counter->transform);
  auto* childCounter = child->AddComponent<Counter>();
  childCounter->StartRoutine(childCounter->Tick());
  counter->StartRoutine(counter->Tick());
  driver.Step(2);
  counter->gameObject->SetActive(false);
  driver.Step(2);
  EXPECT_EQ(counter->ticks, 3);
  EXPECT_EQ(childCounter->ticks, 3) << "deactivating the parent ends the child's routines too";
  counter->gameObject->SetActive(true);
  counter->StartRoutine(counter->Tick());
  world.Destroy(counter->gameObject);
  driver.Step(2);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineLifetimeFixture, MovingUnderAnInactiveParentEndsTheRoutines) {
  // The pool keeps its idle objects under an inactive root: putting one back is a deactivation.
  GameObject* pool = world.CreateGameObject("pool");
  pool->SetActive(false);
  GameObject* child = world.CreateGameObject("child", counter->transform);
  auto* childCounter = child->AddComponent<Counter>();
  childCounter->StartRoutine(childCounter->Tick());
  counter->StartRoutine(counter->Tick());
  driver.Step(2);
  counter->transform->SetParent(&pool->transform);
  driver.Step(3);
  EXPECT_EQ(counter->ticks, 3);
  EXPECT_EQ(childCounter->ticks, 3) << "the child's routines end too";
  EXPECT_EQ(world.Routines().Count(), 0u);
  EXPECT_FALSE(counter->StartRoutine(counter->Tick())) << "no routine starts while in the pool";
}

TEST_F(RoutineLifetimeFixture, RemovingOneComponentEndsOnlyItsRoutines) {
  auto* sibling = counter->gameObject->AddComponent<Counter>();
  sibling->StartRoutine(sibling->Tick());
  counter->StartRoutine(counter->Tick());
  driver.Step();
  world.Destroy(counter);
  driver.Step(3);
  EXPECT_EQ(world.Routines().Count(), 1u);
  // One tick at the start, one from the first step and three from the steps after counter was
  // marked for removal make 5.
  EXPECT_EQ(sibling->ticks, 5);
}

TEST_F(RoutineLifetimeFixture, DueRoutinesResumeInTheOrderTheyWereSuspended) {
  // Not in the order they were started, nor by owner: the one that suspended first goes first.
  std::vector<std::string> order;
  struct Named : Component {
    std::vector<std::string>* order = nullptr;
    // name is taken by value because a coroutine keeps its parameters in its own frame. A
    // reference would point to the temporary string of the call, which is gone by the time the
    // routine resumes in a later step.
    Routine Wait(std::string name, int framesFirst, float seconds) {
      for (int i = 0; i < framesFirst; ++i) co_await NextFrame{};
      co_await WaitForSeconds{seconds};
      order->push_back(name);
    }
  };
  auto* late = world.CreateGameObject("late")->AddComponent<Named>();
  auto* early = world.CreateGameObject("early")->AddComponent<Named>();
  late->order = early->order = &order;
  // All three waits end in frame 3: zero seconds begun in frame 2, three frames begun at the
  // start, and 1.5 frames begun in frame 1, which end at 2.5 and so are seen in frame 3. Resuming
  // in the order of starting would give third, first, second.
  late->StartRoutine(late->Wait("suspended third", 2, 0));           // its seconds wait begins in frame 2
  early->StartRoutine(early->Wait("suspended first", 0, 0.05f));     // at once, due in frame 3
  late->StartRoutine(late->Wait("suspended second", 1, 1.5f / 60));  // in frame 1, due in frame 3
  driver.Step(4);
  EXPECT_EQ(order, (std::vector<std::string>{"suspended first", "suspended second", "suspended third"}));
}

TEST_F(RoutineLifetimeFixture, AwaitedRoutinesRunToTheirEndInsideTheAwaitingOne) {
  counter->StartRoutine(counter->Outer());
  EXPECT_EQ(counter->ticks, 1);
  driver.Step(30);
  EXPECT_EQ(counter->ticks, 3);
  EXPECT_FALSE(counter->finished);
  driver.Step(30);
  EXPECT_EQ(counter->ticks, 4);
  EXPECT_TRUE(counter->finished);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineLifetimeFixture, StoppingTheOuterRoutineEndsTheInnerOne) {
  RoutineHandle handle = counter->StartRoutine(counter->Outer());
  // Ten steps leave the first Inner inside its wait, which needs 30. If the stop reached only
  // Outer, ticks would still grow during the 100 steps that follow.
  driver.Step(10);
  counter->StopRoutine(handle);
  driver.Step(100);
  EXPECT_EQ(counter->ticks, 1);
  EXPECT_FALSE(counter->finished);
}

TEST_F(RoutineLifetimeFixture, EndOfFrameWaitResumesAfterTheFramesRoutines) {
  std::vector<std::string> order;
  struct Logger : Component {
    std::vector<std::string>* order = nullptr;
    Routine AtEnd() {
      co_await EndOfFrame{};
      order->push_back("end");
    }
    Routine Next() {
      co_await NextFrame{};
      order->push_back("next");
    }
  };
  auto* logger = world.CreateGameObject("l")->AddComponent<Logger>();
  logger->order = &order;
  logger->StartRoutine(logger->AtEnd());  // suspended first, but resumes after the other
  logger->StartRoutine(logger->Next());
  world.drawPhase = [&order] { order.push_back("draw"); };
  driver.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"next", "draw", "end"}));
}

TEST_F(RoutineLifetimeFixture, WaitUntilChecksEveryFrame) {
  bool open = false;
  struct Gate : Component {
    bool* open = nullptr;
    bool passed = false;
    Routine Run() {
      // The condition is evaluated again each frame and reads the test's variable through the
      // pointer, so setting that variable lets the routine through on the next step.
      co_await WaitUntil{[this] { return *open; }};
      passed = true;
    }
  };
  auto* gate = world.CreateGameObject("g")->AddComponent<Gate>();
  gate->open = &open;
  gate->StartRoutine(gate->Run());
  driver.Step(5);
  EXPECT_FALSE(gate->passed);
  open = true;
  driver.Step();
  EXPECT_TRUE(gate->passed);
}

TEST_F(RoutineLifetimeFixture, RealtimeWaitRunsWhileTheGameIsPaused) {
  struct Pause : Component {
    bool done = false;
    Routine Run() {
      co_await WaitForSecondsRealtime{0.25f};
      done = true;
    }
  };
  auto* pause = world.CreateGameObject("p")->AddComponent<Pause>();
  Time::timeScale = 0;
  pause->StartRoutine(pause->Run());
  // 0.25 s is 15 steps of 1/60 s, so 16 are enough even though time scale 0 holds game time still.
  driver.Step(16);
  EXPECT_TRUE(pause->done);
  Time::timeScale = 1;  // worlds leave game time alone: the next test must not start paused
}

}  // namespace
}  // namespace engine
