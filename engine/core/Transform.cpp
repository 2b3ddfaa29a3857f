/*
 * Stores only local values and derives world ones by walking up the parent chain on each call, so
 * moving a parent moves its children with nothing to refresh. The world setters run that chain
 * backwards to find the local value to store. A link is held twice, as the child's parent pointer
 * and in the parent's child list, and both sides must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// A zero scale has no inverse; that axis gives 0, not infinity or NaN.
Vector3 SafeDivide(Vector3 v, Vector3 s) {
  auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

Vector3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  localRotation = parent_ ? (parent_->Rotation().Inverse() * world).Normalized() : world;
}

Vector3 Transform::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

// Undoes TransformPoint in reverse order: with position x = 10, no rotation and scale 2, world x =
// 14 gives (14 - 10) / 2 = 2.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return SafeDivide(Rotation().Inverse() * (world - Position()), LossyScale());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf also holds for the object itself. A loop here would keep every walk up the parents
  // from ending.
  if (parent && parent->IsChildOf(this)) {
    Log::Write("Transform: cannot parent an object to its own child");
    return;
  }
  // Read before relinking, since these values depend on the old parent.
  const Vector3 worldPos = Position();
  const Quaternion worldRot = Rotation();
  const Vector3 worldScale = LossyScale();
  const bool wasActive = gameObject->ActiveInHierarchy();
  // An object belongs to the scene of its root: taken out of a tree that survives scene changes,
  // it keeps surviving; put under another tree, it goes with that one.
  const bool survived = Root()->gameObject->SurvivesSceneChange();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  gameObject->survives_ = !parent_ && survived;
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    localScale = parent_ ? SafeDivide(worldScale, parent_->LossyScale()) : worldScale;
  }
  gameObject->ActivationChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    Log::Write("Transform child index out of range");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Clamped after the erase, so among three siblings index 5 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Local values stay as they are and now read as world values.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

}  // namespace engine
