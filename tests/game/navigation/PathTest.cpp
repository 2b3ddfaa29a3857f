// Turn boundaries and smoothed paths: which side of a line a point is on, when it has crossed,
// and where a path puts each boundary (a turn distance before each look point, the finish line on
// the last one).
#include <gtest/gtest.h>

#include "game/navigation/Line.h"
#include "game/navigation/Path.h"

namespace cafe {
namespace {

TEST(Path, TwoLegRouteBoundaries) {
  const Path path({{10, 0, 0}, {10, 10, 0}}, {0, 0, 0}, 2);
  ASSERT_EQ(path.turnBoundaries.size(), 2u);
  EXPECT_EQ(path.finishLineIndex, 1);

  const Line& turn = path.turnBoundaries[0];
  EXPECT_EQ(turn.pointOnLine_1, engine::Vector2(8, 0));
  EXPECT_EQ(turn.gradient, 100000);
  EXPECT_FALSE(turn.approachSide);
  EXPECT_FALSE(turn.HasCrossedLine({7.9f, 0}));
  EXPECT_TRUE(turn.HasCrossedLine({8.1f, 0}));
  EXPECT_FALSE(turn.HasCrossedLine({8, 0}));  // on the line is not across it

  const Line& finish = path.turnBoundaries[1];
  EXPECT_EQ(finish.pointOnLine_1, engine::Vector2(10, 10));
  EXPECT_FLOAT_EQ(finish.gradient, -0.2f);  // perpendicular to the leg from (8, 0), not from (10, 0)
  EXPECT_TRUE(finish.approachSide);
  EXPECT_FALSE(finish.HasCrossedLine({10, 9.5f}));
  EXPECT_TRUE(finish.HasCrossedLine({10, 10}));
  EXPECT_TRUE(finish.HasCrossedLine({9, 10.3f}));
}

TEST(Path, SingleWaypointHasOnlyTheFinishLineThroughIt) {
  const Path path({{5, 5, 2}}, {0, 0, 0}, 2);
  ASSERT_EQ(path.turnBoundaries.size(), 1u);
  EXPECT_EQ(path.finishLineIndex, 0);
  const Line& finish = path.turnBoundaries[0];
  EXPECT_EQ(finish.pointOnLine_1, engine::Vector2(5, 5));
  EXPECT_FLOAT_EQ(finish.gradient, -1);  // perpendicular to the diagonal approach
  EXPECT_FALSE(finish.HasCrossedLine({4, 4}));
  EXPECT_TRUE(finish.HasCrossedLine({5.1f, 5.1f}));
}

TEST(Line, SlopeIsPerpendicularToTheApproach) {
  EXPECT_EQ(Line({0, 10}, {0, 0}).gradient, 0);        // straight up: a horizontal boundary
  EXPECT_EQ(Line({0, -10}, {0, 0}).gradient, 0);       // straight down too
  EXPECT_EQ(Line({-10, 0}, {0, 0}).gradient, 100000);  // sideways: near vertical
  EXPECT_FLOAT_EQ(Line({3, 4}, {1, 2}).gradient, -1);
  const Line down({0, -10}, {0, 0});
  EXPECT_TRUE(down.approachSide == down.GetSide({0, 0}));
  EXPECT_TRUE(down.HasCrossedLine({0, -11}));
  EXPECT_FALSE(down.HasCrossedLine({0, -9}));
  EXPECT_FLOAT_EQ(Line({3, 4}, {1, 2}).y_intercept, 7);
}

TEST(Path, WaypointOnThePreviousBoundaryPointGivesABoundaryThroughItself) {
  // The second waypoint equals the first boundary point (8, 0): that leg has no direction.
  const Path path({{10, 0, 0}, {8, 0, 0}, {8, 10, 0}}, {0, 0, 0}, 2);
  const Line& middle = path.turnBoundaries[1];
  EXPECT_EQ(middle.pointOnLine_1, engine::Vector2(8, 0));
  EXPECT_EQ(middle.gradient, 100000);
  EXPECT_EQ(middle.approachSide, middle.GetSide({8, 0}));
  EXPECT_FALSE(middle.approachSide);  // the point itself lies on the line: the false side
  EXPECT_FALSE(middle.HasCrossedLine({8, 0}));
  // The next leg starts from (8, 0) again.
  EXPECT_EQ(path.turnBoundaries[2].pointOnLine_1, engine::Vector2(8, 10));
  EXPECT_EQ(path.turnBoundaries[2].gradient, 0);
}

TEST(Path, StartWithinTurnDistanceOfFirstPointIsAlreadyAcrossItsBoundary) {
  const Path path({{1, 0, 0}, {1, 10, 0}}, {0, 0, 0}, 2);
  EXPECT_TRUE(path.turnBoundaries[0].HasCrossedLine({0, 0}));
  EXPECT_FALSE(path.turnBoundaries[1].HasCrossedLine({0, 0}));
}

}  // namespace
}  // namespace cafe
