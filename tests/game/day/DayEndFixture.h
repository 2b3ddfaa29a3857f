// A headless café run for the clock, the closing sign and the end screen: the progression tests'
// world (scene manager, settings and analytics in memory), a mixer of its own, an audio manager
// with short test clips under the café's sound names, and a level manager that only holds the
// opening time (its own frames switched off, so a test sets `timeOpen` itself).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/day/LevelManager.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe::testing {

struct DayEndFixture : ProgressionFixture {
  engine::Mixer mixer;
  engine::Mixer* previousMixer = nullptr;

  void SetUp() override {
    ProgressionFixture::SetUp();
    previousMixer = engine::Mixer::SetCurrent(&mixer);
  }
  void TearDown() override {
    ProgressionFixture::TearDown();  // the world and its sources go before the mixer does
    engine::Mixer::SetCurrent(previousMixer);
  }

  static engine::ClipRef TestClip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(2 * engine::AudioClip::kSampleRate) * 2, 0.25f);
    return clip;
  }

  // The audio manager with the sounds the day's end plays; its sources are made on the next frame.
  static AudioManager* MakeAudioManager() {
    engine::World::BuildScope scope(engine::World::Current());
    auto* manager = engine::CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    for (const char* name : {"Clock", "ClosedSign", "ButtonClick", "Star"}) {
      Sound sound;
      sound.name = name;
      sound.clip = TestClip(name);
      sound.loop = std::string(name) == "Clock";
      manager->sounds.push_back(sound);
    }
    for (const char* name : {"BackgroundMusic", "MenuMusic"}) {
      Music music;
      music.name = name;
      music.clip = TestClip(name);
      manager->musics.push_back(music);
    }
    return manager;
  }

  // A level manager that keeps the opening time and nothing else.
  static LevelManager* MakeLevelManager(float timeOpen) {
    engine::World::BuildScope scope(engine::World::Current());
    auto* manager = engine::CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    manager->enabled = false;  // no day set-up, no countdown: the test moves the time
    manager->timeOpen = timeOpen;
    return manager;
  }

  static bool SoundPlaying(const std::string& name) {
    Sound* sound = AudioManager::Instance ? AudioManager::Instance->FindSound(name) : nullptr;
    return sound && sound->audioSource && sound->audioSource->IsPlaying();
  }
};

}  // namespace cafe::testing
