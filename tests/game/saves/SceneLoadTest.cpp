// Scene changes: the quick delayed load (at once with reduced motion), the background load held
// at 0.9 behind the transition, the fade through the loading screen, the flush before each
// replacement (which never stops play when it fails), one scene-management instance per scene,
// and the page switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FileSettings.h"
#include "engine/ui/UiCanvas.h"
#include "game/saves/Accessibility.h"
#include "game/saves/SceneManagement.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe {
namespace {

using testing::ProgressionFixture;

// Settings in memory that count their flushes and note the scene that was showing at each one.
struct CountingSettings : engine::MemorySettings {
  bool fail = false;
  std::vector<int> flushedInScene;
  bool Flush() override {
    flushedInScene.push_back(engine::SceneManager::ActiveSceneIndex());
    if (fail) engine::Log::Write("FileSettings: could not save the settings (disk full)");
    return !fail;
  }
};

// Runs another component's routine, as the end screen runs the fade.
struct Caller : engine::Component {};

struct SceneLoadTest : ProgressionFixture {
  CountingSettings* store = nullptr;

  void SetUp() override {
    ProgressionFixture::SetUp();
    store = UseSettings(std::make_unique<CountingSettings>());
    for (int index = 0; index <= 5; ++index) {
      engine::SceneManager::Register(index, "scene" + std::to_string(index), [index] {
        engine::CreateGameObject("Canvas")->AddComponent<engine::UiCanvas>();
        engine::GameObject* transition = engine::CreateGameObject("Transition");
        engine::GameObject* loading = engine::CreateGameObject("LoadingScreen");
        engine::GameObject* object = engine::CreateGameObject("SceneManagement " + std::to_string(index));
        auto* manager = object->AddComponent<SceneManagement>();
        manager->animationController = transition->AddComponent<engine::Animator>();
        manager->loadingScreenAnimator = loading->AddComponent<engine::Animator>();
        manager->transitionTime = 5;  // the component sets its own length on creation
        object->AddComponent<Caller>();
      });
    }
    engine::SceneManager::LoadNow(0);
  }

  SceneManagement& Manager() { return *SceneManagement::Instance; }
  engine::Animator& Transition() { return *Manager().animationController; }
  engine::Animator& Loading() { return *Manager().loadingScreenAnimator; }
  int Scene() const { return engine::SceneManager::ActiveSceneIndex(); }

  // Steps until the condition holds; the number of frames it took, or -1 after `limit` frames.
  template <class Condition>
  int StepUntil(Condition condition, int limit = 1000) {
    for (int frames = 0; frames < limit; ++frames) {
      if (condition()) return frames;
      driver->Step();
    }
    return condition() ? limit : -1;
  }
};

TEST_F(SceneLoadTest, CreationTakesInstanceCanvasAndTheTransitionLength) {
  ASSERT_TRUE(SceneManagement::Instance);
  EXPECT_EQ(Manager().transitionTime, 1);
  ASSERT_TRUE(Manager().canvas);
  EXPECT_EQ(Manager().canvas->gameObject, world->Find("Canvas"));
  EXPECT_EQ(Manager().properties[1], "DayNumber");
  EXPECT_EQ(Manager().properties[26], "Cafe3Skates");
}

TEST_F(SceneLoadTest, ASecondOneInTheSceneRemovesItsObject) {
  engine::Ref<SceneManagement> first = SceneManagement::Instance;
  engine::Ref<engine::GameObject> extra = engine::CreateGameObject("Extra");
  extra->AddComponent<SceneManagement>();
  driver->Step();
  EXPECT_FALSE(extra);
  EXPECT_EQ(SceneManagement::Instance, first);
  // The next scene's own component takes over.
  engine::SceneManager::LoadNow(1);
  ASSERT_TRUE(SceneManagement::Instance);
  EXPECT_EQ(SceneManagement::Instance->gameObject->name, "SceneManagement 1");
}

// Flushed once, with the old scene still showing, and replaced one second after the trigger;
// a failed flush logs its line and the load goes on.
TEST_F(SceneLoadTest, DelayLoadLevelChangesTheSceneOneSecondAfterTheTrigger) {
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "flush fails" : "flush succeeds");
    engine::SceneManager::LoadNow(0);
    store->fail = fail;
    store->flushedInScene.clear();
    engine::Log::Clear();
    Manager().LoadLevel(4);
    EXPECT_EQ(Transition().TriggerCount("Start"), 1);
    driver->Step(59);
    EXPECT_EQ(Scene(), 0);
    EXPECT_TRUE(store->flushedInScene.empty());
    driver->Step();
    EXPECT_EQ(Scene(), 4);
    EXPECT_EQ(store->flushedInScene, std::vector<int>{0});
    EXPECT_EQ(engine::Log::Count("FileSettings: could not save the settings (disk full)"), fail ? 1 : 0);
  }
}

// With reduced motion the cover is dark at once, and the scene changes behind it at once too,
// flushed first as ever: no second of a plain dark screen.
TEST_F(SceneLoadTest, WithReducedMotionDelayLoadLevelChangesTheSceneAtOnce) {
  Accessibility::Set(Assist::REDUCED_MOTION, true);
  Manager().LoadLevel(4);
  EXPECT_EQ(Transition().TriggerCount("Start"), 1);
  driver->Step();
  EXPECT_EQ(Scene(), 4);
  EXPECT_EQ(store->flushedInScene, std::vector<int>{0});
  Accessibility::Set(Assist::REDUCED_MOTION, false);
}

// The real settings file in a folder that cannot take it: one line per failed flush, the scene
// changes all the same and the progress stays readable for the rest of the run.
TEST_F(SceneLoadTest, AFileThatCannotBeWrittenNeverStopsPlay) {
  const auto file = dataDir / "settings.txt";
  auto opened = engine::FileSettings::Open(file);
  // A folder where the temporary file must go makes every flush fail, also for root.
  std::filesystem::create_directory(opened->TemporaryPath());
  engine::Settings::Use(std::move(opened));
  SceneManagement::SaveProperty(0, SceneManagement::DAY_NUMBER, 3);
  engine::Log::Clear();
  Manager().LoadLevel(4);
  driver->RunFor(1.0);
  EXPECT_EQ(Scene(), 4);
  int failures = 0;
  for (const std::string& line : engine::Log::Lines())
    failures += line.find("could not save the settings") != std::string::npos;
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(SceneManagement::LoadProperty(0, SceneManagement::DAY_NUMBER), 3);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SceneLoadTest, MainMenuIsTheDelayedLoadOfSceneZero) {
  engine::SceneManager::LoadNow(5);
  Manager().MainMenu();
  EXPECT_EQ(Transition().TriggerCount("Start"), 1);
  driver->RunFor(1.0);
  EXPECT_EQ(Scene(), 0);
}

// Waits 2 s, loads in the background, and holds the ready scene at 0.9 while the transition
// plays for transitionTime; then flushes and lets it in.
TEST_F(SceneLoadTest, BackgroundLoadHoldsTheReadySceneBehindTheTransition) {
  Manager().LoadLevelAsync(5);
  const double startedAt = engine::Time::time;
  const int toTrigger = StepUntil([&] { return Transition().TriggerCount("Start") > 0; });
  ASSERT_GT(toTrigger, 0) << "the transition never started";
  const double triggeredAt = engine::Time::time;
  EXPECT_GE(triggeredAt - startedAt, 2.0);
  EXPECT_LT(triggeredAt - startedAt, 2.0 + 0.5);  // a few frames of loading, no more
  EXPECT_EQ(Scene(), 0);

  driver->Step(59);  // held back, ready, for the whole transition
  EXPECT_EQ(Scene(), 0);
  EXPECT_TRUE(store->flushedInScene.empty());
  EXPECT_EQ(Transition().TriggerCount("Start"), 1);
  driver->Step();
  EXPECT_EQ(Scene(), 5);
  EXPECT_EQ(store->flushedInScene, std::vector<int>{0});
}

TEST_F(SceneLoadTest, BackgroundLoadOfAnUnknownSceneEndsInsteadOfWaitingForever) {
  engine::RoutineHandle handle = Manager().StartRoutine(Manager().DelayLoadLevelAsync(9));
  driver->RunFor(3.0);
  EXPECT_FALSE(Manager().IsRoutineRunning(handle));
  EXPECT_EQ(Scene(), 0);
  EXPECT_EQ(Transition().TriggerCount("Start"), 0);
}

TEST_F(SceneLoadTest, AQuickLoadGoesStraightToTheSceneWithoutTheLoadingScreen) {
  Caller* caller = world->Find("SceneManagement 0")->GetComponent<Caller>();
  caller->StartRoutine(Manager().StartFadeToLoad(3));
  const int frames = StepUntil([&] { return Scene() == 3; });
  ASSERT_GT(frames, 0);
  EXPECT_LE(frames, engine::SceneManager::kBackgroundLoadFrames + 1) << "no fade or delay before it";
  EXPECT_EQ(engine::Log::Count("SceneManager: loading screen not found"), 0);
  EXPECT_EQ(store->flushedInScene, std::vector<int>{0}) << "the progress is saved before the load";
}

// Frames of a tenth of a second: the load's three frames take longer than the blink allowed.
TEST_F(SceneLoadTest, ASlowLoadBringsTheLoadingScreenInOnce) {
  engine::FixedStepDriver slow(*world, 0.1);
  Caller* caller = world->Find("SceneManagement 0")->GetComponent<Caller>();
  engine::Animator& loading = Loading();
  caller->StartRoutine(Manager().StartFadeToLoad(3));
  slow.Step();
  EXPECT_EQ(loading.TriggerCount("Start"), 0) << "not before the blink is over";
  slow.Step();
  EXPECT_EQ(loading.TriggerCount("Start"), 1);
  for (int frame = 0; frame < 10 && Scene() != 3; ++frame) slow.Step();
  EXPECT_EQ(Scene(), 3);
}

TEST_F(SceneLoadTest, ASlowLoadWithoutALoadingScreenLogsAndStillLoads) {
  Manager().loadingScreenAnimator.Reset();
  engine::FixedStepDriver slow(*world, 0.1);
  Caller* caller = world->Find("SceneManagement 0")->GetComponent<Caller>();
  caller->StartRoutine(Manager().StartFadeToLoad(2));
  for (int frame = 0; frame < 10 && Scene() != 2; ++frame) slow.Step();
  EXPECT_EQ(Scene(), 2);
  EXPECT_EQ(engine::Log::Count("SceneManager: loading screen not found"), 1);
}

TEST_F(SceneLoadTest, ManyRequestsInFlightReplaceTheSceneOnce) {
  // The level manager asks for the end-of-day load on every frame until the scene changes.
  struct Requester : engine::Component {
    void Update() override { SceneManagement::Instance->LoadLevel(4); }
  };
  world->Find("SceneManagement 0")->AddComponent<Requester>();
  int builds = 0;
  engine::SceneManager::Register(4, "scene4", [&builds] {
    ++builds;
    engine::CreateGameObject("SceneManagement 4")->AddComponent<SceneManagement>();
  });
  driver->RunFor(2.0);
  EXPECT_EQ(Scene(), 4);
  EXPECT_EQ(builds, 1);
}

// ---- pages ----

struct PagesTest : ProgressionFixture {
  engine::GameObject* Pages(int count) {
    engine::GameObject* parent = engine::CreateGameObject("Pages");
    for (int i = 0; i < count; ++i) {
      engine::CreateGameObject("Page " + std::to_string(i), &parent->transform)->SetActive(i % 2 == 0);
    }
    return parent;
  }
  std::vector<bool> Shown(engine::GameObject* parent) {
    std::vector<bool> out;
    for (int i = 0; i < parent->transform.ChildCount(); ++i) {
      out.push_back(parent->transform.GetChild(i)->gameObject->ActiveSelf());
    }
    return out;
  }
};

TEST_F(PagesTest, ActivateSingularChildShowsOnePage) {
  struct Case {
    int n;
    std::vector<bool> shown;
  };
  const Case cases[] = {{2, {false, false, true, false}},
                        {0, {true, false, false, false}},
                        {3, {false, false, false, true}},
                        {4, {false, false, false, false}},  // out of range hides them all
                        {-1, {false, false, false, false}}};
  for (const Case& c : cases) {
    engine::GameObject* parent = Pages(4);
    SceneManagement::ActivateSingularChild(parent, c.n);
    EXPECT_EQ(Shown(parent), c.shown) << "n = " << c.n;
  }
  EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(PagesTest, AnObjectWithoutChildrenLogsAndChangesNothing) {
  engine::GameObject* lonely = Pages(0);
  SceneManagement::ActivateSingularChild(lonely, 0);
  SceneManagement::ActivateSingularChild(nullptr, 0);
  EXPECT_EQ(engine::Log::Count("GameObejct has no children"), 2);
  EXPECT_TRUE(lonely->ActiveSelf());
}

}  // namespace
}  // namespace cafe
