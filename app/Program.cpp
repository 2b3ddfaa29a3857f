#include "app/Program.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameTiming.h"
#include "app/RunSession.h"
#include "app/Startup.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/StoredSettings.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/MainLoop.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TapScript.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#ifndef __EMSCRIPTEN__
#include "game/art/AppIcon.h"  // drawn with cairo, which the page does without
#endif
#include "game/presentation/LetterBoxing.h"
#include "game/saves/Accessibility.h"
#include "game/saves/NewGame.h"
#include "game/saves/SceneManagement.h"
#include "game/scenes/Scenes.h"
#include "game/sounds/MusicCache.h"
#include "game/sounds/Sounds.h"
#include "game/trace/GameTrace.h"

namespace cafe::app {
namespace {

using Clock = std::chrono::steady_clock;

// Registers the scenes the program can show and loads the first.
void BuildScene(engine::World& world, const Options& options) {
  engine::SceneManager::Attach(world);
  if (!options.devScene.empty()) {
    RegisterDevScene(options.devScene);
    engine::SceneManager::LoadNow(0);
    return;
  }
  RegisterGameScenes();
  engine::SceneManager::LoadNow(options.scene);
}

// The tap script, read whole before anything runs: a bad line stops the program with its number.
// Only a regular file of sane size is read (a device or a pipe would never end, or fill memory).
std::optional<std::vector<engine::ScriptedTap>> ReadTaps(const std::string& path) {
  constexpr uintmax_t kMaxTapScriptBytes = 16u << 20;
  std::string text, error;
  const engine::ReadResult read = engine::ReadWholeFile(path, &text, &error, kMaxTapScriptBytes);
  std::optional<std::vector<engine::ScriptedTap>> taps;
  if (read == engine::ReadResult::MISSING) error = "there is no such file";
  if (read == engine::ReadResult::OK) taps = engine::ParseTapScript(text, &error);
  if (!taps) std::fprintf(stderr, "catcafe: the tap script %s is refused: %s\n", path.c_str(), error.c_str());
  return taps;
}

// Earlier versions kept the music (16 MB) in the data folder; it lives in the cache folder now.
void ForgetMusicInDataFolder() {
  const std::filesystem::path old = engine::DataDirectory() / "music";
  std::error_code error;
  for (const char* track : {"MenuMusic.pcm", "BackgroundMusic.pcm"}) std::filesystem::remove(old / track, error);
  cafe::music::RemoveAbandonedParts(old);  // a track's part-file that a killed run left there
  std::filesystem::remove(old, error);  // only when empty
}

}  // namespace

int Run(const Options& asked) {
  // The bot, the report, a recording or a replay (which brings its own seed, scene and speed).
  Options options;
  std::unique_ptr<RunSession> session;
  if (auto status = RunSession::Prepare(asked, options, &session)) return *status;
  std::optional<engine::TapPlayer> tapPlayer;
  if (!options.taps.empty()) {
    auto taps = ReadTaps(options.taps);
    if (!taps) return 2;
    tapPlayer.emplace(std::move(*taps));
  }
  // Held to the very end, so no other copy of the game saves into this folder while we run.
  std::unique_ptr<engine::DataDirectoryLock> folderLock;
  if (auto status = ClaimDataFolder(options, &folderLock)) return *status;
  engine::Random::InitState(
      session->Seed(options.seed.value_or(options.headless ? 1 : static_cast<uint64_t>(time(nullptr)))));

  if (!options.headless && !engine::Window::DisplayAvailable()) {
    std::fprintf(stderr,
                 "catcafe: no display to open a window on; run with --headless to play without one\n");
    return 1;
  }
  std::string error;
  auto window = engine::Window::Open(
      {.width = options.windowWidth,
       .height = options.windowHeight,
       .headless = options.headless,
       .renderer = engine::RendererChoiceNamed(options.renderer).value_or(engine::RendererChoice::AUTO)},
      &error);
  if (!window) {
    std::fprintf(stderr, "catcafe: %s; run with --headless to play without a display\n", error.c_str());
    return 1;
  }
  if (auto status = CheckWindowIsShown(options)) return *status;
#ifndef __EMSCRIPTEN__
  // The desktop scales it to the title bar and the task switcher. (A page has its own icons.)
  if (!options.headless) window->SetIcon(AppIcon::Draw(64));
#endif

  session->UseStores();
  if (options.devScene.empty()) {
    std::string note;
    const std::optional<int> opened = PrepareToOpenDirectly(options.scene, &note);
    if (!note.empty()) std::fprintf(stderr, "catcafe: %s\n", note.c_str());
    if (!opened) return 2;
    options.scene = *opened;
  }
  // Only now, with the start sure, are the files the run was given opened.
  if (auto status = session->OpenOutputs()) return *status;
  for (const std::string& name : options.assist) {
    if (const auto which = Accessibility::FromOption(name)) Accessibility::Set(*which, true);
  }
  const int focusListener = engine::Application::AddFocusListener([](bool focused) {
    if (!focused) SceneManagement::FlushSettings();
  });

  engine::AudioOutput audio;
  // Music is made only for a sound device: headless runs and silent machines never pay for it.
  cafe::Sounds::SetListener(audio.Open(options.headless));
  window->onAudioDeviceRemoved = [&audio](uint32_t id) { audio.OnDeviceRemoved(id); };

  // The café stays in view however the window is shaped.
  engine::Camera::minimumViewWidth = LetterBoxing::kMinimumWidth;

  engine::Renderer& renderer = window->GetRenderer();
  engine::World world;
  world.fastForward = options.speed;  // --speed: more steps a frame, the same game
  engine::InstallDrawOrder(world);
  engine::UiSystem::Install(&renderer);
  // Each sprite is held once: its pixels go once its texture is made (screenshots read the frame).
  renderer.ReleaseSpritePixels(true);
  // The music is rendered once and read from the cache folder on later starts. (Not in a browser:
  // there it is made in a fraction of a second, and the page's store is small and slow to write.)
#ifndef __EMSCRIPTEN__
  if (const std::filesystem::path cache = engine::CacheDirectory(); !cache.empty()) {
    cafe::Sounds::KeepMusicIn(cache / "music");
  }
  ForgetMusicInDataFolder();
#endif
  engine::Input::Reset();
  world.inputPhase = [&window, &tapPlayer, &session] {
    session->BeforeInput();
    if (tapPlayer) tapPlayer->InjectDue();
    engine::Input::BeginFrame();
    window->PumpEvents();
    session->AfterInput();
    engine::UiSystem::ProcessInput();
  };

  bool firstFrameDrawn = false;
  bool screenshotTaken = false;
  int status = 0;
  world.drawPhase = [&] {
    const bool shotDue =
        !options.screenshot.empty() && !screenshotTaken && engine::Time::unscaledTime + 1e-9 >= options.at;
    // Headless, nobody watches: only the first frame (for its timing) and the screenshot are drawn.
    if (options.headless && firstFrameDrawn && !shotDue) return;
    // A frame that looks as the last one did is not drawn again, nor shown.
    const bool drawn = renderer.DrawFrame(world);
    // The pixels are read before the frame is shown (showing it may discard them); the PNG is
    // written after, so the first frame's timing is the player's, not the file's.
    engine::Image shot;
    if (shotDue) shot = renderer.ReadPixels();
    if (drawn) window->Present();
    if (!firstFrameDrawn) {
      firstFrameDrawn = true;
      if (options.timing) {
        std::fprintf(stderr, "catcafe: drawing with the %s renderer\n",
                     window->RendererDescription().c_str());
      }
    }
    if (shotDue) {
      screenshotTaken = true;
      if (std::string why; !engine::SavePng(shot, options.screenshot, &why)) {
        std::fprintf(stderr, "catcafe: cannot write the screenshot %s: %s\n", options.screenshot.c_str(),
                     why.c_str());
        status = 1;
      }
      engine::Application::Quit();
    }
  };

  session->Start();
  BuildScene(world, options);

  engine::FixedStepDriver fixed(world);
  engine::VariableStepDriver variable(world);
  const bool fixedStep = options.headless || options.fixedStep;
  FrameTiming timing;
  auto frame = [&] {
    if (engine::Application::QuitRequested()) return false;
    const auto frameStarted = Clock::now();
    timing.FrameStarting();
    double frameSeconds = fixed.StepSeconds();
    if (fixedStep) {
      fixed.Step();
    } else {
      frameSeconds = variable.Step();
    }
    GameTrace::EndFrame();
    if (options.timing) timing.FrameDone(Clock::now() - frameStarted);
    audio.AdvanceSilently(frameSeconds);  // the whole frame, however many steps played it
    // Nothing new to show: sleep until input comes or a routine is due, at most one step's length.
    if (!options.headless && !renderer.LastFrameDrawn()) {
      window->WaitForEvents(std::min(fixedStep ? 1.0 / 60 : engine::VariableStepDriver::kMaxStep,
                                     world.Routines().SecondsUntilTimedWaitEnds()));
    } else if (!options.headless) {
      window->KeepPace();  // after the frame's timing: the wait is not the frame's own time
    }
    return true;
  };
  auto finish = [&] {
    if (options.timing) {
      std::fprintf(stderr, "catcafe: %lld frames drawn, %lld left as they were\n",
                   static_cast<long long>(renderer.FramesDrawn()),
                   static_cast<long long>(renderer.FramesLeftAsTheyWere()));
      std::fprintf(stderr, "%s\n", timing.Summary().c_str());
    }
    status = session->Finish(status);
    // A run whose last save failed (a full disk, a folder that cannot be written) says so and fails.
    if (!SceneManagement::FlushSettings()) {
      const int failed = engine::Settings::Current().FailedFlushesInARow();
      std::fprintf(stderr,
                   "catcafe: the game's progress could not be saved (the last %d %s failed, as said above); "
                   "what was played since the last good save is lost\n",
                   failed, failed == 1 ? "save" : "saves");
      if (status == 0) status = 1;
    }
    GameTrace::Close();
    engine::Application::RemoveFocusListener(focusListener);
    audio.Close();
    world.inputPhase = nullptr;
    world.drawPhase = nullptr;
  };
  // In a browser this hands the frames to the page and never returns (engine/render/MainLoop.h).
  engine::RunMainLoop(frame, finish, fixedStep ? engine::FramePace::STEADY_60HZ : engine::FramePace::DISPLAY);
  return status;
}

}  // namespace cafe::app
