// One whole simulated day of a café: the real scene, played by the bot through the tap path at a
// fixed step of 1/60 s, headless and without drawing, from the door opening to the day's end. What
// a balance run or a test pays for one day.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/HitTest.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/StoredSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bot/Bot.h"
#include "game/day/LevelManager.h"
#include "game/progression/SceneManagement.h"
#include "game/scenes/Scenes.h"

namespace {

void BM_CafeDay(benchmark::State& state) {
  const int cafe = static_cast<int>(state.range(0));
  engine::Log::SetEcho(false);
  engine::Mixer mixer;
  engine::Mixer* previous = engine::Mixer::SetCurrent(&mixer);
  int64_t frames = 0;
  for (auto _ : state) {
    engine::Settings::Use(std::make_unique<engine::MemorySettings>());
    engine::Analytics::UseSink(std::make_unique<engine::MemoryAnalyticsSink>());
    engine::Random::InitState(3);
    auto world = std::make_unique<engine::World>();
    engine::Time::Reset();
    engine::FixedStepDriver driver(*world);
    engine::InstallDrawOrder(*world);
    engine::Input::Reset();
    world->inputPhase = [] { engine::Input::BeginFrame(); };
    engine::Camera::SetScreenSize(1280, 720);
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Attach(*world);
    cafe::RegisterGameScenes();
    cafe::SceneManagement::SaveProperty(0, cafe::SceneManagement::DAY_NUMBER, 2);
    cafe::SceneManagement::SaveProperty(0, cafe::SceneManagement::CAFE, cafe);
    engine::SceneManager::LoadNow(cafe + 1);
    world->CreateGameObject("Bot")->AddComponent<cafe::Bot>()->skill = 0.7f;
    // The day is over once the end-of-day scene is asked for.
    while (engine::SceneManager::ActiveSceneIndex() == cafe + 1 && engine::Time::time < 600) {
      driver.Step();
      ++frames;
    }
    world->inputPhase = nullptr;
    world.reset();
  }
  state.counters["frames_per_day"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
  engine::SceneManager::ClearRegistry();
  engine::Mixer::SetCurrent(previous);
}
BENCHMARK(BM_CafeDay)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
