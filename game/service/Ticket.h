// One order ticket: a small card showing the ordered dish, which flies up from the customer's
// thought bubble to its place on the rail, moves up as older tickets leave, and flies into the bin
// when the waiter picks up a dish with its id. It rides a mover of its own, which it removes with
// itself at the bin.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/navigation/Unit.h"

namespace cafe {

class Ticket : public engine::Component {
 public:
  static constexpr float kTurnDistance = 5;  // the mover's turn boundary distance on every flight
  static constexpr float kTurnSpeed = 7.5f;  // and its turning speed
  static constexpr float kRailSpeed = 25;    // a move up the rail

  // the order
  int OrderID = 0;                   // its dish id
  engine::Vector3 CustomerPosition;  // where it was raised: the customer's thought bubble
  engine::Vector3 TicketPosition;    // its place on the rail, set whenever the rail is re-laid
  engine::Vector3 TrashCanPosition;  // the bin as it stood when the ticket was raised

  // its mover
  engine::Ref<Unit> unit;                      // carries the ticket
  engine::Ref<engine::GameObject> unitObject;  // the mover's own object

  // lifecycle
  void Start() override;      // makes the mover at the bubble and starts the first flight
  void OnDestroy() override;  // the mover goes with the ticket

  // flights
  engine::Routine InitialMove();                                  // from the bubble up onto the rail
  void MoveToTicketPosition();                                    // to its current place on the rail
  void RemoveTicket();                                            // into the bin, then gone
  bool IsLeaving() const { return static_cast<bool>(removal_); }  // on its way to the bin

 private:
  bool MakeUnit();             // the mover at the bubble; false without a unit controller
  engine::Routine FlyToBin();  // the flight into the bin
  engine::RoutineHandle removal_;
};

}  // namespace cafe
