/*
 * One countdown, left_, drives the ring: ShowAt fills it, Update drains it and derives both
 * opacity and size from it.
 */
#include "game/day/WalkMark.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace cafe {

void WalkMark::Start() {
  // A ShowAt made before this runs has already filled left_, so its ring stays visible.
  if (left_ <= 0)
    if (auto* ring = GetComponent<engine::SpriteRenderer>()) ring->enabled = false;
}

void WalkMark::Update() {
  if (left_ <= 0) return;
  left_ -= engine::Time::deltaTime;
  auto* ring = GetComponent<engine::SpriteRenderer>();
  if (!ring) return;
  if (left_ <= 0) {
    ring->enabled = false;
    return;
  }
  const float shown = left_ / seconds;  // 1 at the tap, 0 when gone
  ring->color.a = shown;
  // With the defaults, 0.3 seconds left gives shown 0.5: half opaque, at 1.2 times the size.
  const float scale = 1 + grow * (1 - shown);
  transform->localScale = {scale, scale, 1};
}

void WalkMark::ShowAt(engine::Vector2 point) {
  transform->SetPosition({point.x, point.y, 0});
  transform->localScale = {1, 1, 1};
  left_ = seconds;
  if (auto* ring = GetComponent<engine::SpriteRenderer>()) {
    ring->enabled = true;
    ring->color.a = 1;
  }
}

}  // namespace cafe
