// A small café for the customer tests: the progression tests' headless run (settings, analytics
// and the log in memory) with a mixer, an open floor grid over the whole room and both exits, the
// unit controller, a level manager that the test drives by hand (its own per-frame steps are off,
// so `timeOpen` and the counters stay where the test puts them), an audio manager with the
// customers' sounds, and builders for customers, tables, a waiter with dishes in its hands, a
// kitchen and the spawner with its line places. The game trace is captured in memory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerGroup.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/ThoughtBubble.h"
#include "game/trace/GameTrace.h"
#include "game/day/LevelManager.h"
#include "game/navigation/PathFinding.h"
#include "game/navigation/Unit.h"
#include "game/navigation/UnitController.h"
#include "game/presentation/LerpScale.h"
#include "game/service/FoodItem.h"
#include "game/service/Money.h"
#include "game/service/OrderManager.h"
#include "game/service/Player.h"
#include "game/service/Table.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe::testing {

inline engine::ClipRef TestClip(const std::string& name, float seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->samples.assign(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate) * 2, 0.25f);
  return clip;
}

inline engine::SpriteRef TestSprite(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

struct CustomerFixture : ProgressionFixture {
  static constexpr double kFrame = 1.0 / 60;

  engine::Mixer mixer;
  engine::Mixer* previousMixer = nullptr;
  std::unique_ptr<PathFinding> finder;
  LevelManager* levelManager = nullptr;
  AudioManager* audio = nullptr;
  engine::SpriteRef standardSprite = TestSprite("cat");
  engine::SpriteRef angrySprite = TestSprite("angry cat");
  engine::SpriteRef readySprite = TestSprite("ready bubble");
  std::function<void(Customer&)> tune;  // applied to every customer a template builds, after the defaults

  void SetUp() override {
    ProgressionFixture::SetUp();
    engine::Random::InitState(11);
    previousMixer = engine::Mixer::SetCurrent(&mixer);
    GameTrace::CaptureInMemory();
    // 10-unit cells from x -70 to 250 and y -10 to 130: the room, the door and both exits.
    finder = std::make_unique<PathFinding>(32, 14, 10.f, engine::Vector3{-70, -10, -5});
    engine::World::BuildScope scope(*world);
    world->CreateGameObject("UnitController")->AddComponent<UnitController>();
    levelManager = world->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    levelManager->enabled = false;
    levelManager->timeOpen = 100;
    audio = world->CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    for (const char* name : {"Hiss", "EntranceBell"}) {
      RepeatingSound sound;
      sound.name = name;
      sound.clip = TestClip(name, 0.2f);
      audio->soundsRepeat.push_back(sound);
    }
  }
  void TearDown() override {
    GameTrace::Close();
    ProgressionFixture::TearDown();
    finder.reset();
    engine::Mixer::SetCurrent(previousMixer);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(kFrame);
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  // Steps until `done` holds; false when it still does not after `seconds`.
  template <class Predicate>
  bool StepUntil(Predicate done, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // ---- customers ----

  // A customer template with the layout the customer expects: rigs, anger symbol, bubble (held
  // inactive), an empty child 4 and the decoration at child 5.
  engine::Template CustomerTemplate(const std::string& kind = "tabby") {
    return {kind, [this, kind] {
              engine::GameObject* root = engine::CreateGameObject("Customer " + kind);
              auto* customer = root->AddComponent<Customer>();
              customer->kind = kind;
              customer->angrySprite = angrySprite;
              customer->meowSFX = TestClip("meow", 0.3f);
              customer->eatingSFX = TestClip("munch", 0.5f);
              customer->speed = 40;
              customer->queuePatience = 30;
              customer->wavePatience = 20;
              customer->orderPatience = 30;
              customer->waveDuration = 2;
              customer->eatDuration = 3;
              customer->orderComplexity = 2;
              customer->angerThreshold = 4;
              if (tune) tune(*customer);
              root->AddComponent<engine::AudioSource>();
              root->AddComponent<LerpScale>();

              engine::GameObject* rig = engine::CreateGameObject("StandardRig", &root->transform);
              rig->AddComponent<engine::SpriteRenderer>()->sprite = standardSprite;
              rig->AddComponent<engine::Animator>();
              engine::GameObject* eating = engine::CreateGameObject("EatingRig", &root->transform);
              eating->AddComponent<engine::Animator>();
              engine::CreateGameObject("AngerSymbol", &root->transform)->SetActive(false);
              engine::GameObject* bubble = engine::CreateGameObject("Bubble", &root->transform);
              bubble->transform.localPosition = {4, 8, 0};
              bubble->AddComponent<engine::SpriteRenderer>()->sortingOrder = 30;
              bubble->AddComponent<engine::Animator>();
              bubble->AddComponent<ThoughtBubble>()->readyToOrderSprite = readySprite;
              bubble->SetActive(false);
              engine::CreateGameObject("Shadow", &root->transform);
              engine::CreateGameObject("Decoration", &root->transform);
              return root;
            }};
  }
  Customer* MakeCustomer(engine::Vector3 at = {60, 60, 0}, const std::string& kind = "tabby") {
    engine::GameObject* made = engine::Instantiate(CustomerTemplate(kind), at);
    auto* customer = made->GetComponent<Customer>();
    customer->SetPosition(at);
    return customer;
  }
  static engine::GameObject* Child(const Customer& customer, int index) {
    return customer.transform->GetChild(index)->gameObject;
  }
  static engine::Animator* RigAnimator(const Customer& customer, int rig) {
    return Child(customer, rig)->GetComponent<engine::Animator>();
  }

  // ---- service ----

  // A table at `at` with the five children: chairs (each with its seat point) and three places.
  Table* MakeTable(engine::Vector3 at = {60, 40, 0}) {
    engine::World::BuildScope scope(*world);
    engine::GameObject* object = world->CreateGameObject("Table");
    object->transform.SetPosition(at);
    auto* table = object->AddComponent<Table>();
    table->moneyTemplate = {"Money", [] {
                              engine::GameObject* money = engine::CreateGameObject("Money");
                              money->AddComponent<Money>();
                              return money;
                            }};
    const engine::Vector3 places[] = {{-8, 2, 0}, {8, 2, 0}, {-4, 4, 0}, {4, 4, 0}, {0, 4, 0}};
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* child = world->CreateGameObject("Place" + std::to_string(i), &object->transform);
      child->transform.localPosition = places[i];
      if (i < 2) world->CreateGameObject("Seat", &child->transform)->transform.localPosition = {0, 1, 0};
    }
    return table;
  }

  // A dish template with the dish component.
  static engine::Template DishTemplate(int id) {
    return {"Dish" + std::to_string(id), [id] {
              engine::GameObject* dish = engine::CreateGameObject("Dish" + std::to_string(id));
              dish->AddComponent<engine::SpriteRenderer>();
              dish->AddComponent<FoodItem>()->id = id;
              return dish;
            }};
  }
  // The kitchen with a menu of `dishes` dishes and one counter slot.
  OrderManager* MakeKitchen(int dishes = 3) {
    engine::World::BuildScope scope(*world);
    auto* kitchen = world->CreateGameObject("Kitchen")->AddComponent<OrderManager>();
    for (int id = 0; id < dishes; ++id) kitchen->Menu.push_back(DishTemplate(id));
    engine::GameObject* slot = world->CreateGameObject("Slot");
    slot->transform.SetPosition({150, 90, 0});
    kitchen->orderPositions.push_back(slot);
    return kitchen;
  }

  // The waiter with its two hold points.
  Player* MakeWaiter() {
    engine::World::BuildScope scope(*world);
    engine::GameObject* object = world->CreateGameObject("Waiter");
    auto* waiter = object->AddComponent<Player>();
    waiter->HoldDefault = world->CreateGameObject("HoldDefault", &object->transform);
    waiter->HoldAlt = world->CreateGameObject("HoldAlt", &object->transform);
    world->CreateGameObject("Rig", &object->transform)->AddComponent<engine::Animator>();
    return waiter;
  }
  // Puts dishes with these ids into the waiter's hands, first hand first.
  void Hold(Player& waiter, const std::vector<int>& ids) {
    engine::GameObject* hands[] = {waiter.HoldDefault.Get(), waiter.HoldAlt.Get()};
    for (size_t i = 0; i < ids.size(); ++i) {
      engine::GameObject* dish = engine::Instantiate(DishTemplate(ids[i]), {});
      dish->transform.SetParent(&hands[i]->transform, false);
    }
    waiter.currentHold = static_cast<int>(ids.size());
  }
  // Puts the waiter (its mover) at a world point.
  void PlaceWaiter(Player& waiter, engine::Vector3 at) {
    if (waiter.unit) waiter.unit->SetPosition(at);
    waiter.transform->SetPosition(at);
  }

  // ---- the door ----

  // The spawner: child 0 the bell, children 1..places the line places 12 units apart from x 20
  // along y 90, the spawn point at the door, and the given customer kinds.
  CustomerSpawner* MakeSpawner(int places = 4, std::vector<std::string> kinds = {"starter", "tabby"}) {
    engine::World::BuildScope scope(*world);
    engine::GameObject* object = world->CreateGameObject("CustomerSpawner");
    auto* spawner = object->AddComponent<CustomerSpawner>();
    engine::GameObject* bell = world->CreateGameObject("Bell", &object->transform);
    spawner->bellAnimator = bell->AddComponent<engine::Animator>();
    for (int i = 0; i < places; ++i) {
      engine::GameObject* place =
          world->CreateGameObject("Place" + std::to_string(i + 1), &object->transform);
      place->transform.SetPosition({20.f + 12.f * static_cast<float>(i), 90, 0});
    }
    engine::GameObject* door = world->CreateGameObject("SpawnPoint");
    door->transform.SetPosition({10, 100, 0});
    spawner->spawnPosition = door;
    for (const std::string& kind : kinds) spawner->customerList.push_back(CustomerTemplate(kind));
    spawner->spawnRate = 5;
    spawner->groupProbability = 0;
    return spawner;
  }
  static std::vector<CustomerGroup*> Line(const CustomerSpawner& spawner) {
    std::vector<CustomerGroup*> line;
    for (const auto& group : spawner.customerGroupQueue.ToList()) line.push_back(group.Get());
    return line;
  }

  // ---- the trace ----

  static std::vector<nlohmann::ordered_json> Events(const std::string& name) {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& event : GameTrace::Captured()) {
      if (event["event"] == name) found.push_back(event);
    }
    return found;
  }
};

}  // namespace cafe::testing
