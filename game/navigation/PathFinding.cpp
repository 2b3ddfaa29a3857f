#include "game/navigation/PathFinding.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace cafe {

namespace {

engine::Ref<PathFinding> instance;  // the path finder constructed last

constexpr int32_t kNotReached = std::numeric_limits<int32_t>::max();
// The border's search number: at least every real search's, so every search takes it as closed.
constexpr uint32_t kAlwaysClosed = std::numeric_limits<uint32_t>::max();
constexpr int kNearestSteps = 25;  // how far the nearest-cell searches reach, in cells

// The neighbour order of the search: left column (same, below, above), right column (same,
// below, above), then straight below and straight above. It settles ties between equal routes.
constexpr int kNeighbourDx[8] = {-1, -1, -1, +1, +1, +1, 0, 0};
constexpr int kNeighbourDy[8] = {0, -1, +1, 0, -1, +1, -1, +1};
// The distance cost of each of those steps, so the search needs not work it out per neighbour.
constexpr int32_t kS = PathFinding::MOVE_STRAIGHT_COST, kD = PathFinding::MOVE_DIAGONAL_COST;
constexpr int32_t kNeighbourCost[8] = {kS, kD, kD, kS, kD, kD, kS, kS};

// The probe directions of the nearest walkable cell: down first, so a tap on a blocked cell ends
// in the cell below it. Straight left, straight right and up-right are never probed.
constexpr int kProbeDx[5] = {0, +1, 0, -1, -1};
constexpr int kProbeDy[5] = {-1, -1, +1, +1, -1};

}  // namespace

PathFinding::PathFinding(int32_t width, int32_t height, float gridSize, engine::Vector3 originPosition)
    : grid(width, height, gridSize, originPosition,
           [](Grid<PathNode>& g, int32_t x, int32_t y) { return PathNode(&g, x, y); }),
      stride(grid.GetHeight() + 2),
      openList(grid.GetWidth() * grid.GetHeight()) {
  instance = this;
  const size_t padded = static_cast<size_t>(grid.GetWidth() + 2) * static_cast<size_t>(stride);
  cells.assign(padded, SearchCell{kAlwaysClosed, 0});
  nodeAt.assign(padded, nullptr);
  for (int32_t x = 0; x < grid.GetWidth(); ++x) {
    for (int32_t y = 0; y < grid.GetHeight(); ++y) {
      cells[CellIndex(x, y)].closedInSearch = 0;
      nodeAt[CellIndex(x, y)] = grid.GetGridObject(x, y);
    }
  }
  // The open set holds search cells' indices, border included in the numbering.
  openList.Resize(static_cast<int32_t>(padded));
}

PathFinding::~PathFinding() {
  MarkRemoved();  // absent to every Ref (and to Instance) from the start of its destruction
}

PathFinding* PathFinding::Instance() {
  return instance.Get();
}

int32_t PathFinding::CalculateDistanceCost(const PathNode& a, const PathNode& b) {
  const int32_t dx = std::abs(a.x - b.x);
  const int32_t dy = std::abs(a.y - b.y);
  return MOVE_DIAGONAL_COST * std::min(dx, dy) + MOVE_STRAIGHT_COST * std::abs(dx - dy);
}

std::vector<PathNode*> PathFinding::GetNeightborsList(const PathNode& currentNode) {
  std::vector<PathNode*> neighbours;
  for (int i = 0; i < 8; ++i) {
    if (PathNode* n = GetNode(currentNode.x + kNeighbourDx[i], currentNode.y + kNeighbourDy[i]))
      neighbours.push_back(n);
  }
  return neighbours;
}

void PathFinding::BeginSearch() {
  openList.Clear();
  if (++searchNumber == kAlwaysClosed) {
    // After four billion searches the numbers come round again: forget them all once (the
    // border keeps its own).
    for (SearchCell& cell : cells) {
      if (cell.closedInSearch != kAlwaysClosed) cell.closedInSearch = 0;
      cell.reachedInSearch = 0;
    }
    searchNumber = 1;
  }
}

std::optional<std::vector<PathNode*>> PathFinding::FindPath(int32_t startX, int32_t startY, int32_t endX,
                                                            int32_t endY) {
  PathNode* end = Search(startX, startY, endX, endY);
  if (!end) return std::nullopt;
  return CalculatePath(end);
}

PathNode* PathFinding::Search(int32_t startX, int32_t startY, int32_t endX, int32_t endY) {
  if (!grid.Exists(startX, startY) || !grid.Exists(endX, endY)) return nullptr;  // off the grid: no route

  BeginSearch();
  const uint32_t search = searchNumber;
  const int32_t startCell = CellIndex(startX, startY);
  const int32_t endCell = CellIndex(endX, endY);
  // The step to each neighbour, in the search's neighbour order, as a difference of indices.
  int32_t offset[8];
  for (int i = 0; i < 8; ++i) offset[i] = kNeighbourDx[i] * stride + kNeighbourDy[i];
  // The octile estimate from a cell to the end.
  auto estimate = [endX, endY](int32_t x, int32_t y) {
    const int32_t dx = std::abs(x - endX), dy = std::abs(y - endY);
    const int32_t straight = std::min(dx, dy);
    return MOVE_DIAGONAL_COST * straight + MOVE_STRAIGHT_COST * (std::max(dx, dy) - straight);
  };

  cells[startCell].reachedInSearch = search;
  PathNode* startNode = nodeAt[startCell];
  startNode->cameFromNode = nullptr;
  startNode->gCost = 0;
  startNode->hCost = estimate(startX, startY);
  startNode->CalculateFCost();
  openList.Add(startCell, KeyedHeap::Key(startNode->fCost, startNode->hCost));

  while (openList.Count() > 0) {
    const int32_t currentCell = openList.RemoveFirst();
    cells[currentCell].closedInSearch = search;
    PathNode* currentNode = nodeAt[currentCell];
    if (currentCell == endCell) return currentNode;
    const int32_t x = currentNode->x, y = currentNode->y;

    for (int i = 0; i < 8; ++i) {
      const int32_t neighbourCell = currentCell + offset[i];
      SearchCell& n = cells[neighbourCell];
      if (n.closedInSearch >= search) continue;  // closed this search, or the border
      PathNode& node = *nodeAt[neighbourCell];
      if (!node.isWalkable) {
        n.closedInSearch = search;  // a blocked cell is never opened: closing it spares the look next time
        continue;
      }
      const bool reached = n.reachedInSearch == search;  // reached and not closed: in the open set
      const int32_t tentative = currentNode->gCost + kNeighbourCost[i];
      if (tentative < (reached ? node.gCost : kNotReached)) {
        node.cameFromNode = currentNode;
        node.gCost = tentative;
        node.hCost = estimate(x + kNeighbourDx[i], y + kNeighbourDy[i]);
        node.CalculateFCost();
        const uint64_t key = KeyedHeap::Key(node.fCost, node.hCost);
        if (!reached) {
          n.reachedInSearch = search;
          openList.Add(neighbourCell, key);
        } else {
          openList.Lower(neighbourCell, key);
        }
      }
    }
  }
  return nullptr;
}

std::vector<PathNode*> PathFinding::CalculatePath(PathNode* endNode) const {
  // Counted first, then filled from the back: one allocation, and no reversing.
  size_t length = 0;
  for (const PathNode* node = endNode; node; node = node->cameFromNode) ++length;
  std::vector<PathNode*> path(length);
  for (PathNode* node = endNode; node; node = node->cameFromNode) path[--length] = node;
  return path;
}

std::optional<std::vector<engine::Vector3>> PathFinding::FindPath(engine::Vector3 startWorldPosition,
                                                                  engine::Vector3 endWorldPosition) {
  int32_t startX, startY, endX, endY;
  grid.GetXY(startWorldPosition, startX, startY);
  grid.GetXY(endWorldPosition, endX, endY);

  PathNode* start = GetNode(startX, startY);
  if (!start || !start->isWalkable) {
    start = FindNearestWalkablePathNode(startWorldPosition);
    if (!start) return std::nullopt;
  }
  PathNode* end = GetNode(endX, endY);
  if (!end || !end->isWalkable) {
    end = FindNearestWalkablePathNode(endWorldPosition);
    if (!end) return std::nullopt;
  }

  const PathNode* last = Search(start->x, start->y, end->x, end->y);
  if (!last) return std::nullopt;
  // The route's cell centres straight from the chain of nodes, filled from the back.
  const float cellSize = grid.GetCellSize();
  const engine::Vector3 origin = grid.GetOriginPosition();
  size_t length = 0;
  for (const PathNode* node = last; node; node = node->cameFromNode) ++length;
  std::vector<engine::Vector3> points(length);
  for (const PathNode* node = last; node; node = node->cameFromNode) {
    points[--length] = {static_cast<float>(node->x) * cellSize + cellSize / 2 + origin.x,
                        static_cast<float>(node->y) * cellSize + cellSize / 2 + origin.y,
                        origin.z + cellSize / 2};
  }
  return points;
}

PathNode* PathFinding::FindNearestPathNode(engine::Vector3 position) {
  int32_t x, y;
  grid.GetXY(position, x, y);
  if (PathNode* node = GetNode(x, y)) return node;
  for (int i = 0; i < kNearestSteps; ++i) {
    if (x >= grid.GetWidth()) x -= 1;
    if (x < 0) x += 1;
    if (y >= grid.GetHeight()) y -= 1;
    if (y < 0) y += 1;
    if (PathNode* node = GetNode(x, y)) return node;
  }
  return nullptr;
}

PathNode* PathFinding::FindNearestWalkablePathNode(engine::Vector3 position) {
  int32_t x, y;
  grid.GetXY(position, x, y);
  if (!grid.Exists(x, y)) {
    PathNode* nearest = FindNearestPathNode(position);
    if (!nearest) return nullptr;
    x = nearest->x;
    y = nearest->y;
  }
  PathNode* here = GetNode(x, y);
  if (here->isWalkable) return here;
  for (int d = 0; d < 5; ++d) {
    for (int step = 1; step <= kNearestSteps; ++step) {
      PathNode* node = GetNode(x + kProbeDx[d] * step, y + kProbeDy[d] * step);
      if (!node) break;
      if (node->isWalkable) return node;
    }
  }
  return nullptr;
}

}  // namespace cafe
