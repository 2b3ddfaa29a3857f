/*
 * Creates the unit in the controller's own world and returns its object, so callers fetch the Unit
 * component from it themselves.
 */
#include "game/navigation/UnitController.h"

#include "engine/core/World.h"
#include "game/navigation/Unit.h"

namespace cafe {

engine::GameObject* UnitController::CreateUnit(engine::GameObject* _parent) {
  engine::GameObject* object = gameObject->world->CreateGameObject("unit");
  object->hideInListings = true;
  Unit* unit = object->AddComponent<Unit>();
  unit->parent = _parent;
  return object;
}

}  // namespace cafe
