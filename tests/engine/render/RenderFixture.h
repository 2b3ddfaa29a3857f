// A world with an offscreen window (SDL's software renderer) for the drawing tests, and small
// helpers: a solid-colour sprite, a soft-edged one and the colour of a drawn pixel.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"

namespace engine::testing {

// A picture with colour, a soft edge and clear corners (opaque all through when `opaque`), so
// every way of drawing it shows; `tone` shifts its colours to tell two apart.
inline std::shared_ptr<Sprite> SoftEdgedPicture(int w, int h, bool opaque = false, uint8_t tone = 0) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "blob";
  sprite->image = Image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = sprite->image.Pixel(x, y);
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      const float d = std::sqrt(dx * dx + dy * dy) * 2;
      p[0] = static_cast<uint8_t>(40 + 200 * x / w + tone);
      p[1] = static_cast<uint8_t>(220 - 180 * y / h);
      p[2] = static_cast<uint8_t>((x * 7 + y * 13 + tone) % 256);
      p[3] = opaque || d < 0.8f ? 255 : d < 1 ? static_cast<uint8_t>(255 * (1 - d) / 0.2f) : 0;
    }
  }
  return sprite;
}

// An opaque square; its side in units is pixels / pixelsPerUnit, so the defaults give 8 / 8 = 1
// unit, or 10 screen pixels under the fixture's camera.
inline SpriteRef SolidSprite(uint8_t r, uint8_t g, uint8_t b, int pixels = 8, float pixelsPerUnit = 8) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "solid";
  sprite->image = Image(pixels, pixels);
  for (int y = 0; y < pixels; ++y) {
    for (int x = 0; x < pixels; ++x) {
      uint8_t* p = sprite->image.Pixel(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
  }
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

// Channels are ints because a uint8_t would stream as a character in a failure message.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

class RenderFixture : public ::testing::Test {
 protected:
  // A 200 x 100 screen; the camera at the origin with size 5 shows 20 x 10 units, 10 px a unit.
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    Time::Reset();
    Input::Reset();
    std::string error;
    window = Window::Open({.title = "test", .width = 200, .height = 100, .headless = true}, &error);
    // A failure here ends SetUp early and skips the test body, but TearDown still runs, with world
    // null.
    ASSERT_NE(window, nullptr) << error;
    world = std::make_unique<World>();
    // The lambda looks up window and world through the fixture at each draw, so both must be in
    // place whenever a frame runs.
    world->drawPhase = [this] { window->GetRenderer().DrawFrame(*world); };
    GameObject* cameraObject = world->CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::Black();
  }
  void TearDown() override {
    // The world goes first, while the window its drawPhase uses still exists.
    world.reset();
    window.reset();
    Log::SetEcho(true);
  }
  void Frame(int frames = 1) { FixedStepDriver(*world).Step(frames); }
  // Reads the last drawn frame, so call Frame first. World (1, 1) is column 110, row 40, since
  // rows count down from the top. Nothing checks the range: x = 10 would give column 200, one past
  // the edge.
  Rgb PixelAtWorld(float x, float y) {
    const Image shot = window->GetRenderer().ReadPixels();
    const Vector3 s = camera->WorldToScreenPoint({x, y, 0});
    const uint8_t* p = shot.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    return {p[0], p[1], p[2]};
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  // Owned by the world, so it dangles once world is reset.
  Camera* camera = nullptr;
};

}  // namespace engine::testing
