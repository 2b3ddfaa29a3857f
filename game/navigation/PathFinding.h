// The café's path finder: A* over the floor's grid of PathNodes with eight-way moves (10 straight,
// 14 diagonal, no corner-cutting rule), the octile distance as estimate and a binary heap as the
// open set. Its world form moves a start or end that lies off the grid or on a blocked cell to a
// nearby walkable cell first, and returns the route as cell centres. Every mover asks the scene's
// path finder, `Instance()`: the one constructed last (a GridObject builds it). The path finder is
// an engine Object, so it can be held by a Ref that reads as absent once it is gone with its
// grid; Instance() is read through one, so a removed floor's path finder is never handed out.
//
// NOTE: whether a cell is closed or reached this search is kept in a dense array over the grid
// with a ring of always-closed cells around it, so a step to a neighbour needs no bounds test; the
// costs and `cameFromNode` are written into the nodes, as the plain search does; the open set is a
// KeyedHeap whose entries carry the packed (fCost, hCost) key, so ordering never reads a node.
// Instead of resetting every node and keeping a closed list, each search has a number, and a cell
// counts as reached (or closed) only when it carries this search's number; the border carries a
// number every search takes as closed. The routes are node for node those of the plain search
// that resets everything (the differential test holds it to that); the bookkeeping of nodes a
// search did not reach is left from earlier searches and means nothing. Searches must never
// overlap. Walkability is read from the nodes as the search meets them, so the café may change it
// at any time between searches.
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
  // One cell of the search's own array (the grid plus a one-cell border all round).
  struct SearchCell {
    uint32_t closedInSearch = 0;   // closed (or found blocked) in search number...
    uint32_t reachedInSearch = 0;  // reached (in the open set or closed) in search number...
  };

  PathNode* Search(int32_t startX, int32_t startY, int32_t endX, int32_t endY);  // the end node, or none
  std::vector<PathNode*> CalculatePath(PathNode* endNode) const;
  void BeginSearch();
  int32_t CellIndex(int32_t x, int32_t y) const { return (x + 1) * stride + (y + 1); }

  int32_t stride;                 // cells per column of the search arrays: the height plus two
  std::vector<SearchCell> cells;  // by CellIndex; the border is always closed
  std::vector<PathNode*> nodeAt;  // by CellIndex: the grid's node, none on the border
  KeyedHeap openList;             // kept between searches; emptied by each
  uint32_t searchNumber = 0;
};

}  // namespace cafe
