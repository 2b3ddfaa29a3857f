// The mover on real frames: the first step inside the call, the speed ramp, the repeat filter,
// replacing a move, the finish line, the facing of the pseudo-parent, the routes it asks for, and
// getting under way from a look point on its own spot. Frames are 1/60 s.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "game/navigation/PathFinding.h"
#include "game/navigation/PointerWorldPosition.h"
#include "game/navigation/Unit.h"
#include "game/navigation/UnitController.h"

namespace cafe {
namespace {

class UnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    world = std::make_unique<engine::World>();
    driver = std::make_unique<engine::FixedStepDriver>(*world);
    // A 20 x 10 floor of 10-unit cells; its origin sits half a cell behind z 0, so routes lie at z 0.
    finder = std::make_unique<PathFinding>(20, 10, 10.f, engine::Vector3{0, 0, -5});
    controller = world->CreateGameObject("UnitController")->AddComponent<UnitController>();
    visible = world->CreateGameObject("Waiter");
    unitObject = controller->CreateUnit(visible);
    unit = unitObject->GetComponent<Unit>();
    driver->Step();  // so frame time is 1/60 from here on
  }
  void TearDown() override {
    finder.reset();
    world.reset();
    engine::Log::SetEcho(true);
  }
  // Steps frames until the move ends; false if it is still going after `seconds`.
  bool RunUntilStopped(double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (!unit->followingPath) return true;
      driver->Step();
    }
    return !unit->followingPath;
  }

  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::FixedStepDriver> driver;
  std::unique_ptr<PathFinding> finder;
  UnitController* controller = nullptr;
  engine::GameObject* visible = nullptr;
  engine::GameObject* unitObject = nullptr;
  Unit* unit = nullptr;
};

TEST_F(UnitTest, FactoryMakesAHiddenUnitDraggingItsVisibleObject) {
  EXPECT_EQ(unitObject->name, "unit");
  EXPECT_TRUE(unitObject->hideInListings);
  EXPECT_EQ(unitObject->transform.Position(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(unit->parent.Get(), visible);
  EXPECT_EQ(unit->movementSpeed, 50);
  EXPECT_EQ(unit->turnDst, 2);
  EXPECT_EQ(unit->turnSpeed, 30);
  unit->SetPosition({12, 34, 0});
  driver->Step();
  EXPECT_EQ(visible->transform.Position(), engine::Vector3(12, 34, 0));

  // A second controller in the scene removes its own object; the first stays the factory.
  engine::Ref<engine::GameObject> second = world->CreateGameObject("Second");
  second->AddComponent<UnitController>();
  driver->Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(UnitController::Instance.Get(), controller);
}

TEST_F(UnitTest, SpeedRampsUpOverAFifthOfASecond) {
  unit->SetPosition({5, 5, 0});
  unit->MoveOverride({{195, 5, 0}});
  EXPECT_TRUE(unit->followingPath);
  EXPECT_GT(unit->transform->Position().x, 5);  // the first step is taken inside the call, at 50
  EXPECT_EQ(unit->movementSpeed, 50);
  std::vector<float> speeds{unit->movementSpeed};
  std::vector<int> framesAt;
  for (int frame = 0; frame < 40; ++frame) {
    driver->Step();
    if (unit->movementSpeed != speeds.back()) {
      speeds.push_back(unit->movementSpeed);
      framesAt.push_back(frame);
    }
  }
  EXPECT_EQ(speeds, (std::vector<float>{50, 27.5f, 38.75f, 44.375f, 47.1875f, 50}));
  // Each raised speed holds for 0.05 s: three or four frames at 1/60 s.
  for (size_t i = 1; i < framesAt.size(); ++i) {
    EXPECT_GE(framesAt[i] - framesAt[i - 1], 3);
    EXPECT_LE(framesAt[i] - framesAt[i - 1], 4);
  }
  EXPECT_FALSE(unit->lerpSpeed);
}

TEST_F(UnitTest, SlowBaseSpeedIsRestoredAtOnce) {
  unit->movementSpeed = 5;
  unit->SetPosition({5, 5, 0});
  unit->MoveOverride({{195, 5, 0}});
  driver->Step(2);
  EXPECT_EQ(unit->movementSpeed, 5);
}

TEST_F(UnitTest, MoveDuringARampDoesNotRestartIt) {
  unit->SetPosition({5, 5, 0});
  unit->MoveOverride({{195, 5, 0}});
  driver->Step(2);
  EXPECT_EQ(unit->movementSpeed, 27.5f);
  unit->MoveOverride({{195, 85, 0}});
  driver->Step(30);
  EXPECT_EQ(unit->movementSpeed, 50);  // a restarted ramp would have settled on 27.5
}

TEST_F(UnitTest, RepeatFilterIgnoresRequestsNearTheLastOne) {
  unit->SetPosition({55, 55, 0});
  unit->RequestPath(engine::Vector3{2, 2, 0});  // within sqrt(15) of the origin, where the filter starts
  EXPECT_FALSE(unit->followingPath);
  EXPECT_EQ(unit->previousPointerRequest, engine::Vector3(0, 0, 0));

  unit->RequestPath(engine::Vector3{105, 55, 0});
  EXPECT_TRUE(unit->followingPath);
  ASSERT_TRUE(RunUntilStopped(5));
  unit->SetPosition({15, 15, 0});  // walked elsewhere in between: the filter looks only at the request
  unit->RequestPath(engine::Vector3{108, 55, 0});  // 3 units from the last request
  EXPECT_FALSE(unit->followingPath);
  EXPECT_EQ(unit->previousPointerRequest, engine::Vector3(105, 55, 0));
  unit->RequestPath(engine::Vector3{109, 55, 0});  // 4 units away: accepted
  EXPECT_TRUE(unit->followingPath);
  EXPECT_EQ(unit->previousPointerRequest, engine::Vector3(109, 55, 0));
}

TEST_F(UnitTest, WalksTheRouteAndStopsJustPastTheFinishLine) {
  unit->SetPosition({15, 15, 0});
  unit->RequestPath(engine::Vector3{155, 75, 0});
  EXPECT_TRUE(unit->followingPath);
  EXPECT_TRUE(unit->facingRight);
  EXPECT_GT(visible->transform.localScale.x, 0);
  ASSERT_TRUE(RunUntilStopped(6));
  const engine::Vector3 end = unit->transform->Position();
  EXPECT_LT(engine::Vector2::Distance(end.XY(), {155, 75}), 3.f);
  driver->Step();
  EXPECT_EQ(visible->transform.Position(), end);
  // Nothing moves once the move has ended.
  driver->Step(10);
  EXPECT_EQ(unit->transform->Position(), end);
}

TEST_F(UnitTest, RouteOfOneCellWalksToItsCentre) {
  unit->SetPosition({11, 11, 0});
  unit->RequestPath(engine::Vector3{18, 18, 0});  // same cell: the route is its centre (15, 15)
  ASSERT_TRUE(RunUntilStopped(2));
  EXPECT_LT(engine::Vector2::Distance(unit->transform->Position().XY(), {15, 15}), 1.f);
}

TEST_F(UnitTest, FirstLookPointWithinTurnDistanceIsSkippedInTheFirstStep) {
  unit->SetPosition({50, 50, 0});
  unit->MoveOverride({{51, 50, 0}, {51, 80, 0}});
  // Heading for the second point already: the heading has turned from +x toward +y.
  EXPECT_GT(unit->transform->Forward().y, 0.3f);
}

TEST_F(UnitTest, PathNotFoundKeepsTheRunningMove) {
  for (int y = 0; y < 10; ++y) finder->GetNode(10, y)->isWalkable = false;  // a wall down the middle
  for (int y = 0; y < 10; ++y) finder->GetNode(11, y)->isWalkable = false;
  for (int x = 12; x < 20; ++x) {
    for (int y = 0; y < 10; ++y) finder->GetNode(x, y)->isWalkable = false;  // nothing open behind it
  }
  unit->SetPosition({15, 15, 0});
  unit->RequestPath(engine::Vector3{65, 15, 0});
  ASSERT_TRUE(unit->followingPath);
  driver->Step(5);
  unit->RequestPath(engine::Vector3{155, 55, 0});  // walled off, and no cell near it is open
  EXPECT_TRUE(engine::Log::Contains("Path not found!"));
  EXPECT_EQ(unit->previousPointerRequest, engine::Vector3(155, 55, 0));
  EXPECT_TRUE(unit->facingRight);
  ASSERT_TRUE(RunUntilStopped(3));
  EXPECT_LT(engine::Vector2::Distance(unit->transform->Position().XY(), {65, 15}), 3.f);
}

TEST_F(UnitTest, MoveOffGridWithoutARouteStillGoesStraightToTheTarget) {
  for (int x = 0; x < 20; ++x) {
    for (int y = 0; y < 10; ++y) finder->GetNode(x, y)->isWalkable = false;
  }
  unit->SetPosition({15, 15, 0});
  unit->MoveOffGrid(engine::Vector3{75, 35, 0});
  EXPECT_TRUE(engine::Log::Contains("Path not found!"));
  ASSERT_EQ(unit->path.lookPoints.size(), 2u);
  EXPECT_EQ(unit->path.lookPoints[0], engine::Vector3(15, 15, 0));  // its own spot first
  EXPECT_EQ(unit->path.lookPoints[1], engine::Vector3(75, 35, 0));
  EXPECT_TRUE(unit->followingPath);
  // The look point on its own spot gives no direction: the unit sets off for the target at once,
  // whichever way it faced before, and walks straight there.
  const engine::Vector3 toTarget = (engine::Vector3{75, 35, 0} - engine::Vector3{15, 15, 0}).Normalized();
  EXPECT_GT(engine::Vector3::Dot(unit->transform->Forward(), toTarget), 0.999f);
  EXPECT_LT(engine::Vector2::Distance(unit->transform->Position().XY(), {75, 35}),
            engine::Vector2::Distance({15, 15}, {75, 35}) - 0.8f);
  ASSERT_TRUE(RunUntilStopped(2));
  EXPECT_LT(engine::Vector2::Distance(unit->transform->Position().XY(), {75, 35}), 3.f);

  // Facing away from the target (after a walk the other way), the same.
  unit->transform->SetRotation(engine::Quaternion::LookRotation({1, 0, 0}));
  unit->MoveOffGrid(engine::Vector3{15, 15, 0});
  const engine::Vector3 back = (engine::Vector3{15, 15, 0} - unit->path.lookPoints[0]).Normalized();
  EXPECT_GT(engine::Vector3::Dot(unit->transform->Forward(), back), 0.999f);
  ASSERT_TRUE(RunUntilStopped(2));
  EXPECT_LT(engine::Vector2::Distance(unit->transform->Position().XY(), {15, 15}), 3.f);
}

TEST_F(UnitTest, MoveOffGridEndsOnTheExactTargetAfterTheGridRoute) {
  unit->SetPosition({15, 15, 0});
  unit->MoveOffGrid(engine::Vector3{250, 47, 3});  // off the grid to the right
  ASSERT_GE(unit->path.lookPoints.size(), 2u);
  EXPECT_EQ(unit->path.lookPoints.back(), engine::Vector3(250, 47, 3));
  EXPECT_EQ(unit->path.lookPoints[unit->path.lookPoints.size() - 2], engine::Vector3(195, 45, 0));
  EXPECT_EQ(unit->previousPointerRequest, engine::Vector3(0, 0, 0));  // no filter here
  ASSERT_TRUE(RunUntilStopped(8));
  EXPECT_LT(engine::Vector2::Distance(unit->transform->Position().XY(), {250, 47}), 3.f);
}

TEST_F(UnitTest, ARequestToAPointEndsOnThePointAndKeepsTheRepeatFilter) {
  unit->SetPosition({15, 15, 0});
  const engine::Vector3 point{101, 52, 0};  // off any cell's centre
  unit->RequestPathToPoint(point);
  ASSERT_GE(unit->path.lookPoints.size(), 2u);
  EXPECT_EQ(unit->path.lookPoints.back(), point);
  EXPECT_EQ(unit->previousPointerRequest, point);
  ASSERT_TRUE(RunUntilStopped(8));
  EXPECT_LT(engine::Vector2::Distance(unit->transform->Position().XY(), point.XY()), 0.5f);
  // Asked again for the same point, a walk already there does not start over.
  unit->RequestPathToPoint(point + engine::Vector3{1, 0, 0});
  EXPECT_FALSE(unit->followingPath);
}

TEST_F(UnitTest, FacingFollowsTheColumnOfTheTarget) {
  unit->SetPosition({55, 15, 0});
  visible->transform.localScale = {2, 3, 1};
  EXPECT_TRUE(unit->SetFacingRight(engine::Vector3{75, 15, 0}));
  EXPECT_EQ(visible->transform.localScale, engine::Vector3(2, 3, 1));
  EXPECT_FALSE(unit->SetFacingRight(engine::Vector3{25, 15, 0}));
  EXPECT_EQ(visible->transform.localScale, engine::Vector3(-2, 3, 1));
  EXPECT_FALSE(unit->SetFacingRight(engine::Vector3{59, 95, 0}));  // same column: unchanged
  EXPECT_TRUE(unit->SetFacingRight(true));
  EXPECT_EQ(visible->transform.localScale, engine::Vector3(2, 3, 1));
  EXPECT_TRUE(unit->SetFacingRight(engine::Vector3{51, 95, 0}));  // same column again
}

TEST_F(UnitTest, StandsStillWhileTimeIsStopped) {
  unit->SetPosition({15, 15, 0});
  unit->MoveOverride({{185, 15, 0}});
  driver->Step();
  engine::Time::timeScale = 0;
  const engine::Vector3 at = unit->transform->Position();
  const float speed = unit->movementSpeed;
  driver->Step(30);
  EXPECT_EQ(unit->transform->Position(), at);
  EXPECT_EQ(unit->movementSpeed, speed);
  engine::Time::timeScale = 1;
  driver->Step(5);
  EXPECT_GT(unit->transform->Position().x, at.x);
}

TEST_F(UnitTest, PointerWorldPositionGoesThroughTheMainCamera) {
  engine::GameObject* cameraObject = world->CreateGameObject("Main Camera");
  cameraObject->tag = "MainCamera";
  engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 50;
  camera->transform->SetPosition({90, 50, -10});
  engine::Camera::SetScreenSize(800, 400);  // 4 pixels per world unit
  engine::Input::mousePosition = {400 + 40, 200 - 20, 0};
  EXPECT_EQ(PointerWorldPosition::GetPointerWorldPosition(), engine::Vector3(100, 55, 0));
  EXPECT_EQ(PointerWorldPosition::GetWorldPosition(engine::Vector3{400, 200, 7}), engine::Vector3(90, 50, 0));
  engine::Input::mousePosition = {};
}

}  // namespace
}  // namespace cafe
