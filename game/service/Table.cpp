#include "game/service/Table.h"

namespace cafe {

void Table::Start() {}
void Table::Update() {}
void Table::SetFoodDown(engine::GameObject*, int) {}
void Table::AddPayment(int, int, int) {}
void Table::CollectPayment(Money*) {}
void Table::CollectAllPayments() {}
int Table::PaymentsListCount() {
  return 0;
}
void Table::AddCustomer(Customer*) {}
void Table::RemoveCustomer(Customer*) {}
void Table::RemoveAllCustomers() {}
bool Table::HasCustomers() {
  return false;
}
void Table::FeedbackAnim() {}
void Table::SetFurniture(int) {}
void Table::SetChairs(int) {}
engine::Routine Table::TableFix() {
  co_return;
}
void Table::ForgetRemoved() {}

}  // namespace cafe
