// One cell of the café floor's path grid: whether it can be walked on, and the bookkeeping the
// path search (PathFinding.h) writes into it. Only `isWalkable`, `x`, `y` and `grid` last; every
// search overwrites the costs and `cameFromNode` of the nodes it reaches. Nodes rank for an open
// set by lower fCost, then lower hCost (CompareTo, positive when this node ranks higher): the
// heap-item contract of Heap.h.
//
// NOTE: the café's path finder keeps the open set's slots itself (a KeyedHeap), so `heapIndex`
// is only written by a Heap of nodes.
#pragma once

#include <cstdint>
#include <string>

#include "game/navigation/Grid.h"

namespace cafe {

class PathNode {
 public:
  PathNode(Grid<PathNode>* _grid, int32_t _x, int32_t _y) : grid(_grid), x(_x), y(_y) {}

  // search bookkeeping
  void CalculateFCost() { fCost = gCost + hCost; }
  int32_t HeapIndex() const { return heapIndex; }
  void SetHeapIndex(int32_t index) { heapIndex = index; }
  int CompareTo(const PathNode& nodeToCompare) const {  // +1 when this node ranks higher
    // Lower cost ranks higher, so the comparison is the reverse of the costs'.
    if (fCost != nodeToCompare.fCost) return fCost < nodeToCompare.fCost ? 1 : -1;
    if (hCost != nodeToCompare.hCost) return hCost < nodeToCompare.hCost ? 1 : -1;
    return 0;
  }

  std::string ToString() const;  // "(3,4) False", for the developer labels

  Grid<PathNode>* grid;  // back reference; the search does not use it
  int32_t x;
  int32_t y;
  int32_t heapIndex = 0;
  int32_t gCost = 0;
  int32_t hCost = 0;
  int32_t fCost = 0;
  bool isWalkable = true;
  PathNode* cameFromNode = nullptr;
};

}  // namespace cafe
