/*
 * Puts the engine's shared state at a known start, builds a world with the game's scenes, and
 * steps it until enough days are booked or none ends for too long. The world's input phase drives
 * both the day recorder and the bot, so each driver step can play a bit of the game and book a
 * day. The results are gathered while the world and the in-memory settings still exist; only then
 * is the shared state taken down.
 */
#include "game/bot/HeadlessRun.h"

#include <algorithm>
#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/StoredSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/bot/Bot.h"
#include "game/trace/GameTrace.h"
#include "game/presentation/LetterBoxing.h"
#include "game/menus/PauseBehavior.h"
#include "game/saves/SaveSlot.h"
#include "game/scenes/Scenes.h"

namespace cafe {
namespace {

// A slot that owns café `cafe` (1-3) and plays it next at difficulty level `level`, past the first
// day's tutorial, with no savings and nothing bought there.
void SlotInCafe(int cafe, int level) {
  SaveSlot saved = SaveSlot::MakeCurrent(0);
  saved.SetDay(2);
  saved.SetCharacter(0);
  // The slot counts cafés from 0 and the caller from 1: café 2 at level 3 stores café 1, unlocks 1
  // and levels 1, 3, 1.
  saved.SetCafe(cafe - 1);
  saved.SetCafeUnlocks(cafe - 1);
  for (int c = 0; c < 3; ++c) saved.SetLevel(c, c == cafe - 1 ? level : 1);
}

}  // namespace

HeadlessRunResult PlayHeadless(const HeadlessRunSetup& setup) {
  HeadlessRunResult result;
  engine::Mixer mixer;  // silent: nobody listens
  // The mixer is a local, so the previous one is kept here and put back before the return;
  // otherwise the current mixer would dangle.
  engine::Mixer* previousMixer = engine::Mixer::SetCurrent(&mixer);
  engine::Settings::Use(std::make_unique<engine::MemorySettings>());
  engine::Analytics::UseSink(nullptr);
  engine::Random::InitState(setup.seed);
  engine::Time::Reset();
  engine::Input::Reset();
  engine::UiSystem::Reset();
  engine::UiSystem::Install(nullptr);
  engine::Camera::SetScreenSize(1280, 720);
  engine::Camera::minimumViewWidth = LetterBoxing::kMinimumWidth;
  PauseBehavior::isPaused = false;
  PauseBehavior::resumeTimeScale = 1;

  {
    auto world = std::make_unique<engine::World>();
    engine::InstallDrawOrder(*world);
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Attach(*world);
    RegisterGameScenes();
    DayRecorder recorder;
    BotPlayer bot({setup.skill, setup.seed, setup.shop, setup.buyCafes, setup.practice});
    // The bot acts before BeginFrame and ProcessInput, so its taps are in place when the frame's
    // input is worked out. The hook holds references to the recorder and the bot.
    world->inputPhase = [&] {
      recorder.Frame();
      bot.Frame();
      engine::Input::BeginFrame();
      engine::UiSystem::ProcessInput();
    };
    const bool inCafe = setup.cafe >= 1 && setup.cafe <= 3;
    if (inCafe) SlotInCafe(setup.cafe, std::max(1, setup.level));
    // Written after the slot so these values win over it, and before the load so the first scene
    // finds them.
    for (const auto& [key, value] : setup.settings) engine::Settings::Current().SetInt(key, value);
    engine::SceneManager::LoadNow(inCafe ? setup.cafe : 0);

    engine::FixedStepDriver driver(*world, setup.stepSeconds);
    size_t reported = 0;
    double lastDayAt = 0;
    while (static_cast<int>(recorder.Days().size()) < setup.days) {
      driver.Step();
      if (recorder.Days().size() > reported) {
        reported = recorder.Days().size();
        result.skills.push_back(bot.Person().Skill());
        // The stuck limit counts from the last day's end: with 1500 s and a day ended at 400 s,
        // the run gives up once the clock passes 1900 s.
        lastDayAt = engine::Time::unscaledTime;
        if (setup.afterDay) setup.afterDay(recorder.Days().back());
      } else if (engine::Time::unscaledTime - lastDayAt > setup.stuckSeconds) {
        result.error = "no day ended in " + std::to_string(static_cast<int>(setup.stuckSeconds)) +
                       " s of game time (on the screen of scene " +
                       std::to_string(engine::SceneManager::ActiveSceneIndex()) + ")";
        // A stuck run still falls through to the results below, so the days it did finish are
        // returned beside the error.
        break;
      }
    }
    // One more look, so purchases made after the last day are in (none are: the run stops at once).
    recorder.Finish();
    result.days = recorder.Days();
    result.boughtFirst = recorder.BoughtFirst();
    result.frames = engine::Time::frameCount;
    result.taps = bot.TapsMade();
    result.savings = SaveSlot(0).Savings();
    result.dayNumber = SaveSlot(0).Day();
    world->inputPhase = nullptr;
    // The world is declared before the recorder and the bot and would outlive them, so it is
    // destroyed by hand while both still exist.
    world.reset();
  }
  engine::SceneManager::ClearRegistry();
  GameTrace::Close();
  engine::UiSystem::Reset();
  engine::Input::Reset();
  engine::Settings::Use(nullptr);
  engine::Mixer::SetCurrent(previousMixer);
  return result;
}

}  // namespace cafe
