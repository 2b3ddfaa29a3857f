// The floor grid: cells of world positions (floor toward minus infinity, edges belong to the cell
// above and to the right), the bounds test on reads and writes, the fill order, the node ranking
// and the node label; the same grid definition with integer cells; GridObject's 4.125 cells.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/TextLabel.h"
#include "game/navigation/Grid.h"
#include "game/navigation/GridDebug.h"
#include "game/navigation/GridObject.h"
#include "game/navigation/PathFinding.h"
#include "game/navigation/PathNode.h"
#include "game/navigation/SetLevelObstacles.h"

namespace cafe {
namespace {

TEST(Grid, WorldPositionsMapToCellsByFloor) {
  PathFinding finder(30, 10, 4.125f, {0, 0, 0});
  struct Case {
    engine::Vector3 position;
    int x, y;
  };
  const Case cases[] = {
      {{96, 34, 0}, 23, 8},      {{4.125f, 0, 0}, 1, 0},  // a cell's left edge belongs to it
      {{4.1f, 4.125f, 0}, 0, 1}, {{-0.1f, 5, 0}, -1, 1},  // floor, not truncation toward zero
      {{200, -30, 7}, 48, -8},                            // outside the grid: no bounds test
  };
  for (const Case& c : cases) {
    int x, y;
    finder.grid.GetXY(c.position, x, y);
    EXPECT_EQ(x, c.x) << c.position.x << "," << c.position.y;
    EXPECT_EQ(y, c.y) << c.position.x << "," << c.position.y;
  }
  EXPECT_EQ(finder.grid.GetWorldPosition(2, 3), engine::Vector3(8.25f, 12.375f, 0));
}

TEST(Grid, CellsOutsideReadEmptyAndIgnoreWrites) {
  std::vector<std::pair<int, int>> factoryCalls;
  Grid<int> grid(4, 2, 10.f, {5, 5, 0}, [&](Grid<int>&, int x, int y) {
    factoryCalls.emplace_back(x, y);
    return x * 10 + y;
  });
  // Filled column by column.
  EXPECT_EQ(factoryCalls, (std::vector<std::pair<int, int>>{
                              {0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}));
  EXPECT_EQ(grid.GetGridObject(3, 1), 31);
  EXPECT_EQ(grid.GetGridObject(-1, 0), 0);
  EXPECT_EQ(grid.GetGridObject(4, 0), 0);
  grid.SetValue(0, 2, 99);  // row 2 does not exist
  grid.SetValue(-1, 0, 99);
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 2; ++y) EXPECT_EQ(grid.GetGridObject(x, y), x * 10 + y);
  }
  grid.SetValue(engine::Vector3{26, 16, 0}, 7);  // world form: cell (2, 1)
  EXPECT_EQ(grid.GetGridObject(2, 1), 7);
  EXPECT_EQ(grid.GetGridObject(engine::Vector3{26, 16, 0}), 7);

  PathFinding finder(3, 3, 1.f, {0, 0, 0});
  EXPECT_EQ(finder.grid.GetGridObject(-1, 0), nullptr);
  EXPECT_EQ(finder.grid.GetGridObject(3, 0), nullptr);
  EXPECT_EQ(finder.grid.GetGridObject(engine::Vector3{0.5f, 3.5f, 0}), nullptr);
}

TEST(Grid, FreshPathGridIsOpenAndPointsBackAtItself) {
  PathFinding finder(5, 4, 4.125f, {0, 0, 0});
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 4; ++y) {
      const PathNode* node = finder.GetNode(x, y);
      ASSERT_NE(node, nullptr);
      EXPECT_TRUE(node->isWalkable);
      EXPECT_EQ(node->cameFromNode, nullptr);
      EXPECT_EQ(node->x, x);
      EXPECT_EQ(node->y, y);
      EXPECT_EQ(node->grid, &finder.grid);
    }
  }
}

TEST(PathNode, RanksByLowerFCostThenLowerHCost) {
  PathNode a(nullptr, 0, 0), b(nullptr, 1, 0);
  a.fCost = b.fCost = 30;
  a.hCost = 20;
  b.hCost = 10;
  EXPECT_EQ(a.CompareTo(b), -1);
  EXPECT_EQ(b.CompareTo(a), 1);
  b.hCost = 20;
  EXPECT_EQ(a.CompareTo(b), 0);
  b.fCost = 24;  // fCost decides before hCost
  b.hCost = 24;
  EXPECT_EQ(b.CompareTo(a), 1);
}

TEST(PathNode, LabelShowsCellAndWalkability) {
  PathNode node(nullptr, 3, 4);
  EXPECT_EQ(node.ToString(), "(3,4) True");
  node.isWalkable = false;
  EXPECT_EQ(node.ToString(), "(3,4) False");
}

TEST(GridObject, BuildsTheFloorWithCafeCellsWhenCreated) {
  engine::World world;
  engine::GameObject* floor = world.CreateGameObject("Grid");
  GridObject* gridObject = nullptr;
  {
    engine::World::BuildScope scope(world);
    gridObject = floor->AddComponent<GridObject>();
    gridObject->width = 40;
    gridObject->height = 20;
    gridObject->gridCellSize = 4;  // the scene's value is overwritten
    gridObject->originPosition = {8, 6, 0};
    EXPECT_EQ(PathFinding::Instance(), nullptr);
  }
  EXPECT_EQ(gridObject->gridCellSize, 4.125f);
  ASSERT_NE(PathFinding::Instance(), nullptr);
  EXPECT_EQ(PathFinding::Instance(), gridObject->pathFinding.get());
  EXPECT_EQ(PathFinding::Instance()->grid.GetWidth(), 40);
  EXPECT_EQ(PathFinding::Instance()->grid.GetHeight(), 20);
  EXPECT_EQ(PathFinding::Instance()->grid.GetCellSize(), 4.125f);

  // The path finder constructed last is the one movers use; it is gone with its owner.
  {
    PathFinding developerFinder(10, 10, 10, {0, 0, 0});
    EXPECT_EQ(PathFinding::Instance(), &developerFinder);
  }
  EXPECT_EQ(PathFinding::Instance(), nullptr);
}

TEST(GridObject, ARemovedFloorsPathFinderReadsAsAbsentToWhoeverHeldIt) {
  engine::World world;
  engine::FixedStepDriver driver(world);
  SetLevelObstacles* obstacles = nullptr;
  engine::GameObject* floor = nullptr;
  {
    engine::World::BuildScope scope(world);
    floor = world.CreateGameObject("Grid");
    auto* gridObject = floor->AddComponent<GridObject>();
    gridObject->width = 4;
    gridObject->height = 4;
    obstacles = world.CreateGameObject("Obstacles")->AddComponent<SetLevelObstacles>();
  }
  engine::Log::SetEcho(false);
  driver.Step();  // takes the path finder (and logs the missing table)
  engine::Log::SetEcho(true);
  ASSERT_TRUE(obstacles->pathFinding);
  EXPECT_EQ(obstacles->GetGrid(), &PathFinding::Instance()->GetGrid());

  world.Destroy(floor);
  driver.Step();
  EXPECT_FALSE(obstacles->pathFinding);
  EXPECT_EQ(obstacles->GetGrid(), nullptr);
  EXPECT_EQ(PathFinding::Instance(), nullptr);
}

}  // namespace
}  // namespace cafe

namespace cafe {
namespace {

TEST(Grid, DeveloperDisplayLabelsEveryCellAndFollowsWrites) {
  engine::World world;
  GridDebug::ClearLines();
  Grid<int> grid(
      4, 2, 10.f, {0, 0, 0}, [](Grid<int>&, int x, int y) { return x * 10 + y; }, /*debug=*/true);
  std::vector<engine::TextLabel*> labels;
  for (const auto& object : world.Objects()) {
    if (object->name == "World_Text") labels.push_back(object->GetComponent<engine::TextLabel>());
  }
  ASSERT_EQ(labels.size(), 8u);
  // In the fill order, at the cell centres, drawn above everything else.
  EXPECT_EQ(labels[3]->text, "11");
  EXPECT_EQ(labels[3]->transform->Position(), engine::Vector3(15, 15, 0));
  EXPECT_EQ(labels[3]->sortingOrder, 5000);
  EXPECT_EQ(labels[3]->anchor, engine::TextAnchor::MIDDLE_CENTER);
  grid.SetValue(1, 1, 42);
  EXPECT_EQ(labels[3]->text, "42");
  grid.SetValue(9, 9, 7);  // no such cell: no label changes
  EXPECT_EQ(GridDebug::LiveLines().size(), 2u * 8 + 2);
  GridDebug::ClearLines();
}

}  // namespace
}  // namespace cafe
