// The path search written out plainly, step by step as the game's navigation rules give it: every
// search makes a new heap and a new closed list and resets every node of the grid first; the
// neighbours come as a fresh list; membership of the open set goes through the heap's own slot
// test. It shares no code with game/navigation, so the differential test (and the benchmark)
// can hold the fast path finder to it. Only the closed list's membership test is kept beside the
// list in a table of flags (a linear scan gives the same answers, just far too slowly for
// thousands of grids).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace literal {

// Node state outlives a single search: FindPath resets gCost and cameFromNode, while heapIndex,
// hCost and fCost keep old values until the node is reached again.
struct Node {
  int x = 0, y = 0;
  int heapIndex = 0;
  int gCost = 0, hCost = 0, fCost = 0;
  bool isWalkable = true;
  Node* cameFromNode = nullptr;

  // A positive result means this node ranks higher, that is, costs less. The sign is turned at the
  // end: with fCost/hCost of 30/20 against 30/10, compare becomes 1 and the result is -1, so the
  // other node leaves the heap first.
  int CompareTo(const Node& other) const {
    int compare = fCost < other.fCost ? -1 : (fCost > other.fCost ? 1 : 0);
    if (compare == 0) compare = hCost < other.hCost ? -1 : (hCost > other.hCost ? 1 : 0);
    return -compare;
  }
};

// A binary heap over borrowed nodes: the best rank sits in slot 0 and the children of slot i in
// 2i+1 and 2i+2. A queued node's heapIndex must equal its slot, since sorting and Contains both
// start from it.
class Heap {
 public:
  explicit Heap(int maxHeapSize) : items_(static_cast<size_t>(maxHeapSize), nullptr) {}
  void Add(Node* item) {
    item->heapIndex = count_;
    items_[count_] = item;
    SortUp(item);
    count_ += 1;
  }
  // Needs a non-empty heap. The last item fills the root and sinks to its place; when the only
  // item is taken, it is copied onto itself and SortDown stops at once.
  Node* RemoveFirst() {
    Node* first = items_[0];
    count_ -= 1;
    items_[0] = items_[count_];
    items_[0]->heapIndex = 0;
    SortDown(items_[0]);
    return first;
  }
  // Sorting upward is enough because a queued node's cost only falls: a smaller gCost with the
  // same end lowers fCost.
  void UpdateItem(Node* item) { SortUp(item); }
  int Count() const { return count_; }
  // An index left from an earlier search does no harm, as a new heap starts with null slots. Slot
  // 0 still holds the last node after the heap empties, so FindPath asks only about nodes that are
  // not closed.
  bool Contains(Node* item) const { return items_[item->heapIndex] == item; }

 private:
  void SortUp(Node* item) {
    // For the root, (0 - 1) / 2 truncates to 0, so it is compared with itself, ties and stops the
    // loop.
    int parentIndex = (item->heapIndex - 1) / 2;
    while (true) {
      Node* parent = items_[parentIndex];
      if (item->CompareTo(*parent) > 0) {
        Swap(item, parent);
      } else {
        break;
      }
      parentIndex = (item->heapIndex - 1) / 2;
    }
  }
  void SortDown(Node* item) {
    while (true) {
      const int left = item->heapIndex * 2 + 1;
      const int right = item->heapIndex * 2 + 2;
      if (left < count_) {
        int swapIndex = left;
        // The right child is chosen only if it ranks strictly higher; on a tie the left one moves
        // up, which affects the order among equal costs.
        if (right < count_ && items_[left]->CompareTo(*items_[right]) < 0) swapIndex = right;
        if (item->CompareTo(*items_[swapIndex]) < 0) {
          Swap(item, items_[swapIndex]);
        } else {
          return;
        }
      } else {
        return;
      }
    }
  }
  void Swap(Node* a, Node* b) {
    // Both slots are written while the indices still hold the old positions; exchanging the
    // indices first would put the nodes back where they were.
    items_[a->heapIndex] = b;
    items_[b->heapIndex] = a;
    const int aIndex = a->heapIndex;
    a->heapIndex = b->heapIndex;
    b->heapIndex = aIndex;
  }
  std::vector<Node*> items_;
  int count_ = 0;
};

class PathSearch {
 public:
  static constexpr int MOVE_STRAIGHT_COST = 10;
  static constexpr int MOVE_DIAGONAL_COST = 14;

  PathSearch(int width, int height, float cellSize, engine::Vector3 origin)
      : width_(width),
        height_(height),
        cellSize_(cellSize),
        origin_(origin),
        nodes_(static_cast<size_t>(width) * height) {
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) {
        // Nodes lie column by column: with height 4, cell (2, 1) is at 2 * 4 + 1 = 9. The closed
        // flags in FindPath use the same index.
        Node& node = nodes_[static_cast<size_t>(x) * height + y];
        node.x = x;
        node.y = y;
      }
    }
  }

  Node* GetNode(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return &nodes_[static_cast<size_t>(x) * height_ + y];
  }
  void SetWalkable(int x, int y, bool walkable) {
    if (Node* n = GetNode(x, y)) n->isWalkable = walkable;
  }

  // Rounds toward minus infinity and tests no bounds: with origin 0 and cell size 10, x = -0.1
  // gives column -1, where truncation would give 0.
  void GetXY(engine::Vector3 p, int& x, int& y) const {
    x = static_cast<int>(std::floor((p.x - origin_.x) / cellSize_));
    y = static_cast<int>(std::floor((p.y - origin_.y) / cellSize_));
  }

  // The cost on an open floor: diagonal steps cover the shorter distance, straight steps the rest.
  // From (5, 0) to (0, 3) that is 3 * 14 + 2 * 10 = 62.
  int CalculateDistanceCost(const Node* a, const Node* b) const {
    const int xDistance = std::abs(a->x - b->x);
    const int yDistance = std::abs(a->y - b->y);
    const int remaining = std::abs(xDistance - yDistance);
    return MOVE_DIAGONAL_COST * std::min(xDistance, yDistance) + MOVE_STRAIGHT_COST * remaining;
  }

  // The order (left column, right column, below, above) decides which equal route wins, so it must
  // not change. Diagonals are listed even when the cells beside the step are blocked.
  std::vector<Node*> GetNeighboursList(Node* current) {
    std::vector<Node*> list;
    auto add = [&](int x, int y) {
      if (Node* n = GetNode(x, y)) list.push_back(n);
    };
    if (current->x - 1 >= 0) {
      add(current->x - 1, current->y);
      if (current->y - 1 >= 0) add(current->x - 1, current->y - 1);
      if (current->y + 1 < height_) add(current->x - 1, current->y + 1);
    }
    if (current->x + 1 < width_) {
      add(current->x + 1, current->y);
      if (current->y - 1 >= 0) add(current->x + 1, current->y - 1);
      if (current->y + 1 < height_) add(current->x + 1, current->y + 1);
    }
    if (current->y - 1 >= 0) add(current->x, current->y - 1);
    if (current->y + 1 < height_) add(current->x, current->y + 1);
    return list;
  }

  // The route as cell coordinates, start first, or none.
  std::optional<std::vector<std::pair<int, int>>> FindPath(int startX, int startY, int endX, int endY) {
    Node* startNode = GetNode(startX, startY);
    Node* endNode = GetNode(endX, endY);
    if (!startNode || !endNode) return std::nullopt;

    Heap openList(width_ * height_);
    std::vector<Node*> closedList;
    std::vector<bool> inClosedList(nodes_.size(), false);
    auto close = [&](Node* n) {
      closedList.push_back(n);
      inClosedList[static_cast<size_t>(n->x) * height_ + n->y] = true;
    };
    // The start can go in before its costs are set, because alone in the heap it is compared only
    // with itself.
    openList.Add(startNode);

    for (int x = 0; x < width_; ++x) {
      for (int y = 0; y < height_; ++y) {
        Node* n = GetNode(x, y);
        // The largest int lets the first offer win. It is never added to, since only nodes with a
        // real cost enter the heap.
        n->gCost = 2147483647;
        n->cameFromNode = nullptr;
      }
    }
    startNode->gCost = 0;
    startNode->hCost = CalculateDistanceCost(startNode, endNode);
    startNode->fCost = startNode->gCost + startNode->hCost;

    while (openList.Count() > 0) {
      Node* current = openList.RemoveFirst();
      // The end is tested on removal, not on discovery, because a cheaper way to it may turn up
      // while it waits.
      if (current == endNode) return CalculatePath(endNode);
      close(current);
      for (Node* n : GetNeighboursList(current)) {
        if (inClosedList[static_cast<size_t>(n->x) * height_ + n->y]) continue;
        // Only neighbours are tested, so a blocked start can still be left, while a blocked end is
        // reached only when it is also the start.
        if (!n->isWalkable) {
          close(n);
          continue;
        }
        const int tentative = current->gCost + CalculateDistanceCost(current, n);
        // Strictly less: an equally cheap later route does not replace the parent found first.
        if (tentative < n->gCost) {
          n->cameFromNode = current;
          n->gCost = tentative;
          n->hCost = CalculateDistanceCost(n, endNode);
          n->fCost = n->gCost + n->hCost;
          if (!openList.Contains(n)) {
            openList.Add(n);
          } else {
            openList.UpdateItem(n);
          }
        }
      }
    }
    return std::nullopt;
  }

  // Follows the parents back to the start, whose own parent stays null because it is closed before
  // its neighbours are examined.
  std::vector<std::pair<int, int>> CalculatePath(Node* endNode) {
    std::vector<Node*> path{endNode};
    Node* current = endNode;
    while (current->cameFromNode != nullptr) {
      path.push_back(current->cameFromNode);
      current = current->cameFromNode;
    }
    std::reverse(path.begin(), path.end());
    std::vector<std::pair<int, int>> cells;
    for (Node* n : path) cells.emplace_back(n->x, n->y);
    return cells;
  }

  // Each pass moves each axis at most one cell toward the grid. With 25 passes, column -25 reaches
  // 0, but -26 stops at -1 and gives null.
  Node* FindNearestPathNode(engine::Vector3 position) {
    int x, y;
    GetXY(position, x, y);
    if (Node* n = GetNode(x, y)) return n;
    for (int i = 0; i < 25; ++i) {
      if (x >= width_) x--;
      if (x < 0) x++;
      if (y >= height_) y--;
      if (y < 0) y++;
      if (Node* n = GetNode(x, y)) return n;
    }
    return nullptr;
  }

  Node* FindNearestWalkablePathNode(engine::Vector3 position) {
    int x, y;
    GetXY(position, x, y);
    if (!GetNode(x, y)) {
      Node* nearest = FindNearestPathNode(position);
      if (!nearest) return nullptr;
      x = nearest->x;
      y = nearest->y;
    }
    if (GetNode(x, y)->isWalkable) return GetNode(x, y);
    // Below, below right, above, above left, below left, in that order. The first direction with
    // an open cell wins whatever the distance, so a cell four below beats one directly above.
    const int directions[5][2] = {{0, -1}, {1, -1}, {0, 1}, {-1, 1}, {-1, -1}};
    for (const auto& d : directions) {
      for (int i = 1; i <= 25; ++i) {
        Node* n = GetNode(x + d[0] * i, y + d[1] * i);
        // Leaving the grid ends this direction only; the next one starts again beside the blocked
        // cell.
        if (!n) break;
        if (n->isWalkable) return n;
      }
    }
    return nullptr;
  }

  std::optional<std::vector<engine::Vector3>> FindPath(engine::Vector3 start, engine::Vector3 end) {
    int startX, startY, endX, endY;
    GetXY(start, startX, startY);
    GetXY(end, endX, endY);
    Node* s = GetNode(startX, startY);
    // Unlike the cell form, this one moves a blocked start as well as one off the grid.
    if (!s || !s->isWalkable) {
      s = FindNearestWalkablePathNode(start);
      if (!s) return std::nullopt;
    }
    Node* e = GetNode(endX, endY);
    if (!e || !e->isWalkable) {
      e = FindNearestWalkablePathNode(end);
      if (!e) return std::nullopt;
    }
    auto path = FindPath(s->x, s->y, e->x, e->y);
    if (!path) return std::nullopt;
    std::vector<engine::Vector3> points;
    for (auto [x, y] : *path) {
      // Points are cell centres, with z half a cell beyond the origin's: for cell size 4.125 and
      // origin x = 1, column 2 gives 8.25 + 2.0625 + 1 = 11.3125.
      points.push_back({static_cast<float>(x) * cellSize_ + cellSize_ / 2 + origin_.x,
                        static_cast<float>(y) * cellSize_ + cellSize_ / 2 + origin_.y,
                        origin_.z + cellSize_ / 2});
    }
    return points;
  }

 private:
  int width_, height_;
  float cellSize_;
  engine::Vector3 origin_;
  std::vector<Node> nodes_;
};

}  // namespace literal
