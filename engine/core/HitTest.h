// The 2D hit test: box and circle colliders on scene objects, and the query that returns every
// collider containing a world point, front to back by draw order, then newest first. The tap
// guard also asks whether the pointer is over a user-interface element; the UI answers that
// through PointerOverUi. Also the flat placement of an object (where its local x and y axes land
// in the world's xy plane, seen along z as the camera sees it): the renderer draws by it and the
// box collider inverts it, so what is hit is what is drawn, mirrored or turned.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Its columns (a, b) and (c, d) are where
// the unit x and y axes go.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2D Translation(Vector2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
  static Affine2D Scale(Vector2 factors) { return {factors.x, 0, 0, factors.y, 0, 0}; }
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Vector2 XAxis() const { return {a, b}; }
  Vector2 YAxis() const { return {c, d}; }
  Vector2 Origin() const { return {tx, ty}; }
  float Determinant() const { return a * d - b * c; }  // negative: the map mirrors
  bool Invertible() const;                             // false when it squashes the plane flat
  Affine2D Inverse() const;                            // the identity when not invertible
  Affine2D operator*(const Affine2D& first) const;     // `first`, then this
};

// Where the object's local xy plane lands in the world's xy plane: its world position, and its
// local x and y axes scaled and turned (by all three axes of its rotation), seen along z. Half a
// turn about y mirrors it left to right; a turn about z turns it.
Affine2D FlatPlacement(const Transform& transform);

class Collider2D : public Component {
 public:
  Vector2 offset;  // centre, in the object's local space
  virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
  // The point of the collider nearest to `worldPoint` (the point itself when inside; exact unless
  // a box is both turned and scaled unevenly), and its centre; a collider squashed flat gives
  // its centre for both.
  virtual Vector2 ClosestPoint(Vector2 worldPoint) const = 0;
  Vector2 WorldCentre() const;

 protected:
  // The point in the collider's local units (offset removed), undoing the flat placement; false
  // when the object is squashed flat (a zero scale, or turned edge on), as then nothing is drawn.
  bool ToLocal(Vector2 worldPoint, Vector2* local) const;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};  // in local units, mirrored and turned with the object as its picture is
  bool OverlapPoint(Vector2 worldPoint) const override;
  Vector2 ClosestPoint(Vector2 worldPoint) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;  // in local units, scaled by the larger axis
  bool OverlapPoint(Vector2 worldPoint) const override;
  Vector2 ClosestPoint(Vector2 worldPoint) const override;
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
