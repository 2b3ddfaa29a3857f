#include "game/day/GenerousTap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HitTest.h"
#include "engine/core/World.h"

namespace cafe {
namespace {

float ScreenDistance(const engine::Camera& camera, engine::Vector2 screen, engine::Vector2 world) {
  const engine::Vector3 at = camera.WorldToScreenPoint({world.x, world.y, 0});
  const float dx = at.x - screen.x, dy = at.y - screen.y;
  return std::sqrt(dx * dx + dy * dy);
}

// A point inside the collider a little in from `edge` (its nearest point to the tap), so the
// round trip through screen pixels still lands inside; further towards the centre if need be.
std::optional<engine::Vector2> Inside(const engine::Collider2D& collider, engine::Vector2 edge) {
  const engine::Vector2 centre = collider.WorldCentre();
  for (float t : {0.1f, 0.25f, 0.5f, 1.f}) {
    const engine::Vector2 point = edge + (centre - edge) * t;
    if (collider.OverlapPoint(point)) return point;
  }
  return std::nullopt;
}

}  // namespace

std::optional<engine::Vector2> GenerousTap::Redirect(engine::Vector2 screen, const engine::Camera& camera,
                                                     float reachPixels,
                                                     const std::function<bool(engine::Vector2)>& tappable) {
  const engine::Vector3 tapped = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
  struct Candidate {
    float distance;
    engine::Vector2 point;
  };
  std::vector<Candidate> near;
  for (engine::Collider2D* collider : engine::World::Current().FindObjectsOfType<engine::Collider2D>()) {
    if (!collider->enabled || collider->gameObject->IsPendingRemoval()) continue;
    const engine::Vector2 edge = collider->ClosestPoint(tapped.XY());
    const float distance = ScreenDistance(camera, screen, edge);
    if (distance > reachPixels) continue;
    if (const auto point = Inside(*collider, edge)) near.push_back({distance, *point});
  }
  // Nearest first; of two as near, the one found first (the hit test's own order decides there).
  std::stable_sort(near.begin(), near.end(),
                   [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  for (const Candidate& candidate : near) {
    if (!tappable(candidate.point)) continue;
    const engine::Vector3 at = camera.WorldToScreenPoint({candidate.point.x, candidate.point.y, 0});
    return engine::Vector2{at.x, at.y};
  }
  return std::nullopt;
}

}  // namespace cafe
