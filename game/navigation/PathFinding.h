// The café's path finder: A* over the floor's grid of PathNodes with eight-way moves (10 straight,
// 14 diagonal, no corner-cutting rule), the octile distance as estimate and a binary heap as the
// open set. Its world form moves a start or end that lies off the grid or on a blocked cell to a
// nearby walkable cell first, and returns the route as cell centres. Every mover asks the scene's
// path finder, `Instance()`: the one constructed last (a GridObject builds it). The path finder is
// an engine Object, so it can be held by a Ref that reads as absent once it is gone with its
// grid; Instance() is read through one, so a removed floor's path finder is never handed out.
//
// NOTE: instead of resetting every node and keeping a closed list, each search has a number, and
// a node counts as reached (or closed) only when it carries this search's number. The routes are
// the same as with the full reset; the bookkeeping of nodes the search did not reach is left from
// earlier searches and means nothing. Searches must never overlap (they write into the nodes).
// Depends on Grid.h, PathNode.h, Heap.h and engine/core Math.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/navigation/Grid.h"
#include "game/navigation/Heap.h"
#include "game/navigation/PathNode.h"

namespace cafe {

class PathFinding : public engine::Object {
 public:
  static constexpr int32_t MOVE_STRAIGHT_COST = 10;
  static constexpr int32_t MOVE_DIAGONAL_COST = 14;

  // building: the new path finder becomes Instance()
  PathFinding(int32_t width, int32_t height, float gridSize, engine::Vector3 originPosition);
  ~PathFinding() override;
  static PathFinding* Instance();  // the path finder constructed last, for this frame; none once it is gone

  // searching
  std::optional<std::vector<engine::Vector3>> FindPath(engine::Vector3 startWorldPosition,
                                                       engine::Vector3 endWorldPosition);  // cell centres
  std::optional<std::vector<PathNode*>> FindPath(int32_t startX, int32_t startY, int32_t endX, int32_t endY);
  PathNode* FindNearestPathNode(engine::Vector3 position);          // none beyond 25 cells off the grid
  PathNode* FindNearestWalkablePathNode(engine::Vector3 position);  // none when the probes find nothing

  // the floor
  Grid<PathNode>& GetGrid() { return grid; }
  PathNode* GetNode(int32_t x, int32_t y) { return grid.GetGridObject(x, y); }
  std::vector<PathNode*> GetNeightborsList(const PathNode& currentNode);  // existing cells, search order
  static int32_t CalculateDistanceCost(const PathNode& a, const PathNode& b);

  Grid<PathNode> grid;  // read (and its walkability written) directly by the café

 private:
  std::vector<PathNode*> CalculatePath(PathNode* endNode) const;
  void BeginSearch();

  Heap<PathNode> openList;  // kept between searches; emptied by each
  uint32_t searchNumber = 0;
};

}  // namespace cafe
