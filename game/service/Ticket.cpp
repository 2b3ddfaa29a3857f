#include "game/service/Ticket.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/navigation/UnitController.h"
#include "game/service/TicketSpawner.h"

namespace cafe {

void Ticket::Start() {
  // A ticket withdrawn before its first frame is already on its way to the bin.
  if (IsLeaving()) return;
  if (!MakeUnit()) return;
  StartRoutine(InitialMove());
}

void Ticket::OnDestroy() {
  if (unitObject) gameObject->world->Destroy(unitObject.Get());
}

engine::Routine Ticket::InitialMove() {
  float movementSpeed = kRailSpeed;
  constexpr float maximumSpeed = 150;
  constexpr float minimumSpeed = 10;
  unit->turnDst = kTurnDistance;
  unit->turnSpeed = kTurnSpeed;
  if (TicketSpawner* rail = TicketSpawner::Instance.Get()) rail->UpdateTicketPositions(false);
  const engine::Vector3 from = CustomerPosition;
  const engine::Vector3 to = TicketPosition;
  // Straight up from the bubble to above the midway height, then curving onto the place.
  unit->MoveOverride({{from.x, (from.y + to.y) * 0.5f + 5, 0}, to});
  const float distance = (from - to).SqrMagnitude();
  for (;;) {
    Unit* mover = unit.Get();
    if (!mover || !mover->followingPath) co_return;
    mover->movementSpeed = movementSpeed;
    // The share of the flight still ahead; a ticket raised on its own place has none.
    const float left =
        distance > 0 ? (mover->transform->Position() - TicketPosition).SqrMagnitude() / distance : 0;
    const float dt = engine::Time::deltaTime;
    if (left > 0.05f) {
      if (movementSpeed < maximumSpeed) movementSpeed += 2 * movementSpeed * dt;
    } else if (movementSpeed > minimumSpeed) {
      movementSpeed += -5 * movementSpeed * dt;
    }
    co_await engine::NextFrame{};
  }
}

void Ticket::MoveToTicketPosition() {
  // Before its first frame the ticket has no mover yet; its first flight heads for the new place.
  if (!unit) return;
  unit->movementSpeed = kRailSpeed;
  unit->MoveOverride({TicketPosition});
}

void Ticket::RemoveTicket() {
  if (IsLeaving()) return;
  if (!unit && !MakeUnit()) {
    gameObject->world->Destroy(gameObject);
    return;
  }
  // A ticket hidden behind the rail comes back into view to fly to the bin.
  gameObject->SetActive(true);
  removal_ = StartRoutine(FlyToBin());
}

bool Ticket::MakeUnit() {
  UnitController* controller = UnitController::Instance.Get();
  if (!controller) {
    engine::Log::Write("Ticket: no unit controller in the scene; the ticket cannot fly");
    return false;
  }
  engine::GameObject* made = controller->CreateUnit(gameObject);
  unitObject = made;
  unit = made->GetComponent<Unit>();
  unit->SetPosition(CustomerPosition);
  return true;
}

engine::Routine Ticket::FlyToBin() {
  float movementSpeed = 30;
  constexpr float maximumSpeed = 100;
  unit->turnDst = kTurnDistance;
  unit->turnSpeed = kTurnSpeed;
  const engine::Vector3 from = unit->transform->Position();
  const engine::Vector3 bin = TrashCanPosition;
  // Sideways to the middle first, then curving into the bin.
  unit->MoveOverride({{(from.x + bin.x) * 0.5f, from.y, 0}, bin});
  for (;;) {
    Unit* mover = unit.Get();
    if (!mover || !mover->followingPath) break;
    mover->movementSpeed = movementSpeed;
    if (movementSpeed < maximumSpeed) movementSpeed += 5 * movementSpeed * engine::Time::deltaTime;
    co_await engine::NextFrame{};
  }
  engine::World& world = *gameObject->world;
  if (unitObject) world.Destroy(unitObject.Get());
  world.Destroy(gameObject);
}

}  // namespace cafe
