/*
 * Splits the flat number list of the table into column and row pairs, then clears isWalkable on
 * the matching grid nodes. The path finder has to exist before Start runs, because pathFinding is
 * taken just once, here.
 */
#include "game/navigation/SetLevelObstacles.h"

#include "engine/core/Log.h"

namespace cafe {

void SetLevelObstacles::Start() {
  obstacles = readCSV.ReadObstacles(obstacleFile).value_or(std::vector<int32_t>{});
  // The numbers 3, 4, 7, 2, 9 give two pairs, (3,4) and (7,2).
  const size_t pairs = obstacles.size() / 2;  // a last number without a partner blocks nothing
  xValues.resize(pairs);
  yValues.resize(pairs);
  obstableList.resize(pairs);
  for (size_t i = 0; i < pairs; ++i) {
    xValues[i] = obstacles[2 * i];
    yValues[i] = obstacles[2 * i + 1];
    obstableList[i] = {xValues[i], yValues[i]};
  }
  pathFinding = PathFinding::Instance();
  Grid<PathNode>* grid = GetGrid();
  if (!grid) {
    engine::Log::Write("SetLevelObstacles: no path finder in this scene, obstacles not applied");
    return;
  }
  for (const auto& [column, row] : obstableList) {
    if (PathNode* node = grid->GetGridObject(column, row)) node->isWalkable = false;
  }
}

Grid<PathNode>* SetLevelObstacles::GetGrid() const {
  PathFinding* finder = pathFinding.Get();
  return finder ? &finder->GetGrid() : nullptr;
}

}  // namespace cafe
