// A headless run for the menu tests: the progression fixture (world, scene manager, settings and
// analytics in memory) with a mixer, the run's audio manager holding the few sounds the menus play
// (a looping "Clock" to see the pause hold it), and scenes 0-5 registered as small stand-ins, each
// with a "Canvas", its SceneManagement and a marker object, so a test sees which scene loaded.
// A test builds its menu into the current scene with InScene and steps frames.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Input.h"
#include "engine/ui/UiCanvas.h"
#include "game/audio/AudioManager.h"
#include "game/saves/SceneManagement.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe::testing {

struct MenuFixture : ProgressionFixture {
  engine::Mixer mixer;
  engine::Mixer* previousMixer = nullptr;

  void SetUp() override {
    ProgressionFixture::SetUp();
    engine::Input::Reset();
    previousMixer = engine::Mixer::SetCurrent(&mixer);
    for (int index = 0; index <= 5; ++index) {
      engine::SceneManager::Register(index, "scene" + std::to_string(index), [index] {
        engine::CreateGameObject("Canvas")->AddComponent<engine::UiCanvas>();
        engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();
        engine::CreateGameObject("Scene " + std::to_string(index));
      });
    }
    {
      engine::World::BuildScope scope(*world);
      MakeAudioManager();
    }
    engine::SceneManager::LoadNow(0);
    driver->Step();  // the audio manager's first frame
    analytics->Clear();
  }
  void TearDown() override {
    ProgressionFixture::TearDown();
    engine::Mixer::SetCurrent(previousMixer);
    engine::Input::Reset();
  }

  // Builds objects into the current scene as a scene's builder would (Awake when it closes).
  void InScene(const std::function<void()>& build) {
    engine::World::BuildScope scope(*world);
    build();
  }
  // One frame in which Esc (or a phone's back key) goes down. The fixture's frames read no input
  // devices, so the key is pressed before the frame and its state cleared after it.
  void PressEscape() {
    engine::Input::PressKey(engine::Key::ESCAPE);
    driver->Step();
    engine::Input::ReleaseKey(engine::Key::ESCAPE);
    engine::Input::BeginFrame();
  }
  int Scene() const { return engine::SceneManager::ActiveSceneIndex(); }
  SceneManagement& Scenes() { return *SceneManagement::Instance; }
  engine::GameObject* CanvasObject() { return Scenes().canvas->gameObject; }
  AudioManager& Audio() { return *AudioManager::Instance; }
  engine::AudioSource& SoundSource(const std::string& name) { return *Audio().FindSound(name)->audioSource; }
  engine::AudioSource& MusicSource(const std::string& name) { return *Audio().FindMusic(name)->audioSource; }

 private:
  static engine::ClipRef Clip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(engine::AudioClip::kSampleRate) * 2, 0.25f);  // one second
    return clip;
  }
  static void MakeAudioManager() {
    engine::GameObject* object = engine::CreateGameObject("AudioManager");
    auto* manager = object->AddComponent<AudioManager>();
    Sound purchase;
    purchase.name = "Purchase";
    purchase.clip = Clip("purchase");
    Sound clock;
    clock.name = "Clock";
    clock.clip = Clip("clock");
    clock.loop = true;
    manager->sounds = {purchase, clock};
    RepeatingSound meow;
    meow.name = "Meow";
    meow.clip = Clip("meow");
    manager->soundsRepeat = {meow};
    Music menu;
    menu.name = "MenuMusic";
    menu.clip = Clip("menu");
    Music background;
    background.name = "BackgroundMusic";
    background.clip = Clip("background");
    manager->musics = {menu, background};
  }
};

}  // namespace cafe::testing
