/*
 * Walks the waypoints once, turning each leg into a boundary whose point starts the next leg.
 */
#include "game/navigation/Path.h"

#include "game/navigation/GridDebug.h"

namespace cafe {

namespace {
constexpr float kSamePoint = 0.00001f;  // closer than this, two points give no direction
}

Path::Path(const std::vector<engine::Vector3>& waypoints, engine::Vector3 startPos, float turnDst)
    : lookPoints(waypoints),
      turnBoundaries(waypoints.size()),
      finishLineIndex(static_cast<int32_t>(waypoints.size()) - 1) {
  engine::Vector2 previous = V3ToV2(startPos);
  for (int32_t i = 0; i < static_cast<int32_t>(lookPoints.size()); ++i) {
    const engine::Vector2 p = V3ToV2(lookPoints[i]);
    const engine::Vector2 leg = p - previous;
    const float length = leg.Magnitude();
    // Coinciding points get a zero direction, which avoids dividing by zero and leaves the
    // boundary on the look point.
    const engine::Vector2 dir = length <= kSamePoint ? engine::Vector2{} : leg / length;
    // With turnDst 1, start (0,0) and points (10,0), (10,10), the boundaries pass through (9,0)
    // and (10,10).
    const engine::Vector2 boundaryPoint = i == finishLineIndex ? p : p - dir * turnDst;
    // The approach point moves back by turnDst too, so a leg shorter than turnDst still faces
    // forward: length 1 with turnDst 3 gives -2 approached from -3.
    turnBoundaries[i] = Line(boundaryPoint, previous - dir * turnDst);
    previous = boundaryPoint;
  }
}

void Path::DrawWithGizmos() const {
  for (const engine::Vector3& point : lookPoints) {
    // A small cross stands for the cube a development view would show.
    GridDebug::DrawLine(point - engine::Vector3{0.5f, 0, 0}, point + engine::Vector3{0.5f, 0, 0},
                        engine::Color::Black(), 0);
    GridDebug::DrawLine(point - engine::Vector3{0, 0.5f, 0}, point + engine::Vector3{0, 0.5f, 0},
                        engine::Color::Black(), 0);
  }
  for (const Line& line : turnBoundaries) line.DrawWithGizmos(10);
}

}  // namespace cafe
