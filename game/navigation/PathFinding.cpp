#include "game/navigation/PathFinding.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace cafe {

namespace {

engine::Ref<PathFinding> instance;  // the path finder constructed last

constexpr int32_t kNotReached = std::numeric_limits<int32_t>::max();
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
      openList(grid.GetWidth() * grid.GetHeight()) {
  instance = this;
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
  if (++searchNumber == 0) {
    // After four billion searches the numbers come round again: forget them all once.
    for (int32_t x = 0; x < grid.GetWidth(); ++x) {
      for (int32_t y = 0; y < grid.GetHeight(); ++y) {
        PathNode* node = grid.GetGridObject(x, y);
        node->reachedInSearch = node->closedInSearch = 0;
      }
    }
    searchNumber = 1;
  }
}

std::optional<std::vector<PathNode*>> PathFinding::FindPath(int32_t startX, int32_t startY, int32_t endX,
                                                            int32_t endY) {
  PathNode* startNode = GetNode(startX, startY);
  PathNode* endNode = GetNode(endX, endY);
  if (!startNode || !endNode) return std::nullopt;  // cells off the grid have no route

  BeginSearch();
  const uint32_t search = searchNumber;
  startNode->reachedInSearch = search;
  startNode->cameFromNode = nullptr;
  startNode->gCost = 0;
  startNode->hCost = CalculateDistanceCost(*startNode, *endNode);
  startNode->CalculateFCost();
  openList.Add(startNode);

  const int32_t width = grid.GetWidth();
  const int32_t height = grid.GetHeight();
  while (openList.Count() > 0) {
    PathNode* current = openList.RemoveFirst();
    if (current == endNode) return CalculatePath(endNode);
    current->closedInSearch = search;

    for (int i = 0; i < 8; ++i) {
      const int32_t nx = current->x + kNeighbourDx[i];
      const int32_t ny = current->y + kNeighbourDy[i];
      if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
      PathNode* n = grid.GetGridObject(nx, ny);
      if (n->closedInSearch == search) continue;
      // A blocked node is never opened; skipping it here is all that closing it would do.
      if (!n->isWalkable) continue;
      const int32_t tentative = current->gCost + kNeighbourCost[i];
      const bool reached = n->reachedInSearch == search;  // reached and not closed: in the open set
      if (tentative < (reached ? n->gCost : kNotReached)) {
        n->cameFromNode = current;
        n->gCost = tentative;
        n->hCost = CalculateDistanceCost(*n, *endNode);
        n->CalculateFCost();
        if (!reached) {
          n->reachedInSearch = search;
          openList.Add(n);
        } else {
          openList.UpdateItem(n);
        }
      }
    }
  }
  return std::nullopt;
}

std::vector<PathNode*> PathFinding::CalculatePath(PathNode* endNode) const {
  std::vector<PathNode*> path;
  for (PathNode* node = endNode; node; node = node->cameFromNode) path.push_back(node);
  std::reverse(path.begin(), path.end());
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

  const auto path = FindPath(start->x, start->y, end->x, end->y);
  if (!path) return std::nullopt;
  const float cellSize = grid.GetCellSize();
  const engine::Vector3 origin = grid.GetOriginPosition();
  std::vector<engine::Vector3> points;
  points.reserve(path->size());
  for (const PathNode* node : *path) {
    points.push_back({static_cast<float>(node->x) * cellSize + cellSize / 2 + origin.x,
                      static_cast<float>(node->y) * cellSize + cellSize / 2 + origin.y,
                      origin.z + cellSize / 2});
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
