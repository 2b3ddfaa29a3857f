/*
 * Works out the world size a sprite covers and one draw order for a whole object, which it also
 * installs as the world's `drawOrderOf` callback.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextLabel.h"

namespace engine {

Vector2 SpriteRenderer::WorldSize() const {
  if (!sprite) return {};
  const Vector2 size = sprite->WorldSize();
  const Vector3 scale = transform->LossyScale();
  // A negative scale mirrors the picture but must not shrink its size below zero: 2 units at scale
  // -1.5 cover 3.
  return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

int DrawOrderOf(const GameObject& object) {
  // INT_MIN marks that nothing was found, so a negative sorting order still counts as an answer
  // and stops the search of the children.
  int order = INT_MIN;
  for (const auto* renderer : object.GetComponents<SpriteRenderer>())
    order = std::max(order, renderer->sortingOrder);
  for (const auto* label : object.GetComponents<TextLabel>()) order = std::max(order, label->sortingOrder);
  if (order != INT_MIN) return order;
  // A collider on an object whose picture is a child (a customer's rig) sorts by that picture.
  for (const auto* renderer : object.GetComponentsInChildren<SpriteRenderer>()) {
    order = std::max(order, renderer->sortingOrder);
  }
  return order == INT_MIN ? 0 : order;
}

void InstallDrawOrder(World& world) {
  world.drawOrderOf = [](const GameObject& object) { return DrawOrderOf(object); };
}

}  // namespace engine
