// A real café scene, headless, for the scenario tests: settings and analytics in memory, a silent
// mixer, the scenes registered by build index as the program registers them, the screen at
// 1280 x 720, the game's trace kept in memory, and helpers that step fixed frames and tap at world
// points through the pointer's path (the same path as a player's finger).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/HitTest.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/trace/GameTrace.h"
#include "game/day/LevelManager.h"
#include "game/menus/PauseBehavior.h"
#include "game/saves/SceneManagement.h"
#include "game/scenes/Scenes.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe::testing {

struct CafeSceneFixture : ProgressionFixture {
  engine::Mixer mixer;
  engine::Mixer* previousMixer = nullptr;

  void SetUp() override {
    ProgressionFixture::SetUp();
    engine::Random::InitState(7);
    previousMixer = engine::Mixer::SetCurrent(&mixer);
    engine::Input::Reset();
    engine::PointerOverUi::SetAnswer({});
    engine::InstallDrawOrder(*world);
    world->inputPhase = [] { engine::Input::BeginFrame(); };
    engine::Camera::SetScreenSize(1280, 720);
    PauseBehavior::isPaused = false;
    PauseBehavior::resumeTimeScale = 1;
    GameTrace::CaptureInMemory();
    RegisterGameScenes();
  }
  void TearDown() override {
    GameTrace::Close();
    world->inputPhase = nullptr;
    world.reset();
    engine::Mixer::SetCurrent(previousMixer);
    ProgressionFixture::TearDown();
  }

  // A slot on its `day`th day in café `cafe` (0-2), then the café's scene.
  void OpenCafe(int cafe, int day) {
    SceneManagement::SaveProperty(std::nullopt, SceneManagement::CURRENT_SLOT_NUMBER, 0);
    SceneManagement::SaveProperty(0, SceneManagement::DAY_NUMBER, day);
    SceneManagement::SaveProperty(0, SceneManagement::CAFE, cafe);
    engine::SceneManager::LoadNow(cafe + 1);
    Step(1);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) driver->Step();
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  // Steps until the condition holds or the seconds run out; true when it held.
  bool StepUntil(const std::function<bool()>& condition, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (condition()) return true;
      driver->Step();
    }
    return condition();
  }
  // A tap at a world point: down in the next frame, up in the one after.
  void Tap(engine::Vector2 world) {
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0});
    engine::Input::InjectTap({screen.x, screen.y});
    Step(2);
  }
  // The trace's events of one name.
  static std::vector<nlohmann::ordered_json> Events(const std::string& name) {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& e : GameTrace::Captured()) {
      if (e["event"] == name) out.push_back(e);
    }
    return out;
  }
  static bool Happened(const std::string& name) { return !Events(name).empty(); }
};

}  // namespace cafe::testing
