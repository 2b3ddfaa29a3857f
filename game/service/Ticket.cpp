#include "game/service/Ticket.h"

namespace cafe {

void Ticket::Start() {}
void Ticket::OnDestroy() {}
engine::Routine Ticket::InitialMove() {
  co_return;
}
void Ticket::MoveToTicketPosition() {}
void Ticket::RemoveTicket() {}
bool Ticket::MakeUnit() {
  return false;
}
engine::Routine Ticket::FlyToBin() {
  co_return;
}

}  // namespace cafe
