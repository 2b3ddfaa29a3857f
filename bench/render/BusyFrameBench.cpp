// One busy frame at 1280 x 720 drawn by SDL's software renderer into an offscreen picture: a
// floor covering the view, 149 more sprites of café sizes (some turned, some mirrored, all
// tinted), 30 text labels, and a UI canvas with a panel and text. Textures and text are made in
// the first (untimed) frame, as in play; the timed frames only draw.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Window.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace {

using namespace engine;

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
  renderer.DrawFrame(world);  // makes the textures, as the first frame of play does
  const int64_t made = renderer.SpriteTexturesMade();
  for (auto _ : state) {
    renderer.DrawFrame(world);
    benchmark::ClobberMemory();
  }
  if (renderer.SpriteTexturesMade() != made) state.SkipWithError("a texture was made again while drawing");
  state.counters["sprites"] = 150;
  state.counters["labels"] = 30;
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
