// The furniture, counters and walls of a café floor: on its first frame this component reads the
// scene's obstacle table (pairs of column and row, ReadCSV.h) and marks every listed cell of the
// scene's grid as not walkable. Pairs off the grid are skipped; a table that cannot be read (or
// that the reader refuses) blocks nothing (the reader logs why) and the day goes on over an open
// floor. The scene's path finder is held by a Ref, so a floor removed since reads as absent. Nothing ever
// opens a cell again: each café scene starts with a fresh grid. Its first frame comes before
// every other component's, so movers never search an unfurnished floor.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/navigation/Grid.h"
#include "game/navigation/PathFinding.h"
#include "game/navigation/PathNode.h"
#include "game/tables/ReadCSV.h"

namespace cafe {

class SetLevelObstacles : public engine::Component {
 public:
  static constexpr int executionOrder = -900;  // first frame before the movers'

  void Start() override;

  std::string obstacleFile;                               // scene data: a table under assets/
  std::vector<int32_t> xValues;                           // columns of the blocked cells
  std::vector<int32_t> yValues;                           // rows of the blocked cells
  std::vector<int32_t> obstacles;                         // every number of the table, in order
  std::vector<std::pair<int32_t, int32_t>> obstableList;  // the blocked cells (column, row)
  ReadCSV readCSV;
  engine::Ref<PathFinding> pathFinding;  // the scene's path finder, taken on the first frame
  Grid<PathNode>* GetGrid() const;       // its grid, for this frame; none once it is gone
};

}  // namespace cafe
