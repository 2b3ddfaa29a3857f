// The development lines and their view: a line drawn for no time lasts the frame it was drawn in
// (also while the game's clock stands still), the view lays one bar over each live line, asks the
// units whose debug flag is set for their route only while it shows, and takes the lines with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/navigation/GridDebug.h"
#include "game/navigation/Unit.h"

namespace cafe {
namespace {

using engine::Vector3;

class GridDebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GridDebug::ClearLines();
    engine::Time::timeScale = 1;
    view = world.CreateGameObject("Development lines")->AddComponent<DevelopmentLinesView>();
  }
  void TearDown() override {
    engine::Time::timeScale = 1;
    GridDebug::ClearLines();
  }
  engine::World world;
  engine::FixedStepDriver driver{world};
  DevelopmentLinesView* view = nullptr;
};

TEST_F(GridDebugTest, ALineForNoTimeLastsItsFrameEvenWhileTimeStandsStill) {
  driver.Step();
  engine::Time::timeScale = 0;  // paused: the game clock does not move
  GridDebug::DrawLine({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0);
  GridDebug::DrawLine({0, 0, 0}, {0, 1, 0}, {1, 1, 1}, 5);
  EXPECT_EQ(GridDebug::LiveLines().size(), 2u);
  driver.Step(3);
  ASSERT_EQ(GridDebug::LiveLines().size(), 1u) << "the frame's line goes; the timed one stays";
  EXPECT_EQ(GridDebug::LiveLines()[0].to, Vector3(0, 1, 0));
  engine::Time::timeScale = 1;
  driver.RunFor(5.1);
  EXPECT_TRUE(GridDebug::LiveLines().empty());
}

TEST_F(GridDebugTest, EachLineGetsABarCoveringItTurnedNoMoreThanAnEighth) {
  const struct {
    Vector3 from, to;
  } lines[] = {
      {{0, 0, 0}, {10, 0, 0}},  // along x
      {{5, 0, 0}, {5, 10, 0}},  // upright
      {{0, 0, 0}, {-8, 3, 0}},  // shallow, leftward
      {{2, 2, 0}, {5, -6, 0}},  // steep, downward
      {{1, 1, 0}, {4, 4, 0}},   // exactly diagonal
  };
  for (const auto& line : lines) GridDebug::DrawLine(line.from, line.to, {0.5f, 0.25f, 1}, 10);
  driver.Step();
  ASSERT_EQ(view->BarsShown(), 5);
  for (int i = 0; i < 5; ++i) {
    const auto& line = lines[i];
    engine::SpriteRenderer* bar = view->Bar(i);
    ASSERT_NE(bar, nullptr);
    const engine::Transform& t = *bar->transform;
    // Both ends lie inside the bar, and the bar is only as long and as thick as the line needs.
    for (const Vector3 end : {line.from, line.to}) {
      const Vector3 local = t.InverseTransformPoint(end);
      EXPECT_LE(std::abs(local.x), 0.5f + 1e-4f) << "line " << i;
      EXPECT_LE(std::abs(local.y), 0.5f + 1e-4f) << "line " << i;
    }
    const float length = Vector3::Distance(line.from, line.to);
    EXPECT_NEAR(t.localScale.x * t.localScale.y, (length + view->thickness) * view->thickness, 1e-3f);
    EXPECT_LE(std::abs(t.localRotation.EulerZ()), 45.01f) << "line " << i;
    EXPECT_EQ(bar->color, (engine::Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(bar->sortingOrder, view->sortingOrder);
  }
  GridDebug::ClearLines();
  driver.Step();
  EXPECT_EQ(view->BarsShown(), 0);
  EXPECT_EQ(view->Bar(0), nullptr);
  EXPECT_FALSE(world.Find("Development line")) << "spare bars are hidden";
}

TEST_F(GridDebugTest, BarsStayAtLeastTwoScreenPixelsThickWhenTheCameraLooksFar) {
  engine::Camera::SetScreenSize(1280, 720);
  engine::GameObject* eye = world.CreateGameObject("Main Camera");
  auto* camera = eye->AddComponent<engine::Camera>();
  const struct {
    float size;      // the camera's half height, world units
    float thinnest;  // the bar's thickness, world units
  } cases[] = {{20, 0.3f}, {400, DevelopmentLinesView::kMinimumPixels / (720.f / 800)}};
  GridDebug::DrawLine({0, 0, 0}, {10, 4, 0}, {0, 0, 0}, 10);
  for (const auto& c : cases) {
    camera->orthographicSize = c.size;
    driver.Step();
    const engine::Vector3 scale = view->Bar(0)->transform->localScale;
    EXPECT_NEAR(std::min(scale.x, scale.y), c.thinnest, 1e-4f) << "camera size " << c.size;
    EXPECT_GE(std::min(scale.x, scale.y) * camera->PixelsPerUnit(), 2) << "camera size " << c.size;
  }
}

TEST_F(GridDebugTest, AUnitWithDebugShowsItsRouteOnlyWhileTheViewShows) {
  engine::GameObject* walker = world.CreateGameObject("unit");
  Unit* unit = walker->AddComponent<Unit>();
  driver.Step();
  unit->MoveOverride({{20, 0, 0}, {20, 20, 0}});

  // Debug off: the unit draws nothing.
  driver.Step();
  EXPECT_EQ(view->BarsShown(), 0);

  // On: a cross at each of the two look points and their two turn boundaries, every frame anew.
  unit->debug = true;
  driver.Step();
  EXPECT_EQ(view->BarsShown(), 2 * 2 + 2);
  driver.Step();
  EXPECT_EQ(view->BarsShown(), 2 * 2 + 2) << "the last frame's drawing does not pile up";

  // Hidden: nothing drawn and the unit not asked, so nothing waits in the list either.
  view->showing = false;
  driver.Step();
  EXPECT_EQ(view->BarsShown(), 0);
  EXPECT_TRUE(GridDebug::LiveLines().empty());
}

TEST_F(GridDebugTest, RemovingTheViewClearsTheLines) {
  GridDebug::DrawLine({0, 0, 0}, {1, 1, 0}, {1, 1, 1}, 100000);
  driver.Step();
  world.Destroy(view->gameObject);
  driver.Step();
  EXPECT_TRUE(GridDebug::LiveLines().empty());
}

}  // namespace
}  // namespace cafe
