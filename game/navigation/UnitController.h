// The scene's factory of movers: CreateUnit makes an invisible object named "unit" with a Unit
// that drags the given visible object along. The first controller of a scene registers itself as
// Instance; a second one removes its own object. The new unit stands at the world origin:
// callers place it at once with Unit::SetPosition, before its first frame, and remove the unit's
// object themselves together with the visible one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneSingleton.h"

namespace cafe {

class UnitController : public engine::SceneSingleton<UnitController> {
 public:
  void Awake() override { RegisterInstance(); }  // `Instance`: absent when the scene has none

  engine::GameObject* CreateUnit(engine::GameObject* _parent);
};

}  // namespace cafe
