#include "game/day/FloorFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/HitTest.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "game/day/ActionController.h"

namespace cafe {

void FloorFocus::Awake() {
  engine::UiFocus::spotSource = [self = engine::Ref<FloorFocus>(this)] {
    FloorFocus* focus = self.Get();
    return focus ? focus->Spots() : std::vector<engine::FocusSpot>{};
  };
}

void FloorFocus::OnDestroy() {
  engine::UiFocus::spotSource = nullptr;
}

std::vector<engine::FocusSpot> FloorFocus::Spots() {
  std::vector<engine::FocusSpot> spots;
  ActionController* dispatcher = taps.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (!dispatcher || !camera) return spots;
  const float side = kRingSize * static_cast<float>(engine::Camera::ScreenHeight()) / 720.0f;
  for (engine::Collider2D* collider : gameObject->world->FindObjectsOfType<engine::Collider2D>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    const engine::Vector2 centre = collider->WorldCentre();
    if (!dispatcher->Tappable(centre)) continue;
    const engine::Vector3 screen = camera->WorldToScreenPoint({centre.x, centre.y, 0});
    const engine::Vector2 at{screen.x, screen.y};
    spots.push_back({collider->gameObject->Serial(),
                     {at.x - side / 2, at.y - side / 2, side, side},
                     [at] { engine::Input::InjectTap(at); }});
  }
  return spots;
}

}  // namespace cafe
