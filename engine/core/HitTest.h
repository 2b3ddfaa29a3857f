// The 2D hit test: box and circle colliders on scene objects, and the query that returns every
// collider containing a world point, front to back by draw order, then newest first. The tap
// guard also asks whether the pointer is over a user-interface element; the UI answers that
// through PointerOverUi.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Component {
 public:
  Vector2 offset;  // centre, in the object's local space
  virtual bool OverlapPoint(Vector2 worldPoint) const = 0;

 protected:
  Vector2 ToLocal(Vector2 worldPoint) const;  // undo position, rotation and scale
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};  // in local units
  bool OverlapPoint(Vector2 worldPoint) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;  // in local units, scaled by the larger axis
  bool OverlapPoint(Vector2 worldPoint) const override;
};

namespace Physics2D {
// Every enabled collider on an active object that contains the point, front to back.
std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
}  // namespace Physics2D

// "Is the pointer (or this finger) over a UI element?" The UI installs the answer.
class PointerOverUi {
 public:
  static constexpr int kMouse = -1;
  static void SetAnswer(std::function<bool(int pointerId)> answer);
  static bool IsPointerOverUi(int pointerId = kMouse);  // false when no UI answers
};

}  // namespace engine
