// The accessibility settings as a player meets them: all off on a fresh install, kept like the
// volumes (slot-less keys, untouched by a new game), a hand-edited value read as off with one
// line, and each one turned on and off by a tap on its button on the title screen's settings and
// in the pause menu, whose caption says "On" or "Off" in words.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/UiText.h"
#include "game/menus/AssistToggle.h"
#include "game/saves/Accessibility.h"
#include "game/saves/SceneManagement.h"
#include "game/scenes/PauseMenuBuilder.h"
#include "tests/game/scenes/MenuSceneFixture.h"

namespace cafe {
namespace {

struct AccessibilitySettingsTest : testing::MenuSceneFixture {
  void SetUp() override {
    MenuSceneFixture::SetUp();
    StandIn(1);
    StandIn(5);
  }
  void TearDown() override {
    MenuSceneFixture::TearDown();
    Accessibility::Reload();  // the next test's store: all off, text at its size
  }
};

TEST_F(AccessibilitySettingsTest, AllOffUntilChosenAndKeptLikeTheVolumes) {
  for (const Accessibility::Entry& entry : Accessibility::Entries()) {
    SCOPED_TRACE(entry.key);
    EXPECT_FALSE(Accessibility::On(entry.which));
    Accessibility::Set(entry.which, true);
    EXPECT_EQ(settings->GetInt(entry.key), 1);
    EXPECT_TRUE(Accessibility::On(entry.which));
  }
  SceneManagement::ClearSlot(0);  // a new game
  for (const Accessibility::Entry& entry : Accessibility::Entries())
    EXPECT_TRUE(Accessibility::On(entry.which));
  EXPECT_EQ(engine::UiText::textScale, Accessibility::kLargerText);

  // A store read afresh (the next run's file) gives what it holds.
  auto next = std::make_unique<engine::MemorySettings>();
  next->SetInt("RelaxedMode", 1);
  UseSettings(std::move(next));
  EXPECT_TRUE(Accessibility::RelaxedMode());
  EXPECT_FALSE(Accessibility::ReducedMotion());
  EXPECT_EQ(engine::UiText::textScale, 1);
}

TEST_F(AccessibilitySettingsTest, AStoredLargerTextHoldsFromTheFirstSceneOpened) {
  // The end of the day opened first (nothing there asks for a setting by itself): its text is
  // already grown on its first frame.
  auto stored = std::make_unique<engine::MemorySettings>();
  stored->SetInt("LargerText", 1);
  UseSettings(std::move(stored));
  engine::UiText::textScale = 1;
  Open(4);
  EXPECT_EQ(engine::UiText::textScale, Accessibility::kLargerText);
}

TEST_F(AccessibilitySettingsTest, AHandEditedValueReadsAsOffWithOneLine) {
  auto edited = std::make_unique<engine::MemorySettings>();
  edited->SetInt("ReducedMotion", 7);
  edited->SetInt("GenerousTaps", -1);
  edited->SetInt("LargerText", 1);
  UseSettings(std::move(edited));
  engine::Log::Clear();
  EXPECT_FALSE(Accessibility::ReducedMotion());
  EXPECT_FALSE(Accessibility::GenerousTaps());
  EXPECT_TRUE(Accessibility::On(Assist::LARGER_TEXT));
  ASSERT_EQ(engine::Log::Lines().size(), 2u);
  EXPECT_NE(engine::Log::Lines()[0].find("ReducedMotion 7"), std::string::npos) << engine::Log::Lines()[0];
  Accessibility::On(Assist::REDUCED_MOTION);
  EXPECT_EQ(engine::Log::Lines().size(), 2u) << "said once, not every frame";
  EXPECT_EQ(settings->GetInt("ReducedMotion"), 7) << "nothing is written back until the player chooses";
}

TEST_F(AccessibilitySettingsTest, TheTitlesSettingsPageTurnsEachOneOnAndOff) {
  Open(0);
  Tap("Main Page/Settings");
  Tap("Settings Page/Panel/Accessibility");
  ASSERT_TRUE(Shown("Accessibility Page"));
  EXPECT_FALSE(Shown("Settings Page"));
  for (const Accessibility::Entry& entry : Accessibility::Entries()) {
    SCOPED_TRACE(entry.name);
    const std::string button = std::string("Accessibility Page/Panel/") + entry.name;
    EXPECT_EQ(TextOf(button), std::string(entry.name) + ": Off");
    EXPECT_EQ(TextOf(button + " Explanation"), entry.explanation);
    Tap(button);
    EXPECT_TRUE(Accessibility::On(entry.which));
    EXPECT_EQ(settings->GetInt(entry.key), 1);
    EXPECT_EQ(TextOf(button), std::string(entry.name) + ": On");
  }
  Tap("Accessibility Page/Panel/Relaxed mode");
  EXPECT_FALSE(Accessibility::RelaxedMode());
  EXPECT_EQ(settings->GetInt("RelaxedMode"), 0);
  Tap("Accessibility Page/Panel/Back");
  EXPECT_TRUE(Shown("Settings Page"));
  // Opened again, the page shows what is stored.
  Open(0);
  EXPECT_EQ(TextOf("Accessibility Page/Panel/Reduced motion"), "Reduced motion: On");
  EXPECT_EQ(TextOf("Accessibility Page/Panel/Relaxed mode"), "Relaxed mode: Off");
}

TEST_F(AccessibilitySettingsTest, ThePauseMenuReachesThemTooAndBackLeadsToTheVolumes) {
  engine::SceneManager::Register(2, "café stand-in", [] {
    engine::World::BuildScope scope(engine::World::Current());
    engine::UiCanvas* canvas = MakeCanvas("Canvas", 5);
    engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();
    BuildPauseMenu(*canvas);
  });
  Open(2);
  Tap("Pause Button");
  EXPECT_EQ(TextOf("Main Page/Volume"), "Settings");
  Tap("Main Page/Volume");
  Tap("Volume Page/Accessibility");
  ASSERT_TRUE(Shown("Pause Menu/Accessibility Page"));
  EXPECT_FALSE(Shown("Pause Menu/Volume Page"));
  Tap("Accessibility Page/Panel/Generous taps");
  EXPECT_TRUE(Accessibility::GenerousTaps());
  EXPECT_EQ(TextOf("Accessibility Page/Panel/Generous taps"), "Generous taps: On");
  Tap("Accessibility Page/Panel/Back");
  EXPECT_TRUE(Shown("Pause Menu/Volume Page"));
  // Esc from the accessibility page goes back to the main pause page, the day still paused.
  Tap("Volume Page/Accessibility");
  PressEscape();
  EXPECT_TRUE(Shown("Pause Menu/Main Page"));
  EXPECT_TRUE(PauseBehavior::isPaused);
}

}  // namespace
}  // namespace cafe
