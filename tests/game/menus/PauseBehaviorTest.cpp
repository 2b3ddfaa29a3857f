// The pause menu: pausing freezes every wait and movement and holds the looping sounds, resuming
// lets them go again at the day's own speed, the pause flag outlives the resuming frame, Esc and
// a loss of focus open the menu (and nothing resumes by itself), and restart and the title load
// their scenes.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Application.h"
#include "engine/ui/UiImage.h"
#include "game/menus/PauseBehavior.h"
#include "tests/game/menus/MenuFixture.h"

namespace cafe {
namespace {

// Something of the day that waits and moves in game time.
struct Clockwork : engine::Component {
  bool waited = false;
  float travelled = 0;
  void Start() override { StartRoutine(Wait()); }
  void Update() override { travelled += engine::Time::deltaTime; }
  engine::Routine Wait() {
    co_await engine::WaitForSeconds{1};
    waited = true;
  }
};

// Runs a test's step inside a frame's per-frame calls, before the observer below.
struct DuringFrame : engine::Component {
  std::function<void()> act;
  void Update() override {
    if (auto step = std::exchange(act, nullptr)) step();
  }
};

// Reads the pause flag later in the same frame, as the waiter does.
struct FlagObserver : engine::Component {
  static constexpr int executionOrder = 100;
  bool seen = false;
  void Update() override { seen = PauseBehavior::isPaused; }
};

struct PauseBehaviorTest : testing::MenuFixture {
  engine::Ref<PauseBehavior> pause;
  engine::Ref<Clockwork> clockwork;
  engine::Ref<DuringFrame> during;
  engine::Ref<FlagObserver> observer;
  engine::SpriteRef backgrounds[2] = {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>()};

  void SetUp() override {
    MenuFixture::SetUp();
    PauseBehavior::isPaused = false;
    PauseBehavior::resumeTimeScale = 1;
    engine::Random::InitState(3);
  }
  void TearDown() override {
    engine::Application::SetFocus(true);
    PauseBehavior::resumeTimeScale = 1;
    MenuFixture::TearDown();
  }

  // A café's pause panel, hidden, with its two pages, and something that waits and moves.
  void Build() {
    InScene([&] {
      engine::GameObject* panel = engine::CreateGameObject("Pause Menu", &CanvasObject()->transform);
      panel->AddComponent<engine::UiImage>();
      engine::CreateGameObject("Main", &panel->transform);
      engine::CreateGameObject("Volumes", &panel->transform)->SetActive(false);
      panel->SetActive(false);
      auto* behaviour = engine::CreateGameObject("Pause")->AddComponent<PauseBehavior>();
      behaviour->pauseMenu = panel;
      behaviour->pauseBackgrounds = {backgrounds[0], backgrounds[1]};
      pause = behaviour;
      engine::GameObject* day = engine::CreateGameObject("Day");
      clockwork = day->AddComponent<Clockwork>();
      during = day->AddComponent<DuringFrame>();
      observer = day->AddComponent<FlagObserver>();
    });
    driver->Step();
  }
  engine::GameObject& Panel() { return *pause->pauseMenu; }
  bool PageShown(int n) { return Panel().transform.GetChild(n)->gameObject->ActiveSelf(); }
};

TEST_F(PauseBehaviorTest, PausingFreezesEveryWaitAndMovementUntilResumed) {
  Build();
  Audio().PlaySound("Clock");
  driver->Step(29);
  const float before = clockwork->travelled;
  EXPECT_NEAR(before, 0.5f, 1e-4);

  pause->PauseGame();
  EXPECT_TRUE(PauseBehavior::isPaused);
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_TRUE(pause->MenuShown());
  EXPECT_EQ(Scenes().canvas->sortingOrder, 2);
  const engine::SpriteRef shown = Panel().GetComponent<engine::UiImage>()->sprite;
  EXPECT_TRUE(shown == backgrounds[0] || shown == backgrounds[1]);
  EXPECT_TRUE(SoundSource("Clock").IsPaused());
  EXPECT_TRUE(Audio().FindRepeatingSound("Meow")->audioSource->IsPlaying());
  EXPECT_TRUE(MusicSource("MenuMusic").IsPlaying() || !MusicSource("MenuMusic").IsPaused());

  driver->Step(600);
  EXPECT_FALSE(clockwork->waited);
  EXPECT_FLOAT_EQ(clockwork->travelled, before);
  EXPECT_TRUE(SoundSource("Clock").IsPaused());

  pause->UnpauseGame();
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(pause->MenuShown());
  EXPECT_EQ(Scenes().canvas->sortingOrder, 0);
  EXPECT_FALSE(SoundSource("Clock").IsPaused());
  EXPECT_TRUE(SoundSource("Clock").IsPlaying());
  driver->Step(31);
  EXPECT_TRUE(clockwork->waited);
  EXPECT_NEAR(clockwork->travelled, before + 31 / 60.f, 1e-4);
}

// The tap that pressed "resume" is still ignored by the waiter: the flag clears at the end of
// the frame. Resuming and pausing again in one frame leaves the flag false, as the pending
// end-of-frame step still runs, though the game stays frozen behind the menu.
TEST_F(PauseBehaviorTest, ThePauseFlagClearsAtTheEndOfTheResumingFrame) {
  Build();
  pause->PauseGame();
  during->act = [this] { pause->UnpauseGame(); };
  driver->Step();
  EXPECT_TRUE(observer->seen);
  EXPECT_FALSE(PauseBehavior::isPaused);

  pause->PauseGame();
  during->act = [this] {
    pause->UnpauseGame();
    pause->PauseGame();
  };
  driver->Step();
  EXPECT_FALSE(PauseBehavior::isPaused);
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_TRUE(pause->MenuShown());
}

// A day played at the level manager's testing speed resumes at that speed, not at 1.
TEST_F(PauseBehaviorTest, ADayResumesAtItsOwnSpeed) {
  for (float speed : {2.f, 0.5f, 1.f}) {
    SCOPED_TRACE(speed);
    engine::SceneManager::LoadNow(1);
    PauseBehavior::resumeTimeScale = speed;
    Build();
    pause->PauseGame();
    driver->Step(60);
    pause->UnpauseGame();
    EXPECT_EQ(engine::Time::timeScale, speed);
    driver->Step(static_cast<int>(60 / speed) - 1);
    EXPECT_FALSE(clockwork->waited);
    driver->Step();
    EXPECT_TRUE(clockwork->waited);
  }
}

TEST_F(PauseBehaviorTest, BothBackgroundsComeUp) {
  Build();
  std::set<const engine::Sprite*> seen;
  for (int i = 0; i < 40; ++i) {
    pause->PauseGame();
    seen.insert(Panel().GetComponent<engine::UiImage>()->sprite.get());
    pause->UnpauseGame();
  }
  EXPECT_EQ(seen, (std::set<const engine::Sprite*>{backgrounds[0].get(), backgrounds[1].get()}));
}

TEST_F(PauseBehaviorTest, EscapeOpensTheMenuGoesBackAPageAndResumes) {
  Build();
  PressEscape();
  EXPECT_TRUE(pause->MenuShown());
  EXPECT_EQ(engine::Time::timeScale, 0);
  pause->OpenPageButton(1);
  EXPECT_FALSE(PageShown(0));
  EXPECT_TRUE(PageShown(1));
  PressEscape();  // from the volumes back to the main page
  EXPECT_TRUE(pause->MenuShown());
  EXPECT_TRUE(PageShown(0));
  EXPECT_FALSE(PageShown(1));
  PressEscape();
  EXPECT_FALSE(pause->MenuShown());
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(PauseBehavior::isPaused);
}

TEST_F(PauseBehaviorTest, TheMenuOpensOnItsMainPageWhereverItWasClosed) {
  Build();
  pause->PauseGame();
  pause->OpenPageButton(1);
  pause->UnpauseGame();
  pause->PauseGame();
  EXPECT_TRUE(PageShown(0));
  EXPECT_FALSE(PageShown(1));
}

TEST_F(PauseBehaviorTest, LosingFocusPausesTheDayAndNothingResumesByItself) {
  Build();
  engine::Application::SetFocus(false);
  EXPECT_TRUE(pause->MenuShown());
  EXPECT_EQ(engine::Time::timeScale, 0);
  engine::Application::SetFocus(true);
  driver->Step(120);
  EXPECT_TRUE(pause->MenuShown());
  EXPECT_TRUE(PauseBehavior::isPaused);
  EXPECT_FALSE(clockwork->waited);

  // Looking away again while paused changes nothing; the player resumes when ready.
  pause->OpenPageButton(1);
  engine::Application::SetFocus(false);
  EXPECT_TRUE(PageShown(1));
  engine::Application::SetFocus(true);
  pause->UnpauseGame();
  driver->Step(61);
  EXPECT_TRUE(clockwork->waited);
}

TEST_F(PauseBehaviorTest, RestartReloadsTheCafeAndTheTitleButtonLoadsTheTitle) {
  struct Case {
    void (PauseBehavior::*press)();
    int scene;
  } cases[] = {{&PauseBehavior::RestartGame, 2}, {&PauseBehavior::ReturnToMainMenu, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    engine::SceneManager::LoadNow(2);
    Build();
    engine::Ref<engine::GameObject> marker = world->Find("Scene 2");
    pause->PauseGame();
    ((*pause).*c.press)();
    EXPECT_EQ(engine::Time::timeScale, 1);  // the transition plays
    EXPECT_FALSE(pause->MenuShown());
    driver->Step(60);
    EXPECT_EQ(Scene(), c.scene);
    EXPECT_FALSE(marker) << "a fresh scene";
  }
}

TEST_F(PauseBehaviorTest, WithoutAPanelThePagesAreReportedAndTheGameStillPauses) {
  Build();
  pause->pauseMenu.Reset();
  engine::Log::Clear();
  pause->OpenPageButton(1);
  EXPECT_TRUE(engine::Log::Contains("pauseMenu not found!"));
  pause->PauseGame();
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_TRUE(PauseBehavior::isPaused);
}

TEST_F(PauseBehaviorTest, ASecondOneInTheSceneRemovesItsObject) {
  Build();
  engine::Ref<engine::GameObject> extra;
  InScene([&] {
    extra = engine::CreateGameObject("Extra Pause");
    extra->AddComponent<PauseBehavior>();
  });
  driver->Step();
  EXPECT_FALSE(extra);
  EXPECT_EQ(PauseBehavior::Instance, pause);
  engine::Application::SetFocus(false);  // only the scene's own one answers
  EXPECT_TRUE(pause->MenuShown());
}

}  // namespace
}  // namespace cafe
