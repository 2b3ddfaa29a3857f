/*
 * Builds a boundary as two points one x unit apart and tells sides by the sign of a cross product.
 */
#include "game/navigation/Line.h"

#include "game/navigation/GridDebug.h"

namespace cafe {

Line::Line(engine::Vector2 pointOnLine, engine::Vector2 pointPerpendicularToLine) {
  const float dx = pointOnLine.x - pointPerpendicularToLine.x;
  const float dy = pointOnLine.y - pointPerpendicularToLine.y;
  // The slope perpendicular to the approach; a horizontal approach gets a near-vertical line.
  gradient = dy == 0 ? verticalLineGradient : -dx / dy;
  y_intercept = pointOnLine.y - gradient * pointOnLine.x;
  pointOnLine_1 = pointOnLine;
  pointOnLine_2 = pointOnLine + engine::Vector2{1, gradient};
  // Comes last, because GetSide reads both points set above.
  approachSide = GetSide(pointPerpendicularToLine);
}

bool Line::GetSide(engine::Vector2 p) const {
  // Boundary at (4,0) approached from (0,0): the points are (4,0) and (5,100000), so (0,0) gives
  // -400000 > 0, false, and (5,0) gives true, crossed.
  return (p.x - pointOnLine_1.x) * (pointOnLine_2.y - pointOnLine_1.y) >
         (p.y - pointOnLine_1.y) * (pointOnLine_2.x - pointOnLine_1.x);
}

void Line::DrawWithGizmos(float length) const {
  // Normalised so that a steep line is still drawn at the requested length.
  const engine::Vector3 along = engine::Vector3{1, gradient, 0}.Normalized();
  const engine::Vector3 centre =
      engine::Vector3{pointOnLine_1.x, pointOnLine_1.y, 0} + engine::Vector3{0, 1, 0};
  GridDebug::DrawLine(centre - along * (length / 2), centre + along * (length / 2), engine::Color::Black(),
                      0);
}

}  // namespace cafe
