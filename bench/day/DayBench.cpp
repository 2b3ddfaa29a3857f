// One whole simulated day of a café: the real scene, played by the bot through the tap path at a
// fixed step of 1/60 s, headless and without drawing, from the door opening to the day's end. What
// a balance run or a test pays for one day. BM_CafeDayFreshProcess plays the same day in the
// catcafe program started anew each time (`--headless --autoplay --days 1`), so what a fresh
// process pays first (its start, the art read, the sounds made) counts too.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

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
#include "game/saves/SaveSlot.h"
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
    cafe::SaveSlot saved(0);
    saved.SetDay(2);
    saved.SetCafe(cafe);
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

void BM_CafeDayFreshProcess(benchmark::State& state) {
  const std::string scene = std::to_string(state.range(0) + 1);
  char folder[] = "/tmp/bench-day-XXXXXX";
  if (!::mkdtemp(folder)) {
    state.SkipWithError("cannot make a scratch data folder");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();  // every day from a new game's folder
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    state.ResumeTiming();
    const pid_t child = ::fork();
    if (child == 0) {
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      ::execl(CATCAFE_PROGRAM, CATCAFE_PROGRAM, "--headless", "--scene", scene.c_str(), "--autoplay", "--days", "1",
              "--seed", "3", "--data-dir", folder, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program did not play its day");
      break;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CafeDayFreshProcess)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
