// The nearest point of a collider to a world point (what a generous tap lands on): the point
// itself inside, the edge or corner outside, for boxes moved, mirrored and turned as their
// pictures are, and for circles scaled by their larger axis.
#include <gtest/gtest.h>

#include "engine/core/HitTest.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct ClosestPointTest : ::testing::Test {
  World world;
  World::BuildScope scope{world};
};

TEST_F(ClosestPointTest, BoxesGiveTheirEdgeOrCornerAndThePointItselfInside) {
  struct Case {
    const char* what;
    Vector3 scale;
    float degrees;
    Vector2 point, expected;
  } cases[] = {
      // The box: 4 x 2 local units, its centre 1 unit right of the object at (10, 0).
      {"inside", {1, 1, 1}, 0, {11.5f, 0.5f}, {11.5f, 0.5f}},
      {"right of it", {1, 1, 1}, 0, {20, 0.5f}, {13, 0.5f}},
      {"above the left end", {1, 1, 1}, 0, {9, 5}, {9, 1}},
      {"off a corner", {1, 1, 1}, 0, {0, -9}, {9, -1}},
      // Mirrored (half a turn about y, as the chairs are): the centre is 1 unit left of the object.
      {"mirrored, right of it", {-1, 1, 1}, 0, {20, 0}, {11, 0}},
      {"mirrored, left of it", {-1, 1, 1}, 0, {0, 0}, {7, 0}},
      // Turned a quarter anticlockwise: 2 wide and 4 tall, its centre 1 unit above the object.
      {"turned, above it", {1, 1, 1}, 90, {10, 20}, {10, 3}},
      {"turned, right of it", {1, 1, 1}, 90, {20, 1}, {11, 1}},
      // Scaled evenly: 8 x 4, the centre 2 units right.
      {"scaled, right of it", {2, 2, 1}, 0, {30, 0}, {16, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* object = world.CreateGameObject(c.what);
    object->transform.localPosition = {10, 0, 0};
    object->transform.localScale = c.scale;
    object->transform.localRotation = Quaternion::AngleAxis(c.degrees, {0, 0, 1});
    auto* box = object->AddComponent<BoxCollider2D>();
    box->size = {4, 2};
    box->offset = {1, 0};
    const Vector2 got = box->ClosestPoint(c.point);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
    EXPECT_TRUE(box->OverlapPoint(got + (box->WorldCentre() - got) * 0.01f)) << "just inside the box";
  }
}

TEST_F(ClosestPointTest, CirclesGiveThePointOnTheRimTowardsIt) {
  GameObject* object = world.CreateGameObject("money");
  object->transform.localPosition = {0, 5, 0};
  object->transform.localScale = {1, 3, 1};  // scaled by the larger axis: radius 3
  auto* circle = object->AddComponent<CircleCollider2D>();
  circle->radius = 1;
  struct Case {
    Vector2 point, expected;
  } cases[] = {{{0, 6}, {0, 6}}, {{10, 5}, {3, 5}}, {{0, -5}, {0, 2}}, {{-4, 8}, {-2.4f, 6.8f}}};
  for (const Case& c : cases) {
    const Vector2 got = circle->ClosestPoint(c.point);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.point.x << "," << c.point.y;
  }
}

TEST_F(ClosestPointTest, ASquashedBoxGivesItsCentre) {
  GameObject* object = world.CreateGameObject("flat");
  object->transform.localPosition = {4, 4, 0};
  object->transform.localScale = {0, 1, 1};
  auto* box = object->AddComponent<BoxCollider2D>();
  const Vector2 got = box->ClosestPoint({40, 40});
  EXPECT_FLOAT_EQ(got.x, 4);
  EXPECT_FLOAT_EQ(got.y, 4);
}

}  // namespace
}  // namespace engine
