// The path search's rules on small hand-made floors: costs, the corner step, blocked targets
// moved to the cell below, starts and ends off the grid, walled-off ends, the world form's cell
// centres, and the heap keeping its order when a node's cost falls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/navigation/Heap.h"
#include "game/navigation/PathFinding.h"

namespace cafe {
namespace {

using Cells = std::vector<std::pair<int, int>>;

Cells CellsOf(const std::optional<std::vector<PathNode*>>& route) {
  Cells cells;
  if (route) {
    for (const PathNode* n : *route) cells.emplace_back(n->x, n->y);
  }
  return cells;
}

// A floor drawn as rows of text, top row first: '#' is blocked.
void Block(PathFinding& finder, const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < static_cast<int>(rows[row].size()); ++x) {
      finder.GetNode(x, height - 1 - row)->isWalkable = rows[row][x] != '#';
    }
  }
}

// The world position of a cell's centre on a floor of 10-unit cells at the origin.
engine::Vector3 At(int x, int y) {
  return {x * 10.f + 5, y * 10.f + 5, 0};
}

TEST(PathFinding, OpenFloorRouteCostsFourteenPerDiagonalAndTenPerStraightStep) {
  PathFinding finder(6, 4, 10, {0, 0, 0});
  const auto route = finder.FindPath(0, 0, 3, 1);
  ASSERT_TRUE(route);
  EXPECT_EQ(route->size(), 4u);
  EXPECT_EQ(route->back()->gCost, 34);
  EXPECT_EQ(route->front(), finder.GetNode(0, 0));
  EXPECT_EQ(route->back(), finder.GetNode(3, 1));
  EXPECT_EQ(PathFinding::CalculateDistanceCost(*finder.GetNode(0, 0), *finder.GetNode(3, 1)), 34);
  EXPECT_EQ(PathFinding::CalculateDistanceCost(*finder.GetNode(5, 0), *finder.GetNode(0, 3)),
            3 * 14 + 2 * 10);
}

TEST(PathFinding, SameStartAndEndIsOneCell) {
  PathFinding finder(4, 4, 10, {0, 0, 0});
  EXPECT_EQ(CellsOf(finder.FindPath(2, 1, 2, 1)), (Cells{{2, 1}}));
  const auto points = finder.FindPath(engine::Vector3{21, 11, 0}, engine::Vector3{29, 19, 0});
  ASSERT_TRUE(points);
  EXPECT_EQ(*points, (std::vector<engine::Vector3>{{25, 15, 5}}));
}

TEST(PathFinding, DiagonalStepBetweenCellsTouchingOnlyAtACorner) {
  PathFinding finder(2, 2, 10, {0, 0, 0});
  Block(finder, {"#.", ".#"});
  EXPECT_EQ(CellsOf(finder.FindPath(0, 0, 1, 1)), (Cells{{0, 0}, {1, 1}}));
}

TEST(PathFinding, NeighbourOrderSettlesEqualRoutes) {
  PathFinding finder(3, 3, 10, {0, 0, 0});
  const PathNode& centre = *finder.GetNode(1, 1);
  Cells order;
  for (const PathNode* n : finder.GetNeightborsList(centre)) order.emplace_back(n->x, n->y);
  EXPECT_EQ(order, (Cells{{0, 1}, {0, 0}, {0, 2}, {2, 1}, {2, 0}, {2, 2}, {1, 0}, {1, 2}}));
  EXPECT_EQ(finder.GetNeightborsList(*finder.GetNode(0, 0)).size(), 3u);  // only cells that exist
  // Around a block in the middle, both ways cost the same; the tie rules pick one way always.
  Block(finder, {"...", ".#.", "..."});
  EXPECT_EQ(CellsOf(finder.FindPath(1, 0, 1, 2)), (Cells{{1, 0}, {0, 1}, {1, 2}}));
}

TEST(PathFinding, BlockedTargetIsReplacedByTheCellBelow) {
  PathFinding finder(5, 5, 10, {0, 0, 0});
  Block(finder, {".....", "..#..", ".....", ".....", "....."});
  const auto points = finder.FindPath(At(0, 0), At(2, 3));
  ASSERT_TRUE(points);
  EXPECT_EQ(points->back(), engine::Vector3(25, 25, 5));  // cell (2, 2)
}

TEST(PathFinding, ProbesSkipStraightLeftAndRight) {
  // The target's five probe directions meet only the edge or blocked cells; open cells lie
  // straight to its left, which is never probed: no route.
  PathFinding finder(4, 3, 10, {0, 0, 0});
  Block(finder, {"####", "..##", "####"});
  EXPECT_FALSE(finder.FindPath(At(0, 1), At(2, 1)));
  EXPECT_EQ(finder.FindNearestWalkablePathNode(At(2, 1)), nullptr);
  // The same floor with the cell up-left of the target open: the fourth probe finds it.
  finder.GetNode(1, 2)->isWalkable = true;
  EXPECT_EQ(finder.FindNearestWalkablePathNode(At(2, 1)), finder.GetNode(1, 2));
}

TEST(PathFinding, StartsOffTheGridAreMovedToTheEdgeWithinTwentyFiveCells) {
  PathFinding finder(5, 5, 10, {0, 0, 0});
  const auto near = finder.FindPath(At(-3, 2), At(4, 2));
  ASSERT_TRUE(near);
  EXPECT_EQ(near->front(), engine::Vector3(5, 25, 5));  // column 0, same row
  EXPECT_FALSE(finder.FindPath(At(-30, 2), At(4, 2)));
  EXPECT_EQ(finder.FindNearestPathNode(At(-25, 2)), finder.GetNode(0, 2));
  EXPECT_EQ(finder.FindNearestPathNode(At(-26, 2)), nullptr);
  EXPECT_EQ(finder.FindNearestPathNode(At(9, -7)), finder.GetNode(4, 0));  // both axes at once
  // Off the grid onto a blocked edge cell: the probes go on from there.
  finder.GetNode(0, 2)->isWalkable = false;
  EXPECT_EQ(finder.FindNearestWalkablePathNode(At(-3, 2)), finder.GetNode(0, 1));
}

TEST(PathFinding, WalledOffEndHasNoRouteAfterClosingEveryReachableCell) {
  PathFinding finder(5, 3, 10, {0, 0, 0});
  Block(finder, {"..#..", "..#..", "..#.."});
  EXPECT_FALSE(finder.FindPath(0, 0, 4, 0));
  EXPECT_FALSE(finder.FindPath(At(0, 0), At(4, 2)));
  // Every cell left of the wall was closed with its best cost.
  EXPECT_EQ(finder.GetNode(1, 2)->gCost, 24);
  // Cells off the grid given to the grid form have no route either.
  EXPECT_FALSE(finder.FindPath(-1, 0, 1, 1));
  EXPECT_FALSE(finder.FindPath(0, 0, 5, 0));
}

TEST(PathFinding, BlockedStartIsLeftByTheWorldFormButNotByTheGridForm) {
  PathFinding finder(3, 3, 10, {0, 0, 0});
  finder.GetNode(1, 1)->isWalkable = false;
  // The grid form does not test the start: the route leaves the blocked cell.
  EXPECT_EQ(CellsOf(finder.FindPath(1, 1, 1, 2)), (Cells{{1, 1}, {1, 2}}));
  // The world form starts from the cell below the blocked one.
  const auto points = finder.FindPath(At(1, 1), At(1, 2));
  ASSERT_TRUE(points);
  EXPECT_EQ(points->front(), engine::Vector3(15, 5, 5));
}

TEST(PathFinding, WorldRouteIsCellCentresHalfACellInFrontOfTheOrigin) {
  PathFinding finder(10, 6, 4.125f, {1, 2, 0});
  const auto points =
      finder.FindPath(engine::Vector3{1.5f, 2.5f, 0}, engine::Vector3{1 + 2 * 4.125f + 1, 2.5f, 0});
  ASSERT_TRUE(points);
  ASSERT_EQ(points->size(), 3u);
  EXPECT_FLOAT_EQ((*points)[0].x, 1 + 2.0625f);
  EXPECT_FLOAT_EQ((*points)[0].y, 2 + 2.0625f);
  EXPECT_FLOAT_EQ((*points)[0].z, 2.0625f);
  EXPECT_FLOAT_EQ((*points)[2].x, 1 + 2 * 4.125f + 2.0625f);
}

// A heap item with a plain rank, to watch the heap's order directly.
struct Ranked {
  int rank = 0;
  int heapIndex = 0;
  int HeapIndex() const { return heapIndex; }
  void SetHeapIndex(int i) { heapIndex = i; }
  int CompareTo(const Ranked& o) const { return rank > o.rank ? 1 : (rank < o.rank ? -1 : 0); }
};

TEST(Heap, YieldsHighestRankFirstAndMovesAnItemUpWhenItRises) {
  std::vector<Ranked> items(8);
  for (int i = 0; i < 8; ++i) items[i].rank = (i * 5) % 8;  // 0 5 2 7 4 1 6 3
  Heap<Ranked> heap(8);
  for (Ranked& item : items) heap.Add(&item);
  EXPECT_EQ(heap.Count(), 8);
  for (const Ranked& item : items) EXPECT_TRUE(heap.Contains(&item));
  items[0].rank = 100;  // was the lowest
  heap.UpdateItem(&items[0]);
  EXPECT_EQ(heap.RemoveFirst(), &items[0]);
  std::vector<int> ranks;
  while (heap.Count() > 0) ranks.push_back(heap.RemoveFirst()->rank);
  EXPECT_EQ(ranks, (std::vector<int>{7, 6, 5, 4, 3, 2, 1}));
}

}  // namespace
}  // namespace cafe
