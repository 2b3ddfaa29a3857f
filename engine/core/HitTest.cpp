/*
 * Finds which colliders contain a world point and puts them in order. An object's transform is
 * flattened to a 2D affine map; the box takes the point back through the inverse of that map,
 * while the circle compares distances in world units. The query gathers the hits first and sorts
 * them afterwards. The pointer-over-UI question goes to a single installed callback.
 */
#include "engine/core/HitTest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Below this the plane is squashed to a line: nothing of it is drawn, so nothing can be hit.
constexpr float kFlat = 1e-12f;
}  // namespace

bool Affine2D::Invertible() const {
  // The sign only tells mirroring, so the size alone decides.
  return std::abs(Determinant()) > kFlat;
}

Affine2D Affine2D::Inverse() const {
  const float det = Determinant();
  if (std::abs(det) <= kFlat) return {};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The new offset is the old one sent through the inverted axes and negated: scale 2 with tx 6
  // gives ia 0.5 and tx -3, so 10 maps back to 2.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2D Affine2D::operator*(const Affine2D& first) const {
  return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
          b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
}

Affine2D FlatPlacement(const Transform& transform) {
  // The same map as Transform::TransformPoint, with z dropped: the camera looks along z.
  const Quaternion rotation = transform.Rotation();
  const Vector3 scale = transform.LossyScale();
  // Scaled before it is turned. At scale 1, half a turn about y sends x to (-1, 0) and leaves y
  // alone, so the determinant is -1.
  const Vector3 x = rotation * Vector3(scale.x, 0, 0);
  const Vector3 y = rotation * Vector3(0, scale.y, 0);
  const Vector3 origin = transform.Position();
  return {x.x, x.y, y.x, y.y, origin.x, origin.y};
}

bool Collider2D::ToLocal(Vector2 worldPoint, Vector2* local) const {
  const Affine2D placement = FlatPlacement(*transform);
  // `local` stays unwritten on failure, so callers must return before using it.
  if (!placement.Invertible()) return false;
  *local = placement.Inverse().Apply(worldPoint) - offset;
  return true;
}

Vector2 Collider2D::WorldCentre() const {
  return FlatPlacement(*transform).Apply(offset);
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
  Vector2 p;
  if (!ToLocal(worldPoint, &p)) return false;
  return std::abs(p.x) <= size.x * 0.5f && std::abs(p.y) <= size.y * 0.5f;
}

Vector2 BoxCollider2D::ClosestPoint(Vector2 worldPoint) const {
  Vector2 p;
  if (!ToLocal(worldPoint, &p)) return WorldCentre();
  // std::clamp needs its low bound no greater than its high one, hence the absolute sizes.
  const Vector2 clamped{std::clamp(p.x, -std::abs(size.x) * 0.5f, std::abs(size.x) * 0.5f),
                        std::clamp(p.y, -std::abs(size.y) * 0.5f, std::abs(size.y) * 0.5f)};
  // ToLocal took the offset off, so it goes back on before the placement is applied.
  return FlatPlacement(*transform).Apply(clamped + offset);
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
  // Measured in world units so that a non-uniform scale keeps the collider round.
  const Vector3 scale = transform->LossyScale();
  // Radius 0.5 at scale (2, -3) gives 1.5.
  const float worldRadius = radius * std::max(std::abs(scale.x), std::abs(scale.y));
  const Vector2 centre = FlatPlacement(*transform).Apply(offset);
  return (worldPoint - centre).SqrMagnitude() <= worldRadius * worldRadius;
}

Vector2 CircleCollider2D::ClosestPoint(Vector2 worldPoint) const {
  const Vector3 scale = transform->LossyScale();
  const float worldRadius = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
  const Vector2 centre = WorldCentre();
  const Vector2 away = worldPoint - centre;
  const float distance = std::sqrt(away.SqrMagnitude());
  // worldRadius is never negative, so a zero distance returns here and never reaches the division.
  if (distance <= worldRadius) return worldPoint;
  return centre + away * (worldRadius / distance);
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
  // Without a drawOrderOf callback every order is 0 and the serial alone decides, higher first.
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
  // Calling an empty std::function throws, so it is tested first.
  return Answer() && Answer()(pointerId);
}

}  // namespace engine
