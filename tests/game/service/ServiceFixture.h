// A headless café floor for the service tests: the progression tests' run (world, settings and
// analytics in memory) with a mixer, an audio manager holding the service's sounds, a floor grid
// and its unit controller, and helpers that build the waiter, dishes and the kitchen the way the
// café scene does. Frames are 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/trace/GameTrace.h"
#include "game/navigation/PathFinding.h"
#include "game/navigation/UnitController.h"
#include "game/presentation/LerpScale.h"
#include "game/presentation/SortingLayer.h"
#include "game/menus/PauseBehavior.h"
#include "game/service/FoodItem.h"
#include "game/service/Player.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe::testing {

inline engine::SpriteRef TestSprite(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

struct ServiceFixture : ProgressionFixture {
  engine::Mixer mixer;
  engine::Mixer* previousMixer = nullptr;
  std::unique_ptr<PathFinding> finder;
  UnitController* controller = nullptr;

  void SetUp() override {
    ProgressionFixture::SetUp();
    engine::Random::InitState(11);
    previousMixer = engine::Mixer::SetCurrent(&mixer);
    PauseBehavior::isPaused = false;
    GameTrace::CaptureInMemory();
    // An 18 x 11 floor of 10-unit cells over the café, routes at z 0.
    finder = std::make_unique<PathFinding>(18, 11, 10.f, engine::Vector3{0, 0, -5});
    {
      engine::World::BuildScope scope(*world);
      controller = world->CreateGameObject("UnitController")->AddComponent<UnitController>();
      MakeAudioManager();
    }
    // The audio manager's first frame stores the volumes; the tests read only their own lines.
    driver->Step();
    engine::Log::Clear();
  }
  void TearDown() override {
    GameTrace::Close();
    PauseBehavior::isPaused = false;
    ProgressionFixture::TearDown();
    finder.reset();
    engine::Mixer::SetCurrent(previousMixer);
  }

  // The service's sounds, each a short quiet clip.
  static void MakeAudioManager() {
    auto* manager = engine::CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(static_cast<size_t>(0.2 * engine::AudioClip::kSampleRate) * 2, 0.1f);
    for (const char* name : {"ButtonClick", "Trash"}) {
      Sound sound;
      sound.name = name;
      sound.clip = clip;
      manager->sounds.push_back(sound);
    }
    for (const char* name : {"OrderBell", "Money High", "Money Med", "Money Low"}) {
      RepeatingSound sound;
      sound.name = name;
      sound.clip = clip;
      manager->soundsRepeat.push_back(sound);
    }
  }
  static bool SoundPlaying(const std::string& name) {
    if (Sound* sound = AudioManager::Instance->FindSound(name)) return sound->audioSource->IsPlaying();
    return AudioManager::Instance->FindRepeatingSound(name)->audioSource->IsPlaying();
  }

  // The waiter as the café scene builds it: hold points as children 0 and 1, the animated rig as
  // child 2, the two skates with their sprites.
  Player* MakeWaiter(engine::Vector3 at = Player::kStartPosition) {
    engine::World::BuildScope scope(*world);
    engine::GameObject* object = world->CreateGameObject("Waiter");
    object->transform.SetPosition(at);
    Player* waiter = object->AddComponent<Player>();
    waiter->HoldDefault = world->CreateGameObject("HoldDefault", &object->transform);
    waiter->HoldAlt = world->CreateGameObject("HoldAlt", &object->transform);
    world->CreateGameObject("Rig", &object->transform)->AddComponent<engine::Animator>();
    for (auto* skate : {&waiter->Skate_R, &waiter->Skate_L}) {
      engine::GameObject* skateObject = world->CreateGameObject("Skate", &object->transform);
      skateObject->AddComponent<engine::SpriteRenderer>();
      *skate = skateObject;
    }
    for (int n = 1; n <= 8; ++n) {
      waiter->Right_Skates.push_back(TestSprite("right skate " + std::to_string(n)));
      waiter->Left_Skates.push_back(TestSprite("left skate " + std::to_string(n)));
    }
    return waiter;
  }

  // A counter dish: a sprite, a steam child, a scale tween and a draw-order component that the
  // kitchen switches on.
  static engine::Template DishTemplate(const std::string& name, int range = 100) {
    return {name, [name, range] {
              engine::GameObject* dish = engine::CreateGameObject(name);
              dish->tag = "Food";
              dish->AddComponent<engine::SpriteRenderer>();
              dish->AddComponent<LerpScale>();
              dish->AddComponent<SortingLayer>()->enabled = false;
              auto* food = dish->AddComponent<FoodItem>();
              food->range = range;
              food->steamTime = 2;
              food->steam = engine::CreateGameObject("Steam", &dish->transform);
              return dish;
            }};
  }
  // A dish standing at a place, as if landed.
  static FoodItem* MakeDish(engine::Vector3 at, int id = 0, int range = 100) {
    engine::GameObject* dish = engine::Instantiate(DishTemplate("Dish " + std::to_string(id), range), at);
    auto* food = dish->GetComponent<FoodItem>();
    food->id = id;
    return food;
  }

  void Frames(int n) { driver->Step(n); }
  void Seconds(double s) { driver->RunFor(s); }
};

}  // namespace cafe::testing
