/*
 * Links the world's colliders to the screen focus in both directions. Awake gives UiFocus a
 * callback into Spots, which lists the colliders a tap would act on and keeps their names and
 * rings in offered_. Update goes the other way: it takes the focused id, finds its name and ring
 * in the UI element or in offered_, and traces it when it differs from traced_.
 */
#include "game/day/FloorFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/HitTest.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/ui/UiElement.h"
#include "game/day/ActionController.h"
#include "game/trace/GameTrace.h"

namespace cafe {

void FloorFocus::Awake() {
  // Captures a Ref, not a bare this, so a call after the component has gone yields an empty list.
  engine::UiFocus::spotSource = [self = engine::Ref<FloorFocus>(this)] {
    FloorFocus* focus = self.Get();
    return focus ? focus->Spots() : std::vector<engine::FocusSpot>{};
  };
}

void FloorFocus::OnDestroy() {
  engine::UiFocus::spotSource = nullptr;
}

void FloorFocus::Update() {
  if (!engine::UiFocus::RingShown()) return;
  uint64_t id = engine::UiFocus::FocusedSpot();
  Offered focus;
  if (const engine::UiElement* element = engine::UiFocus::Focused()) {
    id = element->gameObject->Serial();
    focus = {element->gameObject->name, element->Rect()};
  } else if (auto spot = offered_.find(id); spot != offered_.end()) {
    focus = spot->second;
  } else {
    return;
  }
  const engine::Camera* camera = engine::Camera::Main();
  // traced_ stays unchanged while there is no camera, so the move is traced once one exists.
  if (id == traced_ || !camera) return;
  traced_ = id;
  const engine::Vector3 at =
      camera->ScreenToWorldPoint({focus.rect.x + focus.rect.w / 2, focus.rect.y + focus.rect.h / 2, 0});
  GameTrace::Emit("focus", {{"object", id}, {"name", focus.name}, {"x", at.x}, {"y", at.y}});
}

std::vector<engine::FocusSpot> FloorFocus::Spots() {
  std::vector<engine::FocusSpot> spots;
  // Cleared before the early return, so Update can't match an id against spots no longer offered.
  offered_.clear();
  ActionController* dispatcher = taps.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (!dispatcher || !camera) return spots;
  // Scales with screen height: at 1080 pixels tall the side is 64 * 1080 / 720 = 96.
  const float side = kRingSize * static_cast<float>(engine::Camera::ScreenHeight()) / 720.0f;
  for (engine::Collider2D* collider : gameObject->world->FindObjectsOfType<engine::Collider2D>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    const engine::Vector2 centre = collider->WorldCentre();
    if (!dispatcher->Tappable(centre)) continue;
    const engine::Vector3 screen = camera->WorldToScreenPoint({centre.x, centre.y, 0});
    const engine::Vector2 at{screen.x, screen.y};
    const engine::ScreenRect ring{at.x - side / 2, at.y - side / 2, side, side};
    offered_[collider->gameObject->Serial()] = {collider->gameObject->name, ring};
    // The tap keeps the screen point by value, not the collider, which may be gone by then.
    spots.push_back({collider->gameObject->Serial(), ring, [at] { engine::Input::InjectTap(at); }});
  }
  return spots;
}

}  // namespace cafe
