// The camera's view is widened on narrow screens until 180 units fit across, once, on the first
// frame; wider screens keep the scene's size; a letterboxing without a camera of its own sizes none.
#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/presentation/LetterBoxing.h"

namespace cafe {
namespace {

TEST(LetterBoxingTest, NarrowScreensGetAtLeast180UnitsAcross) {
  struct Case {
    int w, h;
    float size, expected;
  } cases[] = {
      {1920, 1080, 50, 50.625f},  // 177.78 units across: raised so exactly 180 fit
      {2400, 1080, 50, 50},       // 222.22 units across: kept
      {1024, 768, 50, 67.5f},
      {1280, 720, 50.625f, 50.625f},  // exactly 180 already
  };
  for (const Case& c : cases) {
    engine::World world;
    engine::Camera::SetScreenSize(c.w, c.h);
    engine::GameObject* object = world.CreateGameObject("Main Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = c.size;
    object->AddComponent<LetterBoxing>();
    engine::FixedStepDriver(world).Step();
    EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-4) << c.w << "x" << c.h;
    const float across =
        camera->ScreenToWorldPoint({static_cast<float>(c.w), 0}).x - camera->ScreenToWorldPoint({0, 0}).x;
    EXPECT_GE(across, 180 - 1e-3);
  }
  engine::Camera::SetScreenSize(1280, 720);
}

TEST(LetterBoxingTest, SizesOnceOnly) {
  engine::World world;
  engine::Camera::SetScreenSize(1920, 1080);
  engine::GameObject* object = world.CreateGameObject("Main Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  object->AddComponent<LetterBoxing>();
  engine::FixedStepDriver driver(world);
  driver.Step();
  EXPECT_NEAR(camera->orthographicSize, 50.625f, 1e-4);
  engine::Camera::SetScreenSize(1024, 768);  // the phone turns: the view stays as it was
  driver.Step(3);
  EXPECT_NEAR(camera->orthographicSize, 50.625f, 1e-4);
  engine::Camera::SetScreenSize(1280, 720);
}

TEST(LetterBoxingTest, WithoutACameraOnItsObjectLeavesEveryCameraAlone) {
  engine::World world;
  engine::Camera::SetScreenSize(1024, 768);  // narrow: a camera sized here would be widened
  auto* elsewhere = world.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
  elsewhere->orthographicSize = 50;
  auto* boxing = world.CreateGameObject("lonely")->AddComponent<LetterBoxing>();
  engine::FixedStepDriver(world).Step();
  EXPECT_FALSE(boxing->cam);
  EXPECT_FLOAT_EQ(elsewhere->orthographicSize, 50) << "only the camera on its own object is sized";
  engine::Camera::SetScreenSize(1280, 720);
}

}  // namespace
}  // namespace cafe
