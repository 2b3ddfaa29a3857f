// A turn boundary: a straight line across the floor that remembers from which side it is
// approached, and tells whether a point has crossed it (left the approach side). A mover switches
// to its next look point when it crosses the current boundary; the kitchen uses one to see a dish
// land on the counter. A line is built through one point, perpendicular to the direction from a
// second point, which marks the approach side. Only x and y count. A point exactly on the line is
// on the false side.
#pragma once

#include "engine/core/Math.h"

namespace cafe {

struct Line {
  static constexpr float verticalLineGradient = 100000;  // the slope standing in for a vertical line

  Line() = default;
  Line(engine::Vector2 pointOnLine, engine::Vector2 pointPerpendicularToLine);

  bool GetSide(engine::Vector2 p) const;  // true when p lies strictly on the one side
  bool HasCrossedLine(engine::Vector2 p) const { return GetSide(p) != approachSide; }
  void DrawWithGizmos(float length) const;  // development drawing, in black, one unit raised
  void OnDrawGizmos() const { DrawWithGizmos(10); }

  float gradient = 0;
  float y_intercept = 0;
  engine::Vector2 pointOnLine_1;
  engine::Vector2 pointOnLine_2;
  bool approachSide = false;
};

}  // namespace cafe
