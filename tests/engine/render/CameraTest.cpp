// The orthographic camera's conversions between the screen (pixels, y down) and the café's world
// units (y up), the letterboxed figures among them, and which camera is the main one.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Camera::SetScreenSize(1280, 720);
    Camera::minimumViewWidth = 0;
  }
  Camera* MakeCamera(Vector3 at, float size) {
    GameObject* object = world.CreateGameObject("Main Camera");
    object->transform.SetPosition(at);
    Camera* camera = object->AddComponent<Camera>();
    camera->orthographicSize = size;
    return camera;
  }
  World world;
};

TEST_F(CameraTest, ConvertsBetweenScreenAndWorld) {
  Camera::SetScreenSize(1280, 720);
  Camera* camera = MakeCamera({90, 53.5f, -10}, 50);  // the café's floor centred
  EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 7.2f);
  struct Case {
    Vector2 world, screen;
  } cases[] = {
      {{90, 53.5f}, {640, 360}},       // the view's centre
      {{90, 103.5f}, {640, 0}},        // the top edge: y up in the world, down on the screen
      {{90, 3.5f}, {640, 720}},        // the bottom edge
      {{0, 53.5f}, {640 - 648, 360}},  // 90 units left of centre
      {{180, 0}, {1288, 745.2f}},      // the floor's far corner lies just off the screen
  };
  for (const Case& c : cases) {
    const Vector3 screen = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3) << c.world.x << "," << c.world.y;
    const Vector3 back = camera->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-3);
    EXPECT_NEAR(back.y, c.world.y, 1e-3);
  }
  EXPECT_FLOAT_EQ(camera->ScreenToWorldPoint({0, 0, 7}).z, 7);  // z passes through
}

TEST_F(CameraTest, ViewWidthFollowsSizeAndAspect) {
  // The letterboxing figures: the width seen across is aspect x 2 x size.
  struct Case {
    int w, h;
    float size, across;
  } cases[] = {
      {1920, 1080, 50, 177.7778f},
      {1920, 1080, 50.625f, 180},
      {2400, 1080, 50, 222.2222f},
      {1024, 768, 67.5f, 180},
  };
  Camera* camera = MakeCamera({90, 53.5f}, 50);
  for (const Case& c : cases) {
    Camera::SetScreenSize(c.w, c.h);
    camera->orthographicSize = c.size;
    const float left = camera->ScreenToWorldPoint({0, 0}).x;
    const float right = camera->ScreenToWorldPoint({static_cast<float>(c.w), 0}).x;
    EXPECT_NEAR(right - left, c.across, 1e-3) << c.w << "x" << c.h << " size " << c.size;
    EXPECT_NEAR(camera->ScreenToWorldPoint({0, 0}).y - camera->ScreenToWorldPoint({0, float(c.h)}).y,
                2 * c.size, 1e-3);
  }
}

TEST_F(CameraTest, MinimumViewWidthWidensANarrowScreenOnly) {
  Camera* camera = MakeCamera({90, 53.5f}, 50);
  Camera::minimumViewWidth = 180;
  Camera::SetScreenSize(1024, 768);  // 133 units across at size 50: too narrow
  EXPECT_NEAR(camera->ScreenToWorldPoint({1024, 0}).x - camera->ScreenToWorldPoint({0, 0}).x, 180, 1e-3);
  Camera::SetScreenSize(2400, 1080);  // already wider: the size decides
  EXPECT_NEAR(camera->ScreenToWorldPoint({0, 0}).y - camera->ScreenToWorldPoint({0, 1080}).y, 100, 1e-3);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* first = MakeCamera({}, 50);
  Camera* tagged = MakeCamera({}, 50);
  EXPECT_EQ(Camera::Main(), first);
  tagged->gameObject->tag = "MainCamera";
  EXPECT_EQ(Camera::Main(), tagged);
  tagged->enabled = false;
  EXPECT_EQ(Camera::Main(), first);
  first->gameObject->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
