// Button feedback: a click plays "ButtonClick" and throws the sparkle at the pointer's place in
// the world, the image's threshold decides which pixels take a tap, and a button without a
// sparkle only clicks.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/presentation/Button.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe {
namespace {

// Checks what a click on a button sets off, using a private mixer, a main camera and an audio
// manager holding one sound. MakeButton puts the engine's button and the game's feedback component
// on one object. Each test then calls Click directly and reads the result from the sound's audio
// source and from the objects in the world.
struct ButtonTest : testing::ProgressionFixture {
  engine::Mixer mixer;
  engine::Mixer* previousMixer = nullptr;
  int sparkles = 0;

  void SetUp() override {
    ProgressionFixture::SetUp();
    // SetCurrent hands back the mixer it replaces; TearDown needs it, because this one is a member
    // and dies with the fixture.
    previousMixer = engine::Mixer::SetCurrent(&mixer);
    engine::Input::Reset();
    engine::Camera::SetScreenSize(1280, 720);
    engine::GameObject* camera = world->CreateGameObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform.SetPosition({90, 50, -10});
    camera->AddComponent<engine::Camera>();
    auto* manager = world->CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(9600, 0.2f);
    Sound click;
    click.name = "ButtonClick";
    click.clip = clip;
    manager->sounds = {click};
  }
  void TearDown() override {
    // The base teardown runs while this fixture's mixer is still current; only then is the earlier
    // one put back.
    ProgressionFixture::TearDown();
    engine::Mixer::SetCurrent(previousMixer);
  }
  engine::Button* MakeButton(bool withSparkle) {
    engine::GameObject* object = world->CreateGameObject("Next Day");
    auto* button = object->AddComponent<engine::Button>();
    auto* feedback = object->AddComponent<Button>();
    feedback->alphaThreshold = 0.4f;
    if (withSparkle) {
      // The factory counts its own calls, so a test can tell one sparkle from several.
      feedback->sparkleTemplate = {"Sparkle", [this] {
                                     ++sparkles;
                                     return engine::CreateGameObject("Sparkle");
                                   }};
    }
    // The frame runs after the threshold and template are set, so the components have them from
    // their first step.
    driver->Step();
    return button;
  }
  bool ClickSounds() { return AudioManager::Instance->FindSound("ButtonClick")->audioSource->IsPlaying(); }
};

TEST_F(ButtonTest, ClickPlaysTheClickAndSparklesWhereTheFingerIs) {
  engine::Button* button = MakeButton(true);
  EXPECT_FLOAT_EQ(button->alphaHitTestMinimumThreshold, 0.4f);
  // The screen's centre maps to the camera's own x and y, (90, 50), whatever its zoom; z comes out
  // as 0, not the camera's -10.
  engine::Input::mousePosition = {640, 360, 0};  // the middle of the screen
  button->Click();
  EXPECT_TRUE(ClickSounds());
  ASSERT_EQ(sparkles, 1);
  const engine::GameObject* sparkle = world->Find("Sparkle");
  ASSERT_NE(sparkle, nullptr);
  EXPECT_NEAR(sparkle->transform.Position().x, 90, 0.01f);
  EXPECT_NEAR(sparkle->transform.Position().y, 50, 0.01f);
  EXPECT_EQ(sparkle->transform.Position().z, 0);
}

TEST_F(ButtonTest, WithoutASparkleItOnlyClicks) {
  engine::Button* button = MakeButton(false);
  // Counted after MakeButton, so the button's own object is included and any difference comes from
  // the click.
  const size_t objects = world->Objects().size();
  button->Click();
  EXPECT_TRUE(ClickSounds());
  EXPECT_EQ(world->Objects().size(), objects);
}

}  // namespace
}  // namespace cafe
