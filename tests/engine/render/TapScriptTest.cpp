// The tap script: what it reads, what it refuses (with the line that is wrong), and how its taps
// reach the game through the pointer's path.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/TapScript.h"

namespace engine {
namespace {

TEST(TapScript, ReadsTapsInTimeOrderSkippingCommentsAndBlanks) {
  std::string error;
  const auto taps = ParseTapScript("# the day\n\n3 10 20\n1.5 -4 +7.25  # first\r\n3 11 21\n", &error);
  ASSERT_TRUE(taps) << error;
  ASSERT_EQ(taps->size(), 3u);
  EXPECT_DOUBLE_EQ((*taps)[0].seconds, 1.5);
  EXPECT_FLOAT_EQ((*taps)[0].world.x, -4);
  EXPECT_FLOAT_EQ((*taps)[0].world.y, 7.25f);
  // Taps at the same time keep the order of the file.
  EXPECT_FLOAT_EQ((*taps)[1].world.x, 10);
  EXPECT_FLOAT_EQ((*taps)[2].world.x, 11);
}

TEST(TapScript, RefusesABadLineWithItsNumber) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"1 2 3\n2 ninety 5\n", "line 2: \"ninety\" is not a number"},
      {"1 2\n", "line 1: expected \"SECONDS X Y\""},
      {"\n\n1 2 3 4\n", "line 3: expected \"SECONDS X Y\" and nothing after it"},
      {"-1 2 3\n", "line 1: a tap cannot come before the start"},
      {"nan 2 3\n", "line 1: \"nan\" is not a number"},
      {"1e999 2 3\n", "line 1: \"1e999\" is not a number"},
      {"1 1e300 50\n", "line 1: \"1e300\" is beyond the range of a coordinate"},
      {"1 50 -3.5e38\n", "line 1: \"-3.5e38\" is beyond the range of a coordinate"},
      {"1 50 inf\n", "line 1: \"inf\" is not a number"},
      {"1 \x1b[31mred 5\n", "line 1: \"\\x1b[31mred\" is not a number"},
      {"1 caf\xc3\xa9 5\n", "line 1: \"caf\\xc3\\xa9\" is not a number"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseTapScript(c.text, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
  }
}

TEST(TapScript, EachTapPressesInItsFrameAndReleasesInTheNext) {
  World world;
  Time::Reset();
  Camera::SetScreenSize(1280, 720);
  GameObject* eye = world.CreateGameObject("Main Camera");
  eye->tag = "MainCamera";
  eye->transform.SetPosition({90, 50, -10});
  eye->AddComponent<Camera>();
  Input::Reset();
  TapPlayer player(*ParseTapScript("0.5 90 50\n0.5 100 50\n", nullptr));
  int downs = 0;
  Vector3 firstAt;
  for (int frame = 0; frame < 60 && downs < 2; ++frame) {
    Time::Advance(1.0 / 60);
    player.InjectDue();
    Input::BeginFrame();
    if (Input::GetMouseButtonDown(0)) {
      if (downs++ == 0) firstAt = Input::mousePosition;
      EXPECT_GE(Time::time + 1e-9, 0.5);
    }
  }
  EXPECT_EQ(downs, 2);
  EXPECT_TRUE(player.Finished());
  // The first tap lands on the screen's centre, where the camera looks.
  EXPECT_NEAR(firstAt.x, 640, 0.5);
  EXPECT_NEAR(firstAt.y, 360, 0.5);
}

}  // namespace
}  // namespace engine
