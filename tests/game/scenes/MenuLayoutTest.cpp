// Every menu page laid out as a player sees it, on the real scenes: each button on a panel stands
// inside the panel's inner border (the pause panel: below its band, above its row of paws), and
// each text keeps inside its place (its button's face clear of the round ends, its panel's
// border, the screen) on the reference screen and a small phone, with larger text off and on.
// The accessibility page's explanations come out at one size, and the end of the day's verdict
// (drawn in its background) is not covered by its panel or buttons, "Play Again" included. The shop's own pages are
// measured in ShopSceneTest.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/art/EndVerdict.h"
#include "game/day/EndScreen.h"
#include "game/saves/Accessibility.h"
#include "tests/game/scenes/PlayedDayFixture.h"

namespace cafe {
namespace {

struct MenuLayoutTest : testing::PlayedDayFixture {
  void TearDown() override {
    PlayedDayFixture::TearDown();
    Accessibility::Reload();
  }

  // A menu as a case opens it: the scene, and the part of its canvas that is the menu.
  struct Menu {
    const char* name;
    std::function<void(MenuLayoutTest&)> open;
    const char* root;
    bool buttonsOnPanels = true;  // the end of the day's stand below its panel
  };
  static std::vector<Menu> Menus() {
    return {
        {"title", [](MenuLayoutTest& t) { t.OpenTitle(); }, "Canvas"},
        {"quit question", [](MenuLayoutTest& t) { t.OpenTitle(); }, "Quit Canvas"},
        {"pause menu", [](MenuLayoutTest& t) { t.OpenPaused(); }, "Pause Menu"},
        {"end of day", [](MenuLayoutTest& t) { t.Open(4); }, "Canvas", false},
        {"end of a replay", [](MenuLayoutTest& t) { t.OpenReplayed(); }, "Canvas", false},
        {"shop", [](MenuLayoutTest& t) { t.OpenShop(); }, "Canvas"},
    };
  }

  void OpenTitle() {
    settings->SetInt("DayNumber0", 3);  // a saved game: the character page's warning is filled in
    Open(0);
  }
  // The end of a won day played again for its stars: the line that no money is booked.
  void OpenReplayed() {
    settings->SetInt("ReplayDay0", 1);
    Open(4);
  }
  void OpenShop() {
    settings->SetInt("OverallScore0", 5000);
    Open(5);
    Tap("Café 1");  // fills in the upgrade page
  }
  // The second day in the first café, paused on its settings page (the volume figures filled in).
  void OpenPaused() {
    OpenCafe(0, 2);
    Step(90);  // past the opening cover
    Tap("Pause Button");
    Tap("Pause Menu/Main Page/Volume");
    ASSERT_TRUE(Shown("Pause Menu/Volume Page"));
  }
};

TEST_F(MenuLayoutTest, EveryButtonStandsInsideItsPanelsBorder) {
  for (const Menu& menu : Menus()) {
    SCOPED_TRACE(menu.name);
    menu.open(*this);
    int measured = 0;
    EXPECT_EQ(OverTheirPanelsBorder(menu.root, &measured), std::vector<std::string>{});
    if (menu.buttonsOnPanels) {
      EXPECT_GT(measured, 0) << "no button on a panel";
    }
  }
}

TEST_F(MenuLayoutTest, EveryTextKeepsInsideItsPlace) {
  for (const Menu& menu : Menus()) {
    menu.open(*this);
    for (const Look& look : kLooks) {
      SCOPED_TRACE(std::string(menu.name) + " at " + NameOf(look));
      Use(look);
      int measured = 0;
      EXPECT_EQ(OutsideTheirPlace(menu.root, &measured), std::vector<std::string>{});
      EXPECT_GT(measured, 1);
    }
    Use(kLooks[0]);
  }
}

// With larger text a line too long for its place shrinks; the five explanations must not come
// out at five sizes.
TEST_F(MenuLayoutTest, TheAccessibilityExplanationsComeOutAtOneSize) {
  OpenTitle();
  for (const Look& look : kLooks) {
    SCOPED_TRACE(NameOf(look));
    Use(look);
    std::vector<float> sizes;
    for (const Accessibility::Entry& entry : Accessibility::Entries()) {
      const auto* text = Get("Accessibility Page/Panel/" + std::string(entry.name) + " Explanation")
                             .GetComponent<engine::UiText>();
      ASSERT_NE(text, nullptr);
      sizes.push_back(InkOf(*text).pixelSize);
    }
    for (float size : sizes) EXPECT_FLOAT_EQ(size, sizes.front());
  }
}

// The end of the day draws one of its headlines at random; each must keep inside the panel's
// border, the longest with larger text too.
TEST_F(MenuLayoutTest, EveryHeadlineOfTheEndOfTheDayKeepsInsideThePanel) {
  Open(4);
  auto* screen = Get("EndScreen").GetComponent<EndScreen>();
  ASSERT_NE(screen, nullptr);
  engine::UiText* headline = screen->overText.Get();
  ASSERT_NE(headline, nullptr);
  std::vector<std::string> phrases(screen->winPhrases.begin(), screen->winPhrases.end());
  phrases.insert(phrases.end(), screen->losePhrases.begin(), screen->losePhrases.end());
  for (const Look& look : kLooks) {
    Use(look);
    for (const std::string& phrase : phrases) {
      SCOPED_TRACE(phrase + " at " + NameOf(look));
      headline->text = phrase;
      const Ink ink = InkOf(*headline);
      const auto inside = InsideOfPanel(*Holder(*headline->gameObject));
      ASSERT_TRUE(inside);
      EXPECT_TRUE(Within(ink.rect, *inside)) << Describe(ink.rect) << " in " << Describe(*inside);
    }
  }
}

// The background's trophy or crying cat stands in the lower corner; the wider buttons of the
// end screen once covered a corner of it.
TEST_F(MenuLayoutTest, TheEndOfTheDaysVerdictIsNotCoveredByItsPanelOrButtons) {
  Open(4);
  for (const Look& look : kLooks) {
    SCOPED_TRACE(NameOf(look));
    Use(look);
    const auto* background = Get("End Of Day/Background").GetComponent<engine::UiImage>();
    ASSERT_TRUE(background && background->sprite);
    const auto square = art::EndVerdict(background->sprite->name);
    ASSERT_TRUE(square) << background->sprite->name;
    const engine::ScreenRect picture = background->LayoutRect();
    const engine::ScreenRect verdict{picture.x + picture.w * square->left, picture.y + picture.h * square->top,
                                     picture.w * square->width, picture.h * square->height};
    std::vector<std::string> covering;
    for (const char* name : {"Panel", "Menu Button", "Upgrade Button", "Action Button", "Panel/Play Again Button"}) {
      const engine::ScreenRect r = Get(std::string("End Of Day/") + name).GetComponent<engine::UiImage>()->LayoutRect();
      const bool apart = r.x + r.w <= verdict.x || verdict.x + verdict.w <= r.x || r.y + r.h <= verdict.y ||
                         verdict.y + verdict.h <= r.y;
      if (!apart) covering.push_back(std::string(name) + " " + Describe(r) + " over " + Describe(verdict));
    }
    EXPECT_EQ(covering, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace cafe
