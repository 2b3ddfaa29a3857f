// Where a scene object is: local position, rotation and scale relative to its parent, the world
// values derived from them, the parent and the children by index. Reparenting keeps or drops the
// world position. Owned by its GameObject.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject(owner) {}

  // local values
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::One();

  // world values
  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 LossyScale() const;  // the product of the scales up the hierarchy
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
  Vector3 TransformPoint(Vector3 local) const;  // local point to world
  Vector3 InverseTransformPoint(Vector3 world) const;

  // hierarchy
  Transform* Parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // null (and a log line) when out of range
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  Transform* Root();

  GameObject* const gameObject;

 private:
  friend class GameObject;
  friend class World;
  void DetachFromParent();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
