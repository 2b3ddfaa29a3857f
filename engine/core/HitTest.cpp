#include "engine/core/HitTest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Vector2 Collider2D::ToLocal(Vector2 worldPoint) const {
  return transform->InverseTransformPoint(worldPoint).XY() - offset;
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
  const Vector2 p = ToLocal(worldPoint);
  return std::abs(p.x) <= size.x * 0.5f && std::abs(p.y) <= size.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
  // Measured in world units so that a non-uniform scale keeps the collider round.
  const Vector3 scale = transform->LossyScale();
  const float worldRadius = radius * std::max(std::abs(scale.x), std::abs(scale.y));
  const Vector3 centre = transform->TransformPoint(offset);
  return (Vector3(worldPoint) - Vector3(centre.x, centre.y)).XY().SqrMagnitude() <= worldRadius * worldRadius;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint) {
  World& world = World::Current();
  struct Hit {
    Collider2D* collider;
    int drawOrder;
  };
  std::vector<Hit> hits;
  for (Collider2D* c : world.FindObjectsOfType<Collider2D>()) {
    if (c->enabled && !c->gameObject->IsPendingRemoval() && c->OverlapPoint(worldPoint)) {
      hits.push_back({c, world.drawOrderOf ? world.drawOrderOf(*c->gameObject) : 0});
    }
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.drawOrder != b.drawOrder) return a.drawOrder > b.drawOrder;
    return a.collider->Serial() > b.collider->Serial();
  });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.collider);
  return out;
}

namespace {
std::function<bool(int)>& Answer() {
  static std::function<bool(int)> answer;
  return answer;
}
}  // namespace

void PointerOverUi::SetAnswer(std::function<bool(int)> answer) {
  Answer() = std::move(answer);
}

bool PointerOverUi::IsPointerOverUi(int pointerId) {
  return Answer() && Answer()(pointerId);
}

}  // namespace engine
