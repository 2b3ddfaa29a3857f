// Who owns a routine: the component it was started on. Only the owner stops it by handle (a
// stranger asserts in debug builds); a routine started on behalf of another component belongs to
// the one that started it and ends with it, and also ends when the component its code belongs to
// is removed, so nothing resumes into a removed component.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Ticks are counted outside the component, so a test can read them after it is removed.
struct Pulser : Component {
  std::shared_ptr<int> ticks = std::make_shared<int>(0);
  std::shared_ptr<int> steps = std::make_shared<int>(0);  // ticks done after a child routine
  Routine Tick() {
    for (;;) {
      ++*ticks;
      co_await NextFrame{};
    }
  }
  Routine Twice() {
    ++*ticks;
    co_await NextFrame{};
    ++*ticks;
  }
  Routine Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++*ticks;
      co_await NextFrame{};
    }
  }
  // Awaits another component's routine, then ticks on its own.
  Routine AwaitThen(Pulser& other, int frames) {
    co_await other.Frames(frames);
    for (;;) {
      ++*steps;
      co_await NextFrame{};
    }
  }
};

// A free routine whose code belongs to the component it takes first.
Routine Blink(Pulser& target) {
  for (;;) {
    ++*target.ticks;
    co_await NextFrame{};
  }
}

struct RoutineOwnershipTest : ::testing::Test {
  World world;
  FixedStepDriver driver{world};
  Pulser* starter = world.CreateGameObject("starter")->AddComponent<Pulser>();
  Pulser* other = world.CreateGameObject("other")->AddComponent<Pulser>();
};

TEST_F(RoutineOwnershipTest, TheOwnerStopsItsRoutineByHandle) {
  RoutineHandle handle = starter->StartRoutine(starter->Tick());
  EXPECT_EQ(world.Routines().OwnerOf(handle), starter);
  starter->StopRoutine(handle);
  EXPECT_FALSE(handle);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineOwnershipTest, AnEndedRoutinesHandleMayBeStoppedByAnyone) {
  RoutineHandle handle = starter->StartRoutine(starter->Twice());
  driver.Step(2);
  ASSERT_FALSE(starter->IsRoutineRunning(handle));
  EXPECT_EQ(world.Routines().OwnerOf(handle), nullptr);
  other->StopRoutine(handle);  // nothing left to stop: no owner to offend
  EXPECT_FALSE(handle);
}

#ifndef NDEBUG
TEST_F(RoutineOwnershipTest, AStrangerStoppingAnotherComponentsRoutineAsserts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  RoutineHandle handle = starter->StartRoutine(starter->Tick());
  EXPECT_DEATH(other->StopRoutine(handle), "only the component that started a routine may stop it");
}

TEST_F(RoutineOwnershipTest, TheComponentARoutineWasStartedForCannotStopItEither) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  RoutineHandle handle = starter->StartRoutine(other->Tick());
  EXPECT_DEATH(other->StopRoutine(handle), "only the component that started a routine may stop it");
}
#else
TEST_F(RoutineOwnershipTest, AStrangersStopIsRefusedWithOneLogLine) {
  Log::SetEcho(false);
  Log::Clear();
  RoutineHandle handle = starter->StartRoutine(starter->Tick());
  other->StopRoutine(handle);
  EXPECT_TRUE(handle) << "the handle is left as it was";
  EXPECT_TRUE(starter->IsRoutineRunning(handle));
  EXPECT_EQ(Log::Lines().size(), 1u);
  Log::SetEcho(true);
}
#endif

TEST_F(RoutineOwnershipTest, ARoutineStartedOnBehalfOfAnotherIsOwnedByItsStarter) {
  RoutineHandle handle = starter->StartRoutine(other->Tick());
  EXPECT_EQ(world.Routines().OwnerOf(handle), starter);
  driver.Step(2);
  EXPECT_EQ(*other->ticks, 3);
  starter->StopRoutine(handle);
  driver.Step();
  EXPECT_EQ(*other->ticks, 3);
}

// What ends a routine that `starter` started with `other`'s code, and what does not.
TEST_F(RoutineOwnershipTest, ARoutineStartedOnBehalfOfAnotherEndsWithEither) {
  struct Case {
    const char* what;
    bool removeStarter, removeOther, deactivateStarter, deactivateOther;
    bool ends;
  };
  const Case cases[] = {
      {"the starter's removal ends it", true, false, false, false, true},
      {"the removal of the one its code belongs to ends it", false, true, false, false, true},
      {"the starter's deactivation ends it", false, false, true, false, true},
      {"deactivating the other leaves it running on its starter", false, false, false, true, false},
  };
  for (const Case& c : cases) {
    World caseWorld;
    FixedStepDriver caseDriver{caseWorld};
    auto* a = caseWorld.CreateGameObject("a")->AddComponent<Pulser>();
    auto* b = caseWorld.CreateGameObject("b")->AddComponent<Pulser>();
    std::shared_ptr<int> ticks = b->ticks;
    a->StartRoutine(b->Tick());
    caseDriver.Step();
    if (c.removeStarter) caseWorld.Destroy(a->gameObject);
    if (c.removeOther) caseWorld.Destroy(b->gameObject);
    if (c.deactivateStarter) a->gameObject->SetActive(false);
    if (c.deactivateOther) b->gameObject->SetActive(false);
    caseDriver.Step();
    const int after = *ticks;
    caseDriver.Step(3);
    EXPECT_EQ(caseWorld.Routines().Count(), c.ends ? 0u : 1u) << c.what;
    EXPECT_EQ(*ticks == after, c.ends) << c.what;
  }
}

TEST_F(RoutineOwnershipTest, AFreeRoutineEndsWithTheComponentItTakesFirst) {
  std::shared_ptr<int> ticks = other->ticks;
  starter->StartRoutine(Blink(*other));
  driver.Step();
  world.Destroy(other->gameObject);
  driver.Step();
  const int after = *ticks;
  driver.Step(2);
  EXPECT_EQ(*ticks, after);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineOwnershipTest, AnAwaitedRoutineOfAnotherComponentTiesTheRoutineToItOnlyWhileAwaited) {
  // Removed while its routine is awaited: the awaiting routine ends with it.
  starter->StartRoutine(starter->AwaitThen(*other, 5));
  world.Destroy(other->gameObject);
  driver.Step(3);
  EXPECT_EQ(*starter->steps, 0);
  EXPECT_EQ(world.Routines().Count(), 0u);

  // Removed after its routine has finished: the awaiting one goes on.
  auto* third = world.CreateGameObject("third")->AddComponent<Pulser>();
  starter->StartRoutine(starter->AwaitThen(*third, 1));
  driver.Step(2);
  ASSERT_EQ(*starter->steps, 2);
  world.Destroy(third->gameObject);
  driver.Step(2);
  EXPECT_EQ(*starter->steps, 4);
  EXPECT_EQ(world.Routines().Count(), 1u);
}

TEST_F(RoutineOwnershipTest, NoRoutineStartsForAComponentOnItsWayOut) {
  struct Leaving : Pulser {
    Ref<Pulser> starter;
    RoutineHandle startedOnTheWayOut;
    void OnDestroy() override {
      if (Pulser* s = starter.Get()) startedOnTheWayOut = s->StartRoutine(Tick());
    }
  };
  Log::SetEcho(false);
  auto* leaving = world.CreateGameObject("leaving")->AddComponent<Leaving>();
  leaving->starter = starter;
  world.Destroy(leaving->gameObject);
  driver.Step();
  EXPECT_EQ(world.Routines().Count(), 0u);
  Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
