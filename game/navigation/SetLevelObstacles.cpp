#include "game/navigation/SetLevelObstacles.h"

#include "engine/core/Log.h"

namespace cafe {

void SetLevelObstacles::Start() {
  obstacles = readCSV.ReadObstacles(obstacleFile).value_or(std::vector<int32_t>{});
  const size_t pairs = obstacles.size() / 2;  // an odd last number has no partner and is ignored
  xValues.resize(pairs);
  yValues.resize(pairs);
  obstableList.resize(pairs);
  for (size_t i = 0; i < pairs; ++i) {
    xValues[i] = obstacles[2 * i];
    yValues[i] = obstacles[2 * i + 1];
    obstableList[i] = {xValues[i], yValues[i]};
  }
  pathFinding = PathFinding::Instance();
  if (!pathFinding) {
    engine::Log::Write("SetLevelObstacles: no path finder in this scene, obstacles not applied");
    return;
  }
  grid = &pathFinding->GetGrid();
  for (const auto& [column, row] : obstableList) {
    if (PathNode* node = grid->GetGridObject(column, row)) node->isWalkable = false;
  }
}

}  // namespace cafe
