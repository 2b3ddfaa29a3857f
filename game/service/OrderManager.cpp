/*
 * Turns customers' orders into dishes on the counter. CreateThoughtBubbleFoodItem fills
 * orderQueue, FoodCreationLoop pairs the oldest order with a free slot, and a ServeFood routine
 * for that order waits out the cooking time, makes the dish and flies it to the slot. They share
 * orderPositionsFilled, which keeps a slot from before cooking until RemoveAtIndex clears it, and
 * currentlyCooking, which drives the kitchen animation. Start sizes the slot table before it
 * starts the loop that scans it.
 */
#include "game/service/OrderManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/presentation/PhoneSize.h"
#include "game/audio/AudioManager.h"
#include "game/customers/Customer.h"
#include "game/trace/GameTrace.h"
#include "game/customers/DayLedger.h"
#include "game/navigation/Line.h"
#include "game/presentation/SortingLayer.h"
#include "game/service/FoodItem.h"
#include "game/service/TicketSpawner.h"

namespace cafe {

void OrderManager::Awake() {
  if (!RegisterInstance()) return;
}

void OrderManager::Start() {
  ticketSpawner = TicketSpawner::Instance;
  levelManager = DayLedger::Instance;
  audioManager = AudioManager::Instance;
  orderQueue = {};
  // One flag per scene slot, all free. With no slots the search answers -1 and orders stay queued.
  orderPositionsFilled.assign(orderPositions.size(), false);
  if (Menu.empty()) engine::Log::Write("OrderManager: the menu is empty; no order can be taken");
  StartRoutine(FoodCreationLoop());
}

void OrderManager::CreateThoughtBubbleFoodItem(Customer* orderingCustomer) {
  if (!orderingCustomer) return;
  const int dishId = orderingCustomer->orderID;
  if (!IsOnMenu(dishId)) {
    engine::Log::Write("OrderManager: dish " + std::to_string(dishId) + " is not on the menu of " +
                       std::to_string(Menu.size()) + "; order refused");
    return;
  }
  const float cookingTime = orderingCustomer->orderComplexity;
  const engine::Vector3 bubble = orderingCustomer->thoughtBubble
                                     ? orderingCustomer->thoughtBubble->transform.Position()
                                     : orderingCustomer->transform->Position();
  if (ticketSpawner) ticketSpawner->EnqueueTicket(dishId, bubble);
  orderQueue.Enqueue({dishId, cookingTime});
  // Counted from the order on, so the kitchen animation also runs while an order still waits for a
  // free slot.
  ++currentlyCooking;
  SetFoodFlying(true);

  // The dish in the bubble is a picture only: never on the counter, never picked up.
  // As large as its bubble: larger on a phone.
  const float phone = PhoneSize::Scale();
  // The order already stands here, so a failure below costs only the picture. At a phone scale of
  // 2 the picture sits 2.5 above the bubble and is scaled 1.8 across and up, while its depth scale
  // stays 0.9.
  engine::GameObject* icon = engine::Instantiate(Menu[dishId], {bubble.x, bubble.y + kBubbleRise * phone, 0});
  if (!icon) return;
  if (auto* food = icon->GetComponent<FoodItem>()) food->Selectable = false;
  icon->transform.localScale = {kBubbleScale * phone, kBubbleScale * phone, kBubbleScale};
  icon->transform.SetParent(orderingCustomer->transform, true);
  orderingCustomer->foodIcon = icon;
}

void OrderManager::RemoveAtIndex(int index) {
  if (index < 0 || index >= static_cast<int>(orderPositionsFilled.size())) {
    engine::Log::Write("OrderManager: no counter slot " + std::to_string(index));
    return;
  }
  orderPositionsFilled[index] = false;
}

// Scans upwards: with slots 0 and 2 taken it answers 1.
int OrderManager::FindNextAvailablePosition() const {
  for (size_t slot = 0; slot < orderPositionsFilled.size(); ++slot) {
    if (!orderPositionsFilled[slot]) return static_cast<int>(slot);
  }
  return -1;
}

bool OrderManager::IsOnMenu(int dishId) const {
  return dishId >= 0 && dishId < static_cast<int>(Menu.size());
}

engine::Routine OrderManager::FoodCreationLoop() {
  for (;;) {
    const int slot = FindNextAvailablePosition();
    // The count is tested before the dequeue, whose result is dereferenced unchecked.
    if (slot >= 0 && orderQueue.Count() > 0) {
      // Reserved before the routine starts, because cooking spans many frames and the next pass
      // would otherwise pick the same slot.
      orderPositionsFilled[slot] = true;
      const auto [dishId, cookingTime] = *orderQueue.Dequeue();
      StartRoutine(ServeFood(slot, dishId, cookingTime));
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine OrderManager::ServeFood(int openSlot, int _OrderID, float time) {
  co_await engine::WaitForSeconds{time};
  const engine::Vector3 slot = SlotPosition(openSlot);
  const engine::Vector3 start = slot + engine::Vector3{kFlightStart, kFlightStart, kFlightStart};
  engine::GameObject* made = IsOnMenu(_OrderID) ? engine::Instantiate(Menu[_OrderID], start) : nullptr;
  // Counted off as the flight starts and before the failure check, so a dish that could not be
  // made does not keep the animation running.
  --currentlyCooking;
  if (currentlyCooking <= 0) SetFoodFlying(false);
  if (!made) {
    // Nothing to land: give the slot back rather than hold it all day.
    RemoveAtIndex(openSlot);
    co_return;
  }
  // The dish may be destroyed during the frames of its flight, so it is followed through a Ref and
  // not the raw pointer.
  engine::Ref<engine::GameObject> dish = made;
  if (auto* food = made->GetComponent<FoodItem>()) {
    food->OrderIndex = openSlot;
    food->id = _OrderID;
    if (DayLedger* level = levelManager.Get()) level->AddFoodItem(food);
  }
  GameTrace::Emit("cooked", {{"dish", _OrderID}, {"slot", openSlot}});

  // Holds direction and speed factor in one: at 0.02 s a frame the first step is 0.3 units along
  // each axis, then the factor grows from 1 to 1.03.
  engine::Vector3 dir{-1, -1, -1};
  const Line line(slot.XY(), start.XY());
  if (auto* sorting = made->GetComponent<SortingLayer>()) sorting->enabled = true;

  for (;;) {
    // A dish the waiter already holds (or has already thrown away) has landed too.
    engine::GameObject* flying = dish.Get();
    if (!flying || flying->transform.Parent() || line.HasCrossedLine(flying->transform.Position().XY()))
      break;
    const float dt = engine::Time::deltaTime;
    flying->transform.Translate(dir * (kFlightSpeed * dt));
    dir += engine::Vector3{-kFlightSpeedUp * dt, -kFlightSpeedUp * dt, -kFlightSpeedUp * dt};
    co_await engine::NextFrame{};
  }
  // Both ways out of the loop lead here, so the bell also rings for a dish taken or removed in
  // mid-flight.
  if (audioManager) audioManager->PlayRepeatingSound("OrderBell");
  if (bellEffect) bellEffect->SetActive(true);
  co_await engine::WaitForSeconds{bellEffectDelay};
  if (bellEffect) bellEffect->SetActive(false);
}

engine::Vector3 OrderManager::SlotPosition(int slot) const {
  if (slot >= 0 && slot < static_cast<int>(orderPositions.size()) && orderPositions[slot]) {
    return orderPositions[slot]->transform.Position();
  }
  engine::Log::Write("OrderManager: counter slot " + std::to_string(slot) + " is missing; using the kitchen");
  return transform->Position();
}

void OrderManager::SetFoodFlying(bool flying) {
  if (foodAnimator) foodAnimator->SetBool("FoodFlying", flying);
}

}  // namespace cafe
