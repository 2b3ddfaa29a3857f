/*
 * Serves the customers at one table and collects the money they leave. Update acts once the table
 * is selected and the waiter is in reach: it takes orders, hands over food, collects payments and
 * drops the selection. The customers and payments lists hold references that turn empty when their
 * object goes, so ForgetRemoved runs before either list is counted. The filled flag is cleared
 * when both lists are empty, by a collection or by the repeating TableFix check.
 */
#include "game/service/Table.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/customers/Customer.h"
#include "game/trace/GameTrace.h"
#include "game/presentation/LerpScale.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/SceneManagement.h"
#include "game/saves/StoredValues.h"
#include "game/service/Money.h"
#include "game/service/Player.h"

namespace cafe {
namespace {

constexpr int kLeftChair = 0;
constexpr int kRightChair = 1;
constexpr int kFirstPlace = 2;  // children 2-4: seat 0, seat 1, a lone customer's money

// A place child's world position; the table's own when the scene lacks that child.
engine::Vector3 PlacePosition(const engine::Transform& table, int child) {
  if (child >= 0 && child < table.ChildCount()) return table.GetChild(child)->Position();
  engine::Log::Write("Table " + table.gameObject->name + " has no place " + std::to_string(child) +
                     "; using the table's own position");
  return table.Position();
}

void SetSpriteOf(engine::GameObject* object, const engine::SpriteRef& sprite, bool mirrored) {
  if (!object) return;
  if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) {
    renderer->sprite = sprite;
    renderer->flipX = mirrored;
  }
}

}  // namespace

void Table::Start() {
  sceneManagement = SceneManagement::Instance;
  player = Player::Instance;
  audioManager = AudioManager::Instance;
  lerping = GetComponent<LerpScale>();
  // Furniture is read from slot 0, whatever slot is being played.
  const SaveSlot saved(0);
  const int cafe = saved.Cafe();
  const int furniture = saved.Equipped(Upgrade::FURNITURE, cafe);
  const int bought = saved.Bought(Upgrade::FURNITURE, cafe);
  // Only an index that both lists hold counts as a set: 4 tables and 3 chairs give 3. With no sets
  // the furniture stays as the scene has it.
  const int sets = static_cast<int>(std::min(tableList.size(), chairList.size()));
  if (sets > 0) SetFurniture(EquippedIndex(furniture, bought, sets, "furniture"));
  tableFix_ = StartRoutine(TableFix());
}

void Table::Update() {
  if (!player) player = Player::Instance;
  if (!selected || !player) return;
  const engine::Vector3 offset = transform->Position() - player->transform->Position();
  // kServeReach is compared with a squared distance, so a reach of 3 units would be written as 9.
  // Until the waiter is that near, selected stays set and the test repeats each frame.
  if (offset.SqrMagnitude() >= kServeReach) return;
  ForgetRemoved();
  // Taking an order or handing over a dish can send a customer away: serve a copy of the list.
  const std::vector<engine::Ref<Customer>> seated = customers;
  for (const engine::Ref<Customer>& entry : seated) {
    Customer* customer = entry.Get();
    if (!customer) continue;
    // One step per customer and visit: a customer whose order is taken here is not also given food
    // in the same pass.
    if (customer->state == CustomerState::WAVING) {
      customer->TakeOrder();
    } else if (customer->state == CustomerState::ORDEREDWAITING) {
      customer->GiveFood();
    }
  }
  // Comes after the customers, so money added to the list while serving them is collected on the
  // same visit.
  if (PaymentsListCount() > 0) CollectAllPayments();
  selected = false;
}

engine::Vector3 Table::WaiterSpot() const {
  return transform->Position() - engine::Vector3{0, kWaiterStandOff, 0};
}

void Table::SetFoodDown(engine::GameObject* foodItem, int seatIndex) {
  if (!foodItem) return;
  // Seat 0 maps to child 2 and seat 1 to child 3. The dish is only moved there, not made a child
  // of the table.
  foodItem->transform.SetPosition(PlacePosition(*transform, seatIndex + kFirstPlace));
}

void Table::AddPayment(int payment, int overallRating, int placement) {
  engine::GameObject* copy = engine::Instantiate(
      moneyTemplate, PlacePosition(*transform, placement + kFirstPlace), transform->Rotation());
  if (!copy) return;
  Money* money = copy->GetComponent<Money>();
  if (!money) {
    engine::Log::Write("Table " + gameObject->name + ": its money template has no Money component");
    // Without a Money component the copy could never be collected, so it is removed rather than
    // left lying.
    engine::World::Current().Destroy(copy);
    return;
  }
  money->SetAmount(payment, overallRating, this);
  payments.emplace_back(money);
}

void Table::CollectPayment(Money* _payment) {
  auto found = std::find(payments.begin(), payments.end(), _payment);
  if (!_payment || found == payments.end()) return;
  // Leaves the list before Collect runs, so a second call for the same pickup finds nothing and
  // cannot pay twice.
  payments.erase(found);
  const int amount = _payment->amount;
  _payment->Collect();
  GameTrace::Emit("collect", {{"table", gameObject->Serial()}, {"amount", amount}});
  if (!HasCustomers() && PaymentsListCount() == 0) filled = false;
}

void Table::CollectAllPayments() {
  ForgetRemoved();
  // Empties the list before the first Collect, so nothing called from there can change what the
  // loop walks over. Pickups of 5 and 8 are collected one by one but make a single trace entry of
  // 13.
  const std::vector<engine::Ref<Money>> lying = std::move(payments);
  payments.clear();
  int collected = 0;
  int amount = 0;
  for (const engine::Ref<Money>& entry : lying) {
    if (Money* money = entry.Get()) {
      amount += money->amount;
      ++collected;
      money->Collect();
    }
  }
  if (collected > 0) GameTrace::Emit("collect", {{"table", gameObject->Serial()}, {"amount", amount}});
  if (!HasCustomers()) filled = false;
}

// Drops vanished pickups before counting, so it must not be called while looping over payments
// itself.
int Table::PaymentsListCount() {
  ForgetRemoved();
  return static_cast<int>(payments.size());
}

void Table::AddCustomer(Customer* _customer) {
  if (_customer) customers.emplace_back(_customer);
}

// Does not free the table, even for the last customer: filled waits for the next collection or
// TableFix check. A customer who is not in the list is ignored.
void Table::RemoveCustomer(Customer* _customer) {
  auto found = std::find(customers.begin(), customers.end(), _customer);
  if (found != customers.end()) customers.erase(found);
  ForgetRemoved();
}

void Table::RemoveAllCustomers() {
  // The list is emptied first, so a RemoveCustomer call made while a customer starts leaving
  // cannot upset the loop.
  const std::vector<engine::Ref<Customer>> seated = std::move(customers);
  customers.clear();
  for (const engine::Ref<Customer>& entry : seated) {
    if (Customer* customer = entry.Get()) customer->SetState(CustomerState::LEAVING);
  }
}

bool Table::HasCustomers() {
  ForgetRemoved();
  return !customers.empty();
}

void Table::FeedbackAnim() {
  if (lerping) lerping->lerpState = LerpStateScale::GROW;
  if (audioManager) audioManager->PlaySound("ButtonClick");
}

void Table::SetFurniture(int FurnitureIndex) {
  if (FurnitureIndex < 0 || FurnitureIndex >= static_cast<int>(tableList.size())) {
    engine::Log::Write("Table " + gameObject->name + " has no furniture set " +
                       std::to_string(FurnitureIndex));
    return;
  }
  SetSpriteOf(gameObject, tableList[FurnitureIndex], false);
  SetChairs(FurnitureIndex);
}

void Table::SetChairs(int chairIndex) {
  if (chairIndex < 0 || chairIndex >= static_cast<int>(chairList.size())) {
    engine::Log::Write("Table " + gameObject->name + " has no chair set " + std::to_string(chairIndex));
    return;
  }
  // The right chair is child 1, so at least two children are needed. Both chairs wear the same
  // sprite, mirrored on the right one.
  if (transform->ChildCount() <= kRightChair) {
    engine::Log::Write("Table " + gameObject->name + " has no chairs to dress");
    return;
  }
  SetSpriteOf(transform->GetChild(kLeftChair)->gameObject, chairList[chairIndex], false);
  SetSpriteOf(transform->GetChild(kRightChair)->gameObject, chairList[chairIndex], true);
}

engine::Routine Table::TableFix() {
  for (;;) {
    co_await engine::WaitForSeconds{kCheckInterval};
    // A customer removed without leaving the list first (sent off in the half second before its
    // table reached it) counts as gone, so its table is freed and a closed café can end its day.
    if (!HasCustomers() && PaymentsListCount() == 0) filled = false;
  }
}

void Table::ForgetRemoved() {
  // A reference whose object is gone tests false and is dropped; the others keep their order.
  std::erase_if(customers, [](const engine::Ref<Customer>& entry) { return !entry; });
  std::erase_if(payments, [](const engine::Ref<Money>& entry) { return !entry; });
}

}  // namespace cafe
