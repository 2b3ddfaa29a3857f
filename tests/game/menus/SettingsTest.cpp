// The volume sliders: placed at the current volumes without storing them again, and each slider
// storing its own volume (as a whole number) through the audio manager when it moves; a change
// (a drag's or an accessibility button's) written to storage once the pointer lets go.
#include <gtest/gtest.h>

#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiText.h"
#include "game/menus/AssistToggle.h"
#include "game/menus/Settings.h"
#include "tests/game/menus/MenuFixture.h"

namespace cafe {
namespace {

// Settings in memory that count how often they are written to storage.
struct CountedSettings : engine::MemorySettings {
  int flushes = 0;
  bool Flush() override {
    ++flushes;
    return true;
  }
};

struct SettingsTest : testing::MenuFixture {
  engine::Ref<Settings> page;

  void Build() {
    InScene([&] {
      engine::GameObject* object = engine::CreateGameObject("Settings");
      auto* settingsPage = object->AddComponent<Settings>();
      settingsPage->musicSlider =
          engine::CreateGameObject("Music", &object->transform)->AddComponent<engine::Slider>();
      settingsPage->sfxSlider =
          engine::CreateGameObject("SFX", &object->transform)->AddComponent<engine::Slider>();
      settingsPage->musicValueText =
          engine::CreateGameObject("Music Value", &object->transform)->AddComponent<engine::UiText>();
      settingsPage->sfxValueText =
          engine::CreateGameObject("SFX Value", &object->transform)->AddComponent<engine::UiText>();
      page = settingsPage;
    });
    driver->Step();
  }
};

TEST_F(SettingsTest, TheSlidersStartAtTheCurrentVolumesWithoutStoringThem) {
  Audio().SetMusicVolume(30);
  Audio().SetSFXVolume(80);
  analytics->Clear();
  Build();
  EXPECT_FLOAT_EQ(page->musicSlider->Value(), 30);
  EXPECT_FLOAT_EQ(page->sfxSlider->Value(), 80);
  EXPECT_EQ(page->musicValueText->text, "30");
  EXPECT_EQ(page->sfxValueText->text, "80");
  EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(SettingsTest, EachSliderStoresItsOwnVolume) {
  struct Case {
    const char* key;
    engine::Ref<engine::Slider> Settings::*moved;
    engine::Ref<engine::UiText> Settings::*label;
    int* volume;
    const char* otherKey;
  } cases[] = {
      {"Music", &Settings::musicSlider, &Settings::musicValueText, &AudioManager::musicVolume, "SFX"},
      {"SFX", &Settings::sfxSlider, &Settings::sfxValueText, &AudioManager::sfxVolume, "Music"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Audio().SetMusicVolume(100);
    Audio().SetSFXVolume(100);
    Build();
    analytics->Clear();
    ((*page).*c.moved)->SetValue(42.6f);  // a drag lands between whole numbers
    EXPECT_EQ(settings->GetInt(c.key), 43);
    EXPECT_EQ(*c.volume, 43);
    EXPECT_EQ(((*page).*c.label)->text, "43");
    EXPECT_EQ(settings->GetInt(c.otherKey), 100);
    EXPECT_EQ(analytics->Events().size(), 1u);
    ((*page).*c.moved)->SetValue(0);
    EXPECT_EQ(settings->GetInt(c.key), 0);
    engine::World::Current().Destroy(page->gameObject);
    driver->Step();
  }
}

TEST_F(SettingsTest, AChangeIsWrittenOnceThePointerLetsGo) {
  CountedSettings* store = UseSettings(std::make_unique<CountedSettings>());
  Build();
  driver->Step();
  EXPECT_EQ(store->flushes, 0);  // opening the page changes nothing
  engine::Input::PressButton(0, {10, 10});
  for (const float value : {30.f, 36.f, 42.f}) {  // a drag, a step a frame
    page->musicSlider->SetValue(value);
    driver->Step();
  }
  EXPECT_EQ(store->flushes, 0);
  engine::Input::ReleaseButton(0, {10, 10});
  driver->Step();
  EXPECT_EQ(store->flushes, 1);
  EXPECT_EQ(store->GetInt("Music"), 42);
  driver->Step();
  EXPECT_EQ(store->flushes, 1);  // nothing new, nothing written
  // A change the page is closed on before the pointer lets go is written as it closes.
  engine::Input::PressButton(0, {10, 10});
  page->sfxSlider->SetValue(7);
  engine::World::Current().Destroy(page->gameObject);
  driver->Step();
  EXPECT_EQ(store->flushes, 2);
  engine::Input::ReleaseButton(0, {10, 10});
}

TEST_F(SettingsTest, AnAccessibilityButtonWritesItsChangeAtOnce) {
  CountedSettings* store = UseSettings(std::make_unique<CountedSettings>());
  engine::Ref<AssistToggle> toggle;
  InScene([&] {
    engine::GameObject* object = engine::CreateGameObject("Reduced motion");
    object->AddComponent<engine::Button>();
    toggle = object->AddComponent<AssistToggle>();
  });
  driver->Step();
  toggle->Press();
  EXPECT_EQ(store->flushes, 1);
  EXPECT_EQ(store->GetInt(Accessibility::EntryOf(Assist::REDUCED_MOTION).key), 1);
}

}  // namespace
}  // namespace cafe
