// The café's help, played by taps: the Help button opens the overlay at full size, the café
// floor under it takes no taps while it is open, the day stands still under it (no pause menu), and
// its Close button gives the floor back and the day its speed; the
// pause menu's shade covers the Help button as it covers the rest of the day; Esc closes the help
// before it pauses, and a day paused by itself puts the help away so its menu shows. Its lines keep
// inside the panel, clear of the Close button, at one size on every screen and text size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Application.h"
#include "engine/ui/UiCanvas.h"
#include "game/menus/PauseBehavior.h"
#include "game/saves/SceneManagement.h"
#include "tests/game/scenes/PlayedDayFixture.h"

namespace cafe::testing {
namespace {

using HelpOverlayTest = PlayedDayFixture;

TEST_F(HelpOverlayTest, HelpOpensOverTheFloorAndCloseGivesTheFloorBack) {
  OpenCafe(0, 2);
  ASSERT_TRUE(StepUntil([] { return !Line().empty() && SceneManagement::TakesTaps(); }, 5));
  engine::UiCanvas* overlay = Day().toolTips.Get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->gameObject->ActiveSelf()) << "closed until asked for";

  Tap("Help Button");
  ASSERT_TRUE(overlay->gameObject->ActiveSelf());
  EXPECT_EQ(overlay->transform->Children().front()->localScale, engine::Vector3::One());

  // A tap on a free table with a cat in line seats nobody while the help is open.
  TapTable(0);
  EXPECT_FALSE(Happened("seat"));
  EXPECT_FALSE(TableAt(0).filled);

  Tap("Help Panel/Close");
  EXPECT_FALSE(overlay->gameObject->ActiveSelf());
  TapTable(0);
  EXPECT_TRUE(Happened("seat"));
  EXPECT_TRUE(TableAt(0).filled);
}

TEST_F(HelpOverlayTest, ThePauseShadeCoversTheHelpButton) {
  OpenCafe(0, 2);
  ASSERT_TRUE(StepUntil([] { return SceneManagement::TakesTaps(); }, 5));
  Tap("Pause Button");
  ASSERT_TRUE(PauseBehavior::isPaused);
  Tap("Help Button");
  EXPECT_FALSE(Day().toolTips->gameObject->ActiveSelf());
}

TEST_F(HelpOverlayTest, EscClosesTheHelpFirstAndAPauseNeverOpensBehindIt) {
  OpenCafe(0, 2);
  ASSERT_TRUE(StepUntil([] { return SceneManagement::TakesTaps(); }, 5));
  engine::GameObject* help = Day().toolTips->gameObject;
  PauseBehavior* pause = PauseBehavior::Instance.Get();
  ASSERT_NE(pause, nullptr);

  Tap("Help Button");
  ASSERT_TRUE(help->ActiveSelf());
  PressEscape();
  EXPECT_FALSE(help->ActiveSelf()) << "Esc goes back one page: off the help";
  EXPECT_FALSE(PauseBehavior::isPaused) << "and not on to the pause menu";
  PressEscape();
  EXPECT_TRUE(pause->MenuShown()) << "with the help closed, Esc pauses as ever";
  pause->UnpauseGame();
  Step(2);

  // The player looks away while reading the help: the day pauses, and its menu is what shows.
  Tap("Help Button");
  ASSERT_TRUE(help->ActiveSelf());
  engine::Application::SetFocus(false);
  EXPECT_TRUE(pause->MenuShown());
  EXPECT_FALSE(help->ActiveSelf()) << "the pause menu would open hidden behind the help";
  Step(2);
  EXPECT_TRUE(PauseBehavior::isPaused) << "closing the help on the way must not resume the paused day";
  EXPECT_EQ(engine::Time::timeScale, 0);
  engine::Application::SetFocus(true);
}

TEST_F(HelpOverlayTest, TheDayStandsStillWhileTheHelpIsOpen) {
  OpenCafe(0, 2, [] { Built<LevelManager>().levelTestingSpeed = 2; });
  ASSERT_TRUE(StepUntil([] { return !Line().empty() && SceneManagement::TakesTaps(); }, 5));
  Customer& cat = *Members(*Line().front()).front();
  StepSeconds(0.5);
  ASSERT_GT(cat.remainingTime, 0) << "the cat in line is losing patience";

  Tap("Help Button");
  const float patience = cat.remainingTime;
  const float open = Day().timeOpen;
  StepSeconds(3);
  EXPECT_EQ(cat.remainingTime, patience) << "a cat loses no patience while the help is read";
  EXPECT_EQ(Day().timeOpen, open);
  EXPECT_FALSE(PauseBehavior::Instance->MenuShown()) << "the help alone shows";

  Tap("Help Panel/Close");
  StepSeconds(0.5);
  EXPECT_FALSE(PauseBehavior::isPaused);
  EXPECT_EQ(engine::Time::timeScale, 2) << "the day runs on at its own speed";
  EXPECT_LT(cat.remainingTime, patience);
  EXPECT_LT(Day().timeOpen, open);
}

TEST_F(HelpOverlayTest, TheLinesKeepInsideThePanelClearOfCloseAtOneSize) {
  OpenCafe(0, 2);
  Tap("Help Button");
  for (const Look& look : kLooks) {
    SCOPED_TRACE(NameOf(look));
    Use(look);
    int measured = 0;
    EXPECT_EQ(OutsideTheirPlace("Tool Tips", &measured), std::vector<std::string>{});
    EXPECT_EQ(measured, 7) << "the heading, five lines and Close";
    const engine::ScreenRect close = Get("Help Panel/Close").GetComponent<engine::UiElement>()->Rect();
    std::vector<float> sizes;
    for (engine::Transform* child : Get("Help Panel").transform.Children()) {
      if (child->gameObject->name != "Line") continue;
      const Ink ink = InkOf(*child->gameObject->GetComponent<engine::UiText>());
      sizes.push_back(ink.pixelSize);
      EXPECT_LE(ink.rect.y + ink.rect.h, close.y) << "over Close: " << Describe(ink.rect);
    }
    ASSERT_EQ(sizes.size(), 5u);
    for (float size : sizes) EXPECT_FLOAT_EQ(size, sizes.front());
  }
}

}  // namespace
}  // namespace cafe::testing
