// Drawing in software, a frame is drawn again only where it changed: every frame must come out
// pixel for pixel as a frame drawn whole, whatever moves, turns, swells, fills, fades, changes its
// text or swaps its place in the draw order over another picture, and most frames of a scene where
// little moves must be drawn in part.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Window.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

// The shared soft-edged picture, ten pixels a unit.
SpriteRef Picture(int w, int h, bool opaque = false, uint8_t tone = 0) {
  auto sprite = testing::SoftEdgedPicture(w, h, opaque, tone);
  sprite->pixelsPerUnit = 10;
  return sprite;
}

SpriteRenderer* Place(World& world, const SpriteRef& sprite, Vector3 at, int order) {
  GameObject* object = world.CreateGameObject("thing");
  object->transform.localPosition = at;
  auto* drawn = object->AddComponent<SpriteRenderer>();
  drawn->sprite = sprite;
  drawn->sortingOrder = order;
  return drawn;
}

TEST(PartRedraw, EveryFrameDrawnInPartIsTheFrameDrawnWhole) {
  Log::SetEcho(false);
  Time::Reset();
  Camera::SetScreenSize(320, 180);
  auto parts = Window::Open({.width = 320, .height = 180, .headless = true});
  auto whole = Window::Open({.width = 320, .height = 180, .headless = true});
  ASSERT_NE(parts, nullptr);
  ASSERT_NE(whole, nullptr);
  {
    World world;
    GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 9;  // 32 x 18 units, 10 px a unit
    Place(world, Picture(320, 180, /*opaque=*/true), {0, 0, 0}, -100);  // a room under it all
    Place(world, Picture(40, 30), {-10, 4, 0}, 0);                        // still
    SpriteRenderer* walker = Place(world, Picture(30, 40, false, 60), {-14, -5, 0}, 1);
    SpriteRenderer* hand = Place(world, Picture(8, 50, false, 90), {8, 3, 0}, 2);
    SpriteRenderer* swell = Place(world, Picture(30, 30, false, 30), {10, -5, 0}, 3);
    SpriteRenderer* dial = Place(world, Picture(40, 40, false, 120), {-2, 5, 0}, 4);
    dial->fillMethod = FillMethod::RADIAL_360;
    SpriteRenderer* fade = Place(world, Picture(30, 30, false, 150), {2, -6, 0}, 5);
    // Two pictures on top of each other that swap which is in front, neither moving.
    SpriteRenderer* under = Place(world, Picture(40, 40, false, 10), {-10, -4, 0}, 6);
    SpriteRenderer* over = Place(world, Picture(40, 40, false, 200), {-9, -3, 0}, 7);
    GameObject* labelObject = world.CreateGameObject("label");
    labelObject->transform.localPosition = {6, 7, 0};
    auto* label = labelObject->AddComponent<TextLabel>();
    label->fontSize = 1.7f;

    int frame = 0;
    world.drawPhase = [&] {
      parts->GetRenderer().DrawFrame(world);
      whole->GetRenderer().Invalidate();
      whole->GetRenderer().DrawFrame(world);
      const Image got = parts->GetRenderer().ReadPixels(), want = whole->GetRenderer().ReadPixels();
      EXPECT_TRUE(got.rgba == want.rgba) << "frame " << frame << " drawn in part differs from it drawn whole";
    };
    for (frame = 0; frame < 60; ++frame) {
      // A few things change at a time, as in a café: most frames one or two of them.
      if (frame % 2 == 0) walker->transform->localPosition.x += 0.37f;
      if (frame % 3 == 0) hand->transform->localRotation = Quaternion::Euler(0, 0, -7.5f * static_cast<float>(frame));
      if (frame >= 20 && frame < 30) swell->transform->localScale = Vector3::One() * (1 + 0.05f * (frame - 19));
      if (frame % 5 == 0) dial->fillAmount = static_cast<float>(frame % 50) / 50;
      if (frame >= 30 && frame < 40) fade->color = Color::White().WithAlpha(1 - 0.08f * (frame - 29));
      if (frame == 15 || frame == 45) std::swap(under->sortingOrder, over->sortingOrder);
      if (frame % 10 == 0) label->text = "$" + std::to_string(frame * 3);
      FixedStepDriver(world).Step(1);
    }
    EXPECT_GT(parts->GetRenderer().FramesDrawnInPart(), 30) << "the frames were drawn whole: nothing tested";
  }
  Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
