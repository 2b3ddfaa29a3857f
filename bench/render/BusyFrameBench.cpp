// Drawing frames at 1280 x 720 with SDL's software renderer into an offscreen picture, as the
// game draws where there is no GPU, each figure with its median and 99th percentile per frame:
// - BusyFrame: a floor covering the view, 149 more sprites of café sizes (some turned, some
//   mirrored, a quarter see-through), 30 text labels and a UI panel with text;
// - BusyCafe: the real café 3 at its busiest: the scene played by a tap script
//   (busy-cafe.taps: the line, every table, the rail, the counter and money filled) to the
//   frame with the most drawing of its busy stretch;
// - FullScreenBlit: one opaque picture the size of the screen copied onto it, the floor below
//   which no frame can go (SDL's blitter itself);
// - StillFrame: a frame of the busy café that looks as the last one did: written down,
//   compared, and not drawn.
// Textures are made in the first (untimed) frame, as in play; every timed frame draws in full.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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
#include "engine/render/TapScript.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Window.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/presentation/LetterBoxing.h"
#include "game/scenes/Scenes.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Times each iteration's body and reports the median and 99th percentile in milliseconds.
template <class Body>
void TimeFrames(benchmark::State& state, Body body) {
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = Clock::now();
    body();
    benchmark::ClobberMemory();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&ms](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
  state.counters["p50_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
}

// A soft round blob with a gradient, like a cat face or a dish.
SpriteRef Blob(int size, float ppu, uint8_t r, uint8_t g, uint8_t b) {
  auto sprite = std::make_shared<Sprite>();
  sprite->image = Image(size, size);
  const float c = (size - 1) / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x - c, y - c) / c;
      uint8_t* p = sprite->image.Pixel(x, y);
      const float shade = 1 - 0.3f * static_cast<float>(y) / static_cast<float>(size);
      p[0] = static_cast<uint8_t>(r * shade), p[1] = static_cast<uint8_t>(g * shade),
      p[2] = static_cast<uint8_t>(b * shade);
      p[3] = d < 0.95f ? 255 : d < 1 ? 128 : 0;
    }
  }
  sprite->pixelsPerUnit = ppu;
  return sprite;
}

SpriteRef Floor() {
  auto sprite = std::make_shared<Sprite>();
  sprite->image = Image(1440, 856);  // 180 x 107 units at 8 pixels a unit
  for (int y = 0; y < 856; ++y) {
    for (int x = 0; x < 1440; ++x) {
      uint8_t* p = sprite->image.Pixel(x, y);
      const bool plank = ((y / 40) + (x / 160)) % 2;
      p[0] = plank ? 222 : 208, p[1] = plank ? 184 : 170, p[2] = plank ? 135 : 122, p[3] = 255;
    }
  }
  sprite->pixelsPerUnit = 8;
  sprite->pivot = {0, 0};
  return sprite;
}

void BM_BusyFrame(benchmark::State& state) {
  Log::SetEcho(false);
  Random::InitState(5);
  auto window = Window::Open({.width = 1280, .height = 720, .headless = true});
  if (!window) {
    state.SkipWithError("no offscreen window");
    return;
  }
  Renderer& renderer = window->GetRenderer();
  UiSystem::Install(&renderer);
  World world;
  {
    World::BuildScope scope(world);
    GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->transform.localPosition = {90, 53.5f, -10};
    cameraObject->AddComponent<Camera>()->orthographicSize = 50.625f;

    world.CreateGameObject("Floor")->AddComponent<SpriteRenderer>()->sprite = Floor();
    world.Find("Floor")->GetComponent<SpriteRenderer>()->sortingOrder = -100;
    const SpriteRef looks[] = {Blob(128, 9, 250, 200, 90), Blob(96, 16, 240, 120, 110),
                               Blob(160, 8, 150, 100, 60), Blob(64, 16, 90, 170, 230),
                               Blob(128, 12, 250, 250, 240)};
    for (int i = 0; i < 149; ++i) {
      GameObject* object = world.CreateGameObject("sprite " + std::to_string(i));
      object->transform.localPosition = {Random::Range(5.0f, 175.0f), Random::Range(5.0f, 100.0f), 0};
      if (i % 7 == 0) object->transform.localRotation = Quaternion::Euler(0, 0, Random::Range(-30.0f, 30.0f));
      if (i % 3 == 0) object->transform.localScale = {-1, 1, 1};
      auto* renderer_ = object->AddComponent<SpriteRenderer>();
      renderer_->sprite = looks[i % 5];
      renderer_->sortingOrder = 200 - static_cast<int>(object->transform.localPosition.y);
      renderer_->color = {1, 1, 1, i % 4 == 0 ? 0.8f : 1.0f};
    }
    for (int i = 0; i < 30; ++i) {
      GameObject* object = world.CreateGameObject("label " + std::to_string(i));
      object->transform.localPosition = {Random::Range(10.0f, 170.0f), Random::Range(10.0f, 95.0f), 0};
      auto* label = object->AddComponent<TextLabel>();
      label->text = "$" + std::to_string(10 + i);
      label->fontSize = 3 + static_cast<float>(i % 3);
      label->sortingOrder = 300;
    }
    UiCanvas* canvas = world.CreateGameObject("Canvas")->AddComponent<UiCanvas>();
    auto* panel = world.CreateGameObject("Panel", canvas->transform)->AddComponent<UiImage>();
    panel->SetAnchors({0, 0});
    panel->pivot = {0, 0};
    panel->position = {20, 20};
    panel->size = {260, 80};
    panel->color = Color::Hex(0xfff3e0, 0.9f);
    auto* money = world.CreateGameObject("Money", panel->transform)->AddComponent<UiText>();
    money->Stretch();
    money->text = "1234";
    money->color = Color::Hex(0x5a3b2a);
  }
  // The first frames make the textures and the pictures kept at their drawn size, as in play.
  for (int i = 0; i < 3; ++i) {
    renderer.Invalidate();
    renderer.DrawFrame(world);
  }
  const int64_t made = renderer.SpriteTexturesMade() + renderer.ScaledTexturesMade();
  TimeFrames(state, [&] {
    renderer.Invalidate();  // drawn in full, as a frame where everything moves
    renderer.DrawFrame(world);
  });
  if (renderer.SpriteTexturesMade() + renderer.ScaledTexturesMade() != made) {
    state.SkipWithError("a texture was made again while drawing");
  }
  state.counters["sprites"] = 150;
  state.counters["labels"] = 30;
  UiSystem::Install(nullptr);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);

// The café scene played by the tap script, drawing every frame like a window (so its textures
// and kept pictures are made as in play), up to `untilSeconds` of game time.
struct BusyCafe {
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  std::unique_ptr<Mixer> mixer;
  Mixer* previousMixer = nullptr;

  bool Play(double untilSeconds, std::string* error) {
    std::ifstream file(CATCAFE_BENCH_DIR "/render/busy-cafe.taps");
    std::stringstream text;
    text << file.rdbuf();
    auto taps = ParseTapScript(text.str(), error);
    if (!file || !taps) return false;
    Settings::Use(std::make_unique<MemorySettings>());
    Analytics::UseSink(std::make_unique<MemoryAnalyticsSink>());
    Random::InitState(5);
    Time::Reset();
    window = Window::Open({.width = 1280, .height = 720, .headless = true}, error);
    if (!window) return false;
    // NOTE: the sprites' pixels stay: the art is shared by every run, and each run has a
    // renderer of its own, which makes its own textures.
    Renderer& renderer = window->GetRenderer();
    mixer = std::make_unique<Mixer>();
    previousMixer = Mixer::SetCurrent(mixer.get());
    Camera::minimumViewWidth = cafe::LetterBoxing::kMinimumWidth;
    world = std::make_unique<World>();
    InstallDrawOrder(*world);
    UiSystem::Install(&renderer);
    Input::Reset();
    auto player = std::make_shared<TapPlayer>(std::move(*taps));
    world->inputPhase = [this, player] {
      player->InjectDue();
      Input::BeginFrame();
      window->PumpEvents();
      UiSystem::ProcessInput();
    };
    world->drawPhase = [this] { window->GetRenderer().DrawFrame(*world); };
    SceneManager::ClearRegistry();
    SceneManager::Attach(*world);
    cafe::RegisterGameScenes();
    SceneManager::LoadNow(3);
    FixedStepDriver(*world).RunFor(untilSeconds);
    return true;
  }
  ~BusyCafe() {
    if (world) {
      world->inputPhase = nullptr;
      world->drawPhase = nullptr;
    }
    world.reset();
    UiSystem::Install(nullptr);
    SceneManager::ClearRegistry();
    if (mixer) Mixer::SetCurrent(previousMixer);
  }
};

// The busiest moment of the stretch after the taps stop: the frame with the most drawing calls
// between 90 s and 130 s (106), looked for every quarter second when the script was made.
constexpr double kBusiestMoment = 103;

void BM_BusyCafe(benchmark::State& state) {
  Log::SetEcho(false);
  const double moment = kBusiestMoment;
  BusyCafe cafe;
  std::string error;
  if (!cafe.Play(moment, &error)) {
    state.SkipWithError(("the busy café cannot be played: " + error).c_str());
    return;
  }
  Renderer& renderer = cafe.window->GetRenderer();
  renderer.Invalidate();
  const int64_t before = renderer.DrawCalls();
  renderer.DrawFrame(*cafe.world);
  const int64_t calls = renderer.DrawCalls() - before;
  TimeFrames(state, [&] {
    renderer.Invalidate();
    renderer.DrawFrame(*cafe.world);
  });
  state.counters["draw_calls"] = static_cast<double>(calls);
  state.counters["at_seconds"] = moment;
}
BENCHMARK(BM_BusyCafe)->Unit(benchmark::kMillisecond);

void BM_StillFrame(benchmark::State& state) {
  Log::SetEcho(false);
  BusyCafe cafe;
  std::string error;
  if (!cafe.Play(kBusiestMoment, &error)) {
    state.SkipWithError(("the busy café cannot be played: " + error).c_str());
    return;
  }
  Renderer& renderer = cafe.window->GetRenderer();
  renderer.DrawFrame(*cafe.world);
  TimeFrames(state, [&] { renderer.DrawFrame(*cafe.world); });
  if (renderer.LastFrameDrawn()) state.SkipWithError("an unchanged frame was drawn again");
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMillisecond);

void BM_FullScreenBlit(benchmark::State& state) {
  Log::SetEcho(false);
  auto window = Window::Open({.width = 1280, .height = 720, .headless = true});
  if (!window) {
    state.SkipWithError("no offscreen window");
    return;
  }
  // The SDL renderer behind the window's: an opaque picture of the screen's size, copied whole.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* picture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1280, 720);
  std::vector<uint32_t> pixels(1280 * 720, 0xff7fa0d0u);
  SDL_UpdateTexture(picture, nullptr, pixels.data(), 1280 * 4);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  TimeFrames(state, [&] {
    SDL_RenderCopy(sdl, picture, nullptr, nullptr);
    SDL_RenderFlush(sdl);
  });
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_FullScreenBlit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
