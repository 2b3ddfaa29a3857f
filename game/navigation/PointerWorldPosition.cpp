/*
 * The pointer and object forms both end in the Vector3 overload, which looks up the main camera
 * anew on each call and keeps no state.
 */
#include "game/navigation/PointerWorldPosition.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"

namespace cafe {

engine::Vector3 PointerWorldPosition::GetPointerWorldPosition() {
  return GetWorldPosition(engine::Input::mousePosition);
}

engine::Vector3 PointerWorldPosition::GetWorldPosition(engine::GameObject* inputObject) {
  if (!inputObject) return {};
  return GetWorldPosition(inputObject->transform.Position());
}

engine::Vector3 PointerWorldPosition::GetWorldPosition(engine::Vector3 position) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    engine::Log::Write("PointerWorldPosition: no main camera to convert a screen position");
    return {};
  }
  engine::Vector3 world = camera->ScreenToWorldPoint(position);
  // Zeroing z keeps any depth out of the squared distance Unit measures between a new request and
  // its last one.
  world.z = 0;
  return world;
}

}  // namespace cafe
