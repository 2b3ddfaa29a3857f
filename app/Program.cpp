#include "app/Program.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/DemoScene.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileSettings.h"
#include "engine/platform/StoredSettings.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/DevPathScene.h"

namespace cafe::app {
namespace {

using Clock = std::chrono::steady_clock;

void FlushSettings() {
  // A failed flush has already logged its line; play goes on.
  engine::Settings::Current().Flush();
}

// Registers the scenes the program can show and loads the first.
void BuildScene(engine::World& world, const Options& options) {
  engine::SceneManager::Attach(world);
  if (options.devScene == "path") {
    engine::SceneManager::Register(0, "DevPath", [] { BuildDevPathScene(); });
    engine::SceneManager::LoadNow(0);
    return;
  }
  engine::SceneManager::Register(0, "Demo", [] { BuildDemoScene(); });
  engine::SceneManager::LoadNow(0);
}

}  // namespace

int Run(const Options& options) {
  const auto started = Clock::now();
  if (!options.dataDir.empty()) engine::SetDataDirectory(options.dataDir);
  engine::Random::InitState(
      options.seed.value_or(options.headless ? 1 : static_cast<uint64_t>(time(nullptr))));

  if (!options.headless && !engine::Window::DisplayAvailable()) {
    std::fprintf(stderr,
                 "catcafe: no display to open a window on; run with --headless to play without one\n");
    return 1;
  }
  std::string error;
  auto window = engine::Window::Open({.headless = options.headless}, &error);
  if (!window) {
    std::fprintf(stderr, "catcafe: %s; run with --headless to play without a display\n", error.c_str());
    return 1;
  }

  engine::Settings::Use(engine::FileSettings::Open(engine::DataDirectory() / "settings.txt"));
  engine::Analytics::UseSink(
      std::make_unique<engine::JsonLinesAnalyticsSink>(engine::DataDirectory() / "analytics.jsonl"));
  const int focusListener = engine::Application::AddFocusListener([](bool focused) {
    if (!focused) FlushSettings();
  });

  engine::AudioOutput audio;
  audio.Open(options.headless);
  window->onAudioDeviceRemoved = [&audio](uint32_t id) { audio.OnDeviceRemoved(id); };

  // The café stays in view however the window is shaped.
  engine::Camera::minimumViewWidth = 180;

  engine::Renderer& renderer = window->GetRenderer();
  engine::World world;
  engine::InstallDrawOrder(world);
  engine::UiSystem::Install(&renderer);
  engine::Input::Reset();
  world.inputPhase = [&window] {
    engine::Input::BeginFrame();
    window->PumpEvents();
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
    renderer.DrawFrame(world);
    // The pixels are read before the frame is shown (showing it may discard them); the PNG is
    // written after, so the first frame's timing is the player's, not the file's.
    engine::Image shot;
    if (shotDue) shot = renderer.ReadPixels();
    window->Present();
    if (!firstFrameDrawn) {
      firstFrameDrawn = true;
      if (options.timing) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        std::fprintf(stderr, "catcafe: first frame drawn %.1f ms after start\n", ms);
      }
    }
    if (shotDue) {
      screenshotTaken = true;
      if (shot.Empty() || !engine::SavePng(shot, options.screenshot)) {
        std::fprintf(stderr, "catcafe: cannot write the screenshot %s\n", options.screenshot.c_str());
        status = 1;
      }
      engine::Application::Quit();
    }
  };

  BuildScene(world, options);

  engine::FixedStepDriver fixed(world);
  engine::VariableStepDriver variable(world);
  while (!engine::Application::QuitRequested()) {
    if (options.headless) {
      fixed.Step();
    } else {
      variable.Step();
    }
    audio.AdvanceSilently(engine::Time::unscaledDeltaTime);
  }

  FlushSettings();
  engine::Application::RemoveFocusListener(focusListener);
  audio.Close();
  world.inputPhase = nullptr;
  world.drawPhase = nullptr;
  return status;
}

}  // namespace cafe::app
