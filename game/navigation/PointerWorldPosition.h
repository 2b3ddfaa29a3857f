// Screen positions to world positions through the main camera, on the floor's plane (z 0). The
// café uses only the pointer's position (a tap's target for RequestPath). Without a live camera
// the conversion has nothing to go by: one log line and the world origin.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace cafe {

class PointerWorldPosition {
 public:
  static engine::Vector3 GetPointerWorldPosition();  // the pointer, z 0
  static engine::Vector3 GetWorldPosition(
      engine::GameObject* inputObject);                               // its position read as a screen point
  static engine::Vector3 GetWorldPosition(engine::Vector3 position);  // a screen point
};

}  // namespace cafe
