#include "game/presentation/MoneyGlitter.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/UiElement.h"
#include "game/navigation/Unit.h"
#include "game/navigation/UnitController.h"
#include "game/saves/Accessibility.h"

namespace cafe {

void MoneyGlitter::Awake() {
  // Reduced motion: the coin flies without its glitter trail.
  if (Accessibility::ReducedMotion()) {
    for (engine::ParticleEmitter* trail :
         gameObject->GetComponentsInChildren<engine::ParticleEmitter>(true)) {
      trail->emitting = false;
    }
  }
  UnitController* controller = UnitController::Instance.Get();
  if (!controller) {
    // Nothing can carry the coin: it goes at once, so the money is credited at once.
    engine::Log::Write("Money glitter: the scene has no unit controller; the coin does not fly");
    RemoveSelf();
    return;
  }
  engine::GameObject* mover = controller->CreateUnit(gameObject);
  unitObject = mover;
  unit = mover->GetComponent<Unit>();
  unit->SetPosition(transform->Position());

  // The money counter: child 1 of child 1 of the overlay named "Canvas".
  const engine::GameObject* canvas = gameObject->world->Find("Canvas");
  const engine::Transform* panel =
      canvas && canvas->transform.ChildCount() > 1 ? canvas->transform.Children()[1] : nullptr;
  if (panel && panel->ChildCount() > 1) {
    targetObject = panel->Children()[1]->gameObject;
  } else {
    engine::Log::Write(
        "Money glitter: no money counter (child 1 of child 1 of \"Canvas\"); the coin only rises");
  }
  StartRoutine(MoveMoney());
}

engine::Routine MoneyGlitter::MoveMoney() {
  float movementSpeed = kStartSpeed;
  const float maximumSpeed = kMaximumSpeed;
  if (Unit* mover = unit.Get()) {
    mover->turnDst = kTurn;
    mover->turnSpeed = kTurn;
    const engine::Vector3 from = transform->Position();
    std::vector<engine::Vector3> points{{from.x, from.y + kRise, 0}};
    if (targetObject) points.push_back(TargetPosition());
    mover->MoveOverride(points);
  }
  while (true) {
    Unit* mover = unit.Get();
    if (!mover || !mover->followingPath) {
      RemoveSelf();
      co_return;
    }
    mover->movementSpeed = movementSpeed;
    if (movementSpeed < maximumSpeed) movementSpeed += 2 * movementSpeed * engine::Time::deltaTime;
    co_await engine::NextFrame{};
  }
}

engine::Vector3 MoneyGlitter::TargetPosition() const {
  // The counter is a UI element: where it is drawn, in world units. A world object is where it is.
  const engine::GameObject* target = targetObject.Get();
  const auto* element = target->GetComponent<engine::UiElement>();
  const engine::Camera* camera = engine::Camera::Main();
  return element && camera ? element->WorldPosition(*camera) : target->transform.Position();
}

void MoneyGlitter::RemoveSelf() {
  if (engine::GameObject* mover = unitObject.Get()) engine::Destroy(mover);
  engine::Destroy(gameObject);
}

}  // namespace cafe
