// The café's pause menu as built for the café scene, played by taps: the pause button freezes
// the day behind a shade that takes every tap, the volume page and back, resume, restart and the
// title, Esc, and every button and text big enough at 640 x 360.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/saves/SceneManagement.h"
#include "game/scenes/PauseMenuBuilder.h"
#include "tests/game/scenes/MenuSceneFixture.h"

namespace cafe {
namespace {

struct PauseMenuBuilderTest : testing::MenuSceneFixture {
  void SetUp() override {
    MenuSceneFixture::SetUp();
    StandIn(0);
    // A café stand-in: its canvas with one button of the day's own, and the pause menu on it.
    engine::SceneManager::Register(2, "café stand-in", [] {
      engine::World::BuildScope scope(engine::World::Current());
      engine::UiCanvas* canvas = MakeCanvas("Canvas", 5);
      engine::GameObject* hud = MakePage(*canvas, "Hud");
      MakeButton(*hud, "Help", {.caption = "?"}, UiPlace::At({0, 0}, {20, 20}, {200, 100}));
      engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();
      BuildPauseMenu(*canvas);
    });
    Open(2);
  }
};

TEST_F(PauseMenuBuilderTest, ThePauseButtonFreezesTheDayBehindAShade) {
  Tap("Pause Button");
  EXPECT_TRUE(PauseBehavior::isPaused);
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_TRUE(Shown("Pause Shade"));
  EXPECT_TRUE(Shown("Pause Menu/Main Page"));
  EXPECT_FALSE(Shown("Pause Menu/Volume Page"));

  int helpClicks = 0;
  Get("Hud/Help").GetComponent<engine::Button>()->onClick.AddListener([&helpClicks] { ++helpClicks; });
  Tap("Hud/Help");  // under the shade
  EXPECT_EQ(helpClicks, 0);

  Tap("Pause Menu/Main Page/Volume");
  EXPECT_TRUE(Shown("Pause Menu/Volume Page"));
  EXPECT_EQ(TextOf("Volume Page/Music Value"), "100");
  Tap("Volume Page/Back");
  EXPECT_TRUE(Shown("Pause Menu/Main Page"));

  Tap("Main Page/Resume");
  EXPECT_FALSE(PauseBehavior::isPaused);
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(Shown("Pause Shade"));
  EXPECT_FALSE(Shown("Pause Menu"));
  Tap("Hud/Help");
  EXPECT_EQ(helpClicks, 1);
}

TEST_F(PauseMenuBuilderTest, EscapeOpensAndClosesTheMenu) {
  PressEscape();
  EXPECT_TRUE(Shown("Pause Menu"));
  PressEscape();
  EXPECT_FALSE(Shown("Pause Menu"));
  EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(PauseMenuBuilderTest, RestartAndTheTitleLoadTheirScenes) {
  struct Case {
    const char* button;
    int scene;
  } cases[] = {{"Main Page/Restart", 2}, {"Main Page/Main Menu", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Open(2);
    Tap("Pause Button");
    Tap(c.button);
    EXPECT_EQ(engine::Time::timeScale, 1);
    engine::Ref<engine::GameObject> old = Find("Pause Button");
    driver->Step(60);
    EXPECT_EQ(Scene(), c.scene);
    EXPECT_FALSE(old);
  }
}

TEST_F(PauseMenuBuilderTest, EveryButtonAndTextIsBigEnoughOnASmallPhone) {
  Tap("Pause Button");
  Tap("Main Page/Volume");  // fills in the volume numbers
  int measured = 0;
  EXPECT_EQ(TooSmallAt640x360({"Canvas"}, &measured), std::vector<std::string>{});
  EXPECT_GT(measured, 10);
  // Every button's caption reads against its face.
  int labels = 0;
  EXPECT_EQ(LowContrastButtons({"Canvas"}, &labels), std::vector<std::string>{});
  EXPECT_GT(labels, 5);
}

}  // namespace
}  // namespace cafe
