// The title screen played by taps: a new game with the waiter chosen on the character page,
// continuing into the shop, the continue button and the new-game warning by the stored day, the
// background by the character's look, the volume sliders, the line about a broken difficulty
// table, Esc asking before quitting, and every button and text big enough at 640 x 360.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/render/Application.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/art/Art.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/game/scenes/MenuSceneFixture.h"

namespace cafe {
namespace {

// Scenes 1 and 5 are where the title's buttons lead: Start on the character page ends in 1,
// Continue in 5.
struct TitleSceneTest : testing::MenuSceneFixture {
  void SetUp() override {
    MenuSceneFixture::SetUp();
    StandIn(1);
    StandIn(5);
  }
  void TearDown() override {
    // The quit request belongs to the whole application, not to one test's world, so a request
    // left set would make a later check that nobody asked to quit fail.
    engine::Application::ClearQuitRequest();
    MenuSceneFixture::TearDown();
  }
  // Writes straight to the settings of slot 0, the digit that ends each key. Call it before Open,
  // so the title is built from these values.
  void SaveSlot(int day, int character) {
    settings->SetInt("DayNumber0", day);
    settings->SetInt("Character0", character);
    settings->SetInt("OverallScore0", 300);
  }
  // Portraits are compared by address, which works because asking Art for the same name again
  // gives the same sprite.
  const engine::Sprite* Portrait() {
    return Get("Character Page/Panel/Portrait").GetComponent<engine::UiImage>()->sprite.get();
  }
};

TEST_F(TitleSceneTest, ANewGameStartsDayOneWithTheWaiterChosen) {
  // The page starts on the saved waiter 2, so two taps on Next go 2, 3, 4.
  SaveSlot(5, 2);
  Open(0);
  Tap("Main Page/New Game");
  EXPECT_TRUE(Shown("Character Page"));
  EXPECT_FALSE(Shown("Main Page"));
  EXPECT_TRUE(Shown("Character Page/Panel/Replaces Save"));
  EXPECT_EQ(Portrait(), Art::Get("waiter/2/portrait").get());
  Tap("Character Page/Panel/Next");
  Tap("Character Page/Panel/Next");
  EXPECT_EQ(Portrait(), Art::Get("waiter/4/portrait").get());
  EXPECT_EQ(settings->GetInt("Character0"), 2) << "nothing stored before the start";

  Tap("Character Page/Panel/Start");
  EXPECT_EQ(settings->GetInt("Character0"), 4);
  EXPECT_EQ(settings->GetInt("DayNumber0"), 1);
  EXPECT_EQ(settings->GetInt("CafeTwoDifficulty0"), 1);
  // The 300 saved above must be removed, not merely set to zero.
  EXPECT_FALSE(settings->HasKey("OverallScore0"));
  // Waits at most 600 frames for the scene change and stops as soon as it happens; the check below
  // reports a timeout.
  for (int frame = 0; frame < 600 && Scene() != 1; ++frame) driver->Step();
  EXPECT_EQ(Scene(), 1);
}

TEST_F(TitleSceneTest, StepsBackFromTheFirstWaiterToTheLastAndBackToTheTitle) {
  Open(0);
  Tap("Main Page/New Game");
  EXPECT_EQ(Portrait(), Art::Get("waiter/0/portrait").get());
  // The choice wraps round the six waiters: 0 back to 5, then 5 forward to 0.
  Tap("Character Page/Panel/Previous");
  EXPECT_EQ(Portrait(), Art::Get("waiter/5/portrait").get());
  Tap("Character Page/Panel/Next");
  EXPECT_EQ(Portrait(), Art::Get("waiter/0/portrait").get());
  Tap("Character Page/Panel/Back");
  EXPECT_TRUE(Shown("Main Page"));
  Tap("Main Page/New Game");
  PressEscape();  // the back key, too
  EXPECT_TRUE(Shown("Main Page"));
  EXPECT_FALSE(Shown("Quit Shade"));
  // Browsing the waiters and leaving the page must not create a save.
  EXPECT_FALSE(settings->HasKey("DayNumber0"));
}

TEST_F(TitleSceneTest, ContinueIsOfferedForASavedCafeAndOpensTheShop) {
  struct Case {
    std::optional<int> day;
    bool offered;
  } cases[] = {{std::nullopt, false}, {1, false}, {2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day.value_or(-1));
    // The settings outlive each round, so the key is removed first; otherwise the case without a
    // day could see an old one.
    settings->DeleteKey("DayNumber0");
    if (c.day) settings->SetInt("DayNumber0", *c.day);
    Open(0);
    EXPECT_EQ(Shown("Main Page/Continue"), c.offered);
    // The character page is closed here, so the warning's own active flag is read rather than
    // whether it is on screen.
    EXPECT_EQ(Find("Character Page/Panel/Replaces Save")->ActiveSelf(), c.offered);
  }
  // Relies on the last case, day 2, having left its title open with the button on offer.
  Tap("Main Page/Continue");
  driver->Step(60);
  EXPECT_EQ(Scene(), 5);
}

TEST_F(TitleSceneTest, TheBackgroundWearsTheCharactersLook) {
  // An odd character gets background 1 and an even one background 0, so 3 and 2 cover both.
  for (int character : {3, 2}) {
    SCOPED_TRACE(character);
    SaveSlot(2, character);
    Open(0);
    EXPECT_EQ(Get("Title Background").GetComponent<engine::UiImage>()->sprite.get(),
              Art::Get(character % 2 ? "ui/title/1" : "ui/title/0").get());
  }
}

TEST_F(TitleSceneTest, TheSettingsPageStoresBothVolumes) {
  Open(0);
  Tap("Main Page/Settings");
  ASSERT_TRUE(Shown("Settings Page"));
  EXPECT_EQ(TextOf("Settings Page/Panel/Music Value"), "100");
  for (const char* row : {"Music", "Effects"}) {
    SCOPED_TRACE(row);
    auto* slider = Get(std::string("Settings Page/Panel/") + row + " Slider").GetComponent<engine::Slider>();
    const engine::ScreenRect track = slider->Rect();
    // A quarter of the way along a track that runs from 0 to 100 gives 25, with 1 allowed for
    // rounding.
    engine::Input::InjectTap({track.x + track.w * 0.25f, track.y + track.h / 2});
    driver->Step(2);
    EXPECT_NEAR(slider->Value(), 25, 1);
  }
  EXPECT_NEAR(settings->GetInt("Music"), 25, 1);
  EXPECT_NEAR(settings->GetInt("SFX"), 25, 1);
  EXPECT_EQ(TextOf("Settings Page/Panel/Effects Value"), std::to_string(settings->GetInt("SFX")));
  Tap("Settings Page/Panel/Back");
  EXPECT_TRUE(Shown("Main Page"));
}

// A café whose difficulty table cannot be read refuses to open; the title says so in one line.
TEST_F(TitleSceneTest, ABrokenDifficultyTableIsNamedOnTheTitle) {
  Open(0);
  EXPECT_FALSE(Shown("Main Page/Broken Table"));

  engine::testing::TempDir assets;
  std::filesystem::create_directories(assets.Path() / "tables");
  // Café 1 gets a full row of three values, café 2 a row one value short and café 3 no file at
  // all, so the message must name 2 and 3.
  std::ofstream(assets.Path() / "tables/cafe1_difficulty.csv") << "10,12,40";
  std::ofstream(assets.Path() / "tables/cafe2_difficulty.csv") << "10,12";
  const char* previous = std::getenv("CATCAFE_ASSET_DIR");
  // Copied because setenv may invalidate the text that getenv pointed to.
  const std::string kept = previous ? previous : "";
  setenv("CATCAFE_ASSET_DIR", assets.Path().c_str(), 1);
  Open(0);
  // A variable that was not set before is removed again, not left behind empty.
  if (previous) {
    setenv("CATCAFE_ASSET_DIR", kept.c_str(), 1);
  } else {
    unsetenv("CATCAFE_ASSET_DIR");
  }
  EXPECT_TRUE(Shown("Main Page/Broken Table"));
  EXPECT_EQ(TextOf("Main Page/Broken Table"),
            "The difficulty tables of cafés 2 and 3 are broken, so they cannot open (see the log).");
}

TEST_F(TitleSceneTest, EscapeAsksBeforeQuittingAndTheQuestionTakesEveryTap) {
  Open(0);
  PressEscape();
  ASSERT_TRUE(Shown("Quit Shade"));
  Tap("Main Page/Settings");  // under the question: the shade takes it
  EXPECT_FALSE(Shown("Settings Page"));
  Tap("Quit Panel/Stay");
  EXPECT_FALSE(Shown("Quit Shade"));
  EXPECT_FALSE(engine::Application::QuitRequested());
  PressEscape();
  PressEscape();  // Esc again keeps playing
  EXPECT_FALSE(Shown("Quit Shade"));
  PressEscape();
  Tap("Quit Panel/Quit");
  EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(TitleSceneTest, EveryButtonAndTextIsBigEnoughOnASmallPhone) {
  // A save on day 3 brings up the Continue button, so it is measured too.
  SaveSlot(3, 0);
  Open(0);
  int measured = 0;
  EXPECT_EQ(TooSmallAt640x360({"Canvas", "Quit Canvas"}, &measured), std::vector<std::string>{});
  // An empty list of faults would also come from finding nothing to measure, so a minimum count is
  // required.
  EXPECT_GT(measured, 20);
  // Every button's caption reads against its face.
  int labels = 0;
  EXPECT_EQ(LowContrastButtons({"Canvas", "Quit Canvas"}, &labels), std::vector<std::string>{});
  EXPECT_GT(labels, 10);
}

}  // namespace
}  // namespace cafe
