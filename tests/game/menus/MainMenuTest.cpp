// The title screen's controller: a new game (the slot cleared and day one written, the volumes
// kept, then the fade into the first café), continuing into the shop, the continue button by day
// number, the background by the character's parity, the menu music, the pages, and Esc asking
// before the game quits.
#include <gtest/gtest.h>

#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Application.h"
#include "game/menus/MainMenu.h"
#include "tests/game/menus/MenuFixture.h"

namespace cafe {
namespace {

// Builds a title screen into the fixture's scene and drives it through its public calls, or
// through Esc, while frames are stepped by hand. Stored values go in before Build, because the
// continue button and the background are settled by the time it returns. Results are read back
// from the settings map, the active scene index, the log and the objects' own active flags.
// Loading a scene replaces its objects, so tests that loop over cases load scene 0 and call Build
// again each time.
struct MainMenuTest : testing::MenuFixture {
  engine::Ref<MainMenu> menu;
  engine::Ref<engine::Animator> background;

  void TearDown() override {
    // The quit request is static state that would outlive the test, so one confirmed quit could
    // make a later test's "not requested" check fail.
    engine::Application::ClearQuitRequest();
    MenuFixture::TearDown();
  }

  void Build() {
    InScene([&] {
      // Creation order sets the child indexes that OpenPageButton and GetChild use: 0 is Main, 1
      // Characters, 2 Settings. Only Main starts active.
      for (const char* name : {"Main", "Characters", "Settings"}) {
        engine::CreateGameObject(name, &CanvasObject()->transform)->SetActive(std::string(name) == "Main");
      }
      // Awake runs when the InScene scope closes, so the fields assigned below are already set by
      // then.
      auto* title = engine::CreateGameObject("MainMenu")->AddComponent<MainMenu>();
      background = title->gameObject->AddComponent<engine::Animator>();
      title->mainBGAnimator = background;
      title->continueButton = engine::CreateGameObject("Continue", CanvasObject()->transform.GetChild(0));
      title->newGameWarning = engine::CreateGameObject("Warning", CanvasObject()->transform.GetChild(1));
      engine::GameObject* confirm = engine::CreateGameObject("Quit?");
      confirm->SetActive(false);
      title->quitConfirm = confirm;
      menu = title;
    });
    driver->Step();
  }
  // Reads the object's own flag, not its parents': the warning counts as shown even while the
  // Characters page holding it is hidden. An empty reference counts as not shown.
  bool Shown(const engine::Ref<engine::GameObject>& object) const { return object && object->ActiveSelf(); }
};

TEST_F(MainMenuTest, ANewGameClearsTheSlotWritesDayOneAndFadesIntoTheFirstCafe) {
  // Each key starts at 7 so that a leftover is visible: five must vanish, while DayNumber0 and
  // CafeTwoDifficulty0 must come back as 1.
  for (const char* key : {"DayNumber0", "OverallScore0", "Cafe0", "CafeUnlocks0", "RetryHandicap0",
                          "Cafe2Furniture0", "CafeTwoDifficulty0"}) {
    settings->SetInt(key, 7);
  }
  settings->SetInt("Character0", 3);
  settings->SetInt("DayNumber1", 9);  // another slot
  Build();
  ASSERT_TRUE(Shown(menu->continueButton));
  Audio().SetMusicVolume(40);
  Audio().SetSFXVolume(30);
  // Drops the events from the volume changes above, so the count of five below belongs to NewGame
  // alone.
  analytics->Clear();

  menu->NewGame();
  // Comparing the whole map also catches a key that should have gone or was never expected; the
  // other slot's DayNumber1 must survive.
  EXPECT_EQ(settings->Values(), (std::map<std::string, int>{{"CafeOneDifficulty0", 1},
                                                            {"CafeThreeDifficulty0", 1},
                                                            {"CafeTwoDifficulty0", 1},
                                                            {"Character0", 0},
                                                            {"DayNumber0", 1},
                                                            {"DayNumber1", 9},
                                                            {"Music", 40},
                                                            {"SFX", 30}}));
  EXPECT_EQ(analytics->Events().size(), 5u);
  EXPECT_FALSE(Shown(menu->continueButton));
  // The cap of 600 frames turns a load that never happens into a failure instead of an endless
  // loop.
  for (int frame = 0; frame < 600 && Scene() != 1; ++frame) driver->Step();
  EXPECT_EQ(Scene(), 1);
  // straight in after the load's few frames: no fade, and no loading screen for a quick load
  EXPECT_LT(engine::Time::time, SceneManagement::kLoadingScreenDelay);
}

TEST_F(MainMenuTest, ContinueOpensTheShopAfterTheTransition) {
  settings->SetInt("DayNumber0", 4);
  Build();
  menu->ContinueGame();
  // Pins the length of the transition: after 59 frames the title is still active, and the 60th
  // brings in scene 5.
  driver->Step(59);
  EXPECT_EQ(Scene(), 0);
  driver->Step();
  EXPECT_EQ(Scene(), 5);
  EXPECT_EQ(settings->GetInt("DayNumber0"), 4);
}

TEST_F(MainMenuTest, ContinueIsOfferedOnlyPastTheFirstDay) {
  struct Case {
    int day;  // -1: never stored
    bool offered;
  } cases[] = {{-1, false}, {0, false}, {1, false}, {2, true}, {30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    engine::SceneManager::LoadNow(0);
    // Settings outlive the scene load, so the previous case's day must be removed for -1 to mean
    // an absent key.
    settings->DeleteKey("DayNumber0");
    if (c.day >= 0) settings->SetInt("DayNumber0", c.day);
    Build();
    EXPECT_EQ(Shown(menu->continueButton), c.offered);
    EXPECT_EQ(Shown(menu->newGameWarning), c.offered) << "a new game warns only when it replaces a café";
  }
}

TEST_F(MainMenuTest, TheBackgroundFollowsTheCharactersParity) {
  struct Case {
    int character;
    // The negative cases matter because -1 % 2 is -1 in C++: a test for a remainder of 1 would
    // take -1 for even.
    const char* trigger;
  } cases[] = {{0, "MascBG"}, {2, "MascBG"}, {3, "FemBG"}, {1, "FemBG"}, {-1, "FemBG"}, {-4, "MascBG"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    engine::SceneManager::LoadNow(0);
    settings->SetInt("Character0", c.character);
    Build();
    EXPECT_TRUE(background->IsTriggerSet(c.trigger));
    // A sum of 1 proves that the other trigger was not fired as well, and that the right one fired
    // only once.
    EXPECT_EQ(background->TriggerCount("FemBG") + background->TriggerCount("MascBG"), 1);
  }
}

TEST_F(MainMenuTest, TheMenuMusicReplacesTheCafesMusic) {
  // Started first so that the last check sees music being stopped, not music that never played.
  Audio().PlayMusic("BackgroundMusic");
  Build();
  EXPECT_TRUE(MusicSource("MenuMusic").IsPlaying());
  EXPECT_FALSE(MusicSource("BackgroundMusic").IsPlaying());
}

TEST_F(MainMenuTest, PagesShowOneAtATimeAndAMissingCanvasIsReported) {
  Build();
  menu->OpenPageButton(2);
  engine::Transform& pages = CanvasObject()->transform;
  EXPECT_FALSE(pages.GetChild(0)->gameObject->ActiveSelf());
  EXPECT_FALSE(pages.GetChild(1)->gameObject->ActiveSelf());
  EXPECT_TRUE(pages.GetChild(2)->gameObject->ActiveSelf());
  // Empties only the menu's own reference; the canvas object lives on, so pages stays valid and
  // can show that the failed call left page 2 up.
  menu->canvas.Reset();
  engine::Log::Clear();
  menu->OpenPageButton(0);
  EXPECT_TRUE(engine::Log::Contains("mainMenuCanvas not found!"));
  EXPECT_TRUE(pages.GetChild(2)->gameObject->ActiveSelf());
}

TEST_F(MainMenuTest, EscapeGoesBackToTheMainPageThenAsksBeforeQuitting) {
  Build();
  menu->OpenPageButton(1);
  PressEscape();
  EXPECT_TRUE(CanvasObject()->transform.GetChild(0)->gameObject->ActiveSelf());
  EXPECT_FALSE(menu->IsAskingToQuit());
  PressEscape();
  EXPECT_TRUE(menu->IsAskingToQuit());
  EXPECT_FALSE(engine::Application::QuitRequested());
  PressEscape();  // Esc again keeps playing
  EXPECT_FALSE(menu->IsAskingToQuit());
  EXPECT_FALSE(engine::Application::QuitRequested());
  // The Esc before this closed the question, so it has to be opened again before each answer is
  // tried.
  PressEscape();
  menu->CancelQuit();  // "No"
  EXPECT_FALSE(menu->IsAskingToQuit());
  PressEscape();
  menu->ConfirmQuit();  // "Yes"
  EXPECT_TRUE(engine::Application::QuitRequested());
}

}  // namespace
}  // namespace cafe
