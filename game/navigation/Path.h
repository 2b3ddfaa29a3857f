// A route made ready for smooth walking: its points become look points, and each gets a turn
// boundary placed the turn distance before it across the route, so a mover starts turning before
// the corner. The last boundary, the finish line, lies on the last point; crossing it ends the
// move. Each leg runs from the previous boundary point (not the previous look point) to the next
// look point, and each boundary's approach side lies behind the start of its leg. Built once and
// never changed. Only x and y count.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/navigation/Line.h"

namespace cafe {

class Path {
 public:
  Path() = default;
  Path(const std::vector<engine::Vector3>& waypoints, engine::Vector3 startPos,
       float turnDst);  // one point or more

  static engine::Vector2 V3ToV2(engine::Vector3 v) { return {v.x, v.y}; }
  void DrawWithGizmos() const;  // development drawing: a mark at every look point, every boundary

  std::vector<engine::Vector3> lookPoints;
  std::vector<Line> turnBoundaries;  // boundary i belongs to look point i
  int32_t finishLineIndex = -1;
};

}  // namespace cafe
