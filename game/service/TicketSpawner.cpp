#include "game/service/TicketSpawner.h"

#include "game/service/Ticket.h"

namespace cafe {

void TicketSpawner::Awake() {
  if (!RegisterInstance()) return;
}
void TicketSpawner::EnqueueTicket(int, engine::Vector3) {}
void TicketSpawner::RemoveTicket(int) {}
void TicketSpawner::UpdateTicketPositions(bool) {}
engine::Routine TicketSpawner::DelaySetInactive(engine::Ref<engine::GameObject>) {
  co_return;
}
void TicketSpawner::ForgetRemoved() {}

}  // namespace cafe
