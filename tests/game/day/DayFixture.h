// A small café for the day's tests, built in the test: settings and analytics in memory (the
// progression tests' fixture), a mixer, a camera that shows world (90, 50) at the screen's centre,
// a 180 x 110 floor of 10-unit cells with its unit controller, the scene-management and pause
// components, and the day's difficulty tables in a folder of their own. Scenes 0 and 4 are
// registered as marker scenes so a test can see which one the day loads. The day's components
// themselves (level manager, score keeper, spawner, waiter, tables, sign) are made by each test
// through the helpers below, with the fields a scene would set.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Animator.h"
#include "engine/core/HitTest.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiText.h"
#include "game/customers/CustomerSpawner.h"
#include "game/day/ClosedSign.h"
#include "game/trace/GameTrace.h"
#include "game/day/LevelManager.h"
#include "game/service/ScoreManager.h"
#include "game/navigation/PathFinding.h"
#include "game/navigation/UnitController.h"
#include "game/presentation/LerpPos.h"
#include "game/menus/PauseBehavior.h"
#include "game/saves/SceneManagement.h"
#include "game/service/Player.h"
#include "game/service/Table.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe::testing {

// Five rows: 10 % pairs every 12 s for 40, then 20/11/60, 30/10/80, 40/9/100, 50/8/120.
inline constexpr const char* kFiveRows = "10,12,40\n20,11,60\n30,10,80\n40,9,100\n50,8,120";

struct DayFixture : ProgressionFixture {
  engine::testing::TempDir assets;
  engine::Mixer mixer;
  engine::Mixer* previousMixer = nullptr;
  std::unique_ptr<PathFinding> finder;
  engine::Animator* transition = nullptr;  // the scene change's animation ("Start" per load)

  void SetUp() override {
    ProgressionFixture::SetUp();
    engine::Random::InitState(11);
    previousMixer = engine::Mixer::SetCurrent(&mixer);
    ::setenv("CATCAFE_ASSET_DIR", assets.Path().c_str(), 1);
    std::filesystem::create_directories(assets / "tables");
    WriteTable("five.csv", kFiveRows);
    engine::Input::Reset();
    engine::PointerOverUi::SetAnswer({});
    world->inputPhase = [] { engine::Input::BeginFrame(); };
    PauseBehavior::isPaused = false;
    PauseBehavior::resumeTimeScale = 1;
    LevelManager::expenses = LevelManager::score = 0;
    GameTrace::CaptureInMemory();
    for (int index : {0, 4}) {
      engine::SceneManager::Register(index, "scene" + std::to_string(index),
                                     [] { engine::CreateGameObject("Marker"); });
    }

    engine::Camera::SetScreenSize(1280, 720);
    engine::GameObject* camera = world->CreateGameObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform.SetPosition({90, 50, -10});
    camera->AddComponent<engine::Camera>();
    finder = std::make_unique<PathFinding>(18, 11, 10.f, engine::Vector3{0, 0, -5});
    world->CreateGameObject("UnitController")->AddComponent<UnitController>();
    engine::GameObject* scenes = world->CreateGameObject("SceneManagement");
    transition = world->CreateGameObject("Transition")->AddComponent<engine::Animator>();
    scenes->AddComponent<SceneManagement>()->animationController = transition;
    world->CreateGameObject("Pause")->AddComponent<PauseBehavior>();
  }
  void TearDown() override {
    ProgressionFixture::TearDown();
    GameTrace::Close();
    finder.reset();
    engine::Mixer::SetCurrent(previousMixer);
    ::unsetenv("CATCAFE_ASSET_DIR");
    engine::Input::Reset();
    engine::Time::timeScale = 1;
  }

  void WriteTable(const std::string& name, const std::string& text) {
    engine::testing::WriteFile(assets / "tables" / name, text);
  }
  void Store(const std::string& key, int value) { settings->SetInt(key, value); }
  int Stored(const std::string& key, int missing = -12345) { return settings->GetInt(key, missing); }

  // The day's components, with the values a café scene sets. Each wakes as the scene's would.
  CustomerSpawner* MakeSpawner(bool running = false) {
    auto* spawner = world->CreateGameObject("CustomerSpawner")->AddComponent<CustomerSpawner>();
    spawner->enabled = running;  // a stopped spawner makes nobody; its fields are still written
    return spawner;
  }
  ScoreManager* MakeScoreManager() {
    engine::World::BuildScope scope(*world);
    auto* keeper = world->CreateGameObject("ScoreManager")->AddComponent<ScoreManager>();
    auto* text = world->CreateGameObject("GoalText")->AddComponent<engine::UiText>();
    text->position = {0, 500};  // the alert's text waits above the screen
    keeper->goalReachedText = text->gameObject;
    keeper->scoreText = world->CreateGameObject("Score")->AddComponent<engine::UiText>();
    keeper->expenseText = world->CreateGameObject("Expenses")->AddComponent<engine::UiText>();
    return keeper;
  }
  Player* MakeWaiter() {
    auto* waiter = world->CreateGameObject("Waiter")->AddComponent<Player>();
    waiter->gameObject->AddComponent<engine::SpriteRenderer>();
    return waiter;
  }
  Table* MakeTable(engine::Vector3 at) {
    engine::GameObject* object = world->CreateGameObject("Table");
    object->transform.SetPosition(at);
    auto* table = object->AddComponent<Table>();
    table->enabled = false;  // no serving and no furniture: these tests drive its flags
    return table;
  }
  engine::GameObject* MakeSign() {
    engine::GameObject* sign = world->CreateGameObject("ClosedSign");
    sign->transform.SetPosition({60, 96, 0});  // a second's fall above its resting point
    sign->AddComponent<ClosedSign>();
    sign->AddComponent<LerpPos>();
    sign->SetActive(false);
    return sign;
  }
  // Fields are set before it wakes, as a scene's data is.
  template <class Setup>
  LevelManager* MakeLevelManager(Setup setup) {
    engine::World::BuildScope scope(*world);
    auto* day = world->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    day->CafeDifficulty = "tables/five.csv";
    day->timeOpen = 10;
    day->dayText = world->CreateGameObject("DayText")->AddComponent<engine::UiText>();
    day->targetText = world->CreateGameObject("TargetText")->AddComponent<engine::UiText>();
    setup(*day);
    return day;
  }
  LevelManager* MakeLevelManager() {
    return MakeLevelManager([](LevelManager&) {});
  }
  int Scene() const { return engine::SceneManager::ActiveSceneIndex(); }
  int LinesMentioning(const std::string& part) const {
    int count = 0;
    for (const std::string& line : engine::Log::Lines()) count += line.find(part) != std::string::npos;
    return count;
  }
  int Traced(const std::string& event) const {
    int count = 0;
    for (const auto& line : GameTrace::Captured()) count += line["event"] == event;
    return count;
  }
};

}  // namespace cafe::testing
