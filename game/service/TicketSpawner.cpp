/*
 * Keeps order tickets in a queue whose index decides where each one stands. EnqueueTicket fills in
 * a new ticket and appends it, while RemoveTicket takes one out and has UpdateTicketPositions lay
 * out the rest. A ticket's object can go while it is still queued, so the methods that walk the
 * queue call ForgetRemoved before they use its entries.
 */
#include "game/service/TicketSpawner.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/service/Ticket.h"

namespace cafe {

void TicketSpawner::Awake() {
  if (!RegisterInstance()) return;
  ticketQueue = {};
}

void TicketSpawner::EnqueueTicket(int _OrderID, engine::Vector3 _CustomerPosition) {
  engine::GameObject* copy = engine::Instantiate(ticketTemplate, _CustomerPosition);
  if (!copy) return;
  Ticket* ticket = copy->GetComponent<Ticket>();
  if (!ticket) {
    engine::Log::Write("TicketSpawner: the ticket template has no Ticket component");
    gameObject->world->Destroy(copy);
    return;
  }
  ticket->OrderID = _OrderID;
  ticket->CustomerPosition = _CustomerPosition;
  ticket->TrashCanPosition = trashCan ? trashCan->transform.Position() : transform->Position();
  // An id outside the picture list still gets a queued ticket, just without a new sprite; with
  // five pictures, ids 0 to 4 get one.
  if (_OrderID >= 0 && _OrderID < static_cast<int>(foodItemsList.size())) {
    if (auto* renderer = copy->GetComponent<engine::SpriteRenderer>())
      renderer->sprite = foodItemsList[_OrderID];
  } else {
    engine::Log::Write("TicketSpawner: no picture for dish " + std::to_string(_OrderID));
  }
  ticketQueue.Enqueue(ticket);
}

void TicketSpawner::RemoveTicket(int _OderID) {
  ForgetRemoved();
  for (int32_t index = 0; index < ticketQueue.Count(); ++index) {
    Ticket* ticket = ticketQueue.At(index)->Get();
    if (ticket->OrderID != _OderID) continue;
    // It leaves the queue before it flies off, so the re-laying below cannot give it a new place.
    ticketQueue.Remove(index);
    ticket->RemoveTicket();
    break;
  }
  UpdateTicketPositions(true);
}

void TicketSpawner::UpdateTicketPositions(bool move) {
  ForgetRemoved();
  const engine::Vector3 waiting =
      DefaultPosition ? DefaultPosition->transform.Position() : transform->Position();
  const int32_t places = static_cast<int32_t>(ticketPositionsList.size());
  for (int32_t index = 0; index < ticketQueue.Count(); ++index) {
    Ticket* ticket = ticketQueue.At(index)->Get();
    const engine::Ref<engine::GameObject>& place =
        index < places ? ticketPositionsList[index] : DefaultPosition;
    ticket->TicketPosition = place ? place->transform.Position() : waiting;
    // With 5 places and kVisibleWaiting at 3, indexes 5 to 7 wait in view and those from 8 on are
    // hidden later.
    if (index > places + kVisibleWaiting - 1) {
      StartRoutine(DelaySetInactive(ticket->gameObject));
    } else {
      ticket->gameObject->SetActive(true);
    }
    if (move) ticket->MoveToTicketPosition();
  }
}

// Takes the Ref by value so the suspended routine holds its own copy, and resolves it after the
// wait because the object may be gone by then.
engine::Routine TicketSpawner::DelaySetInactive(engine::Ref<engine::GameObject> inputObject) {
  co_await engine::WaitForSeconds{kHideDelay};
  // A ticket withdrawn meanwhile is flying to the bin (or already gone there): leave it be.
  engine::GameObject* object = inputObject.Get();
  if (!object) co_return;
  if (const Ticket* ticket = object->GetComponent<Ticket>(); ticket && ticket->IsLeaving()) co_return;
  object->SetActive(false);
}

void TicketSpawner::ForgetRemoved() {
  // Walks backwards because a removal shifts later entries down, and a forward walk would then
  // skip one.
  for (int32_t index = ticketQueue.Count() - 1; index >= 0; --index) {
    if (!*ticketQueue.At(index)) ticketQueue.Remove(index);
  }
}

}  // namespace cafe
