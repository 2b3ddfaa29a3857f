// The customer's patience, ratings and tip, and the operations through which the service reaches
// it: taking its order, handing over its dish (or hissing at a wrong one), paying and walking out.
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerGroup.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/ThoughtBubble.h"
#include "game/trace/GameTrace.h"
#include "game/customers/DayLedger.h"
#include "game/navigation/Unit.h"
#include "game/service/FoodItem.h"
#include "game/service/OrderManager.h"
#include "game/service/Player.h"
#include "game/service/Table.h"

namespace cafe {

namespace {
int DishId(const engine::GameObject* dish) {
  const FoodItem* food = dish ? dish->GetComponent<FoodItem>() : nullptr;
  return food ? food->id : -1;
}
}  // namespace

void Customer::PatienceUpgrade(float increase) {
  queuePatience += increase;
  wavePatience += increase;
  orderPatience += increase;
}

// ---- patience ----

engine::Routine Customer::PatienceTimer(float time) {
  remainingTime = time;
  while (remainingTime > 0) {
    remainingTime -= engine::Time::deltaTime;
    co_await engine::NextFrame{};
  }

  // Anger begins: it can still be served during the wait, for no points.
  if (levelManager) levelManager->customersMad += 1;
  // The kind and the stage whose patience ran out: the balance report counts them.
  GameTrace::Emit("angry",
                  {{"customer", gameObject->Serial()}, {"kind", kind}, {"state", CustomerStateName(state)}});
  ShowAngryLook();
  remainingTime = angerThreshold;
  co_await engine::WaitForSeconds{angerThreshold};

  // Anger ends: it walks out, with its waiting group or everyone at its table.
  customerAngryState = true;
  if (CustomerGroup* group = customerGroup.Get()) {
    const Customer* partner = groupedCustomer.Get();
    if (!partner || partner->state != CustomerState::LEAVING) {
      if (CustomerSpawner* spawner = CustomerSpawner::Instance.Get()) {
        spawner->RemoveCustomerGroup(group);
      } else {
        SetState(CustomerState::LEAVING);
      }
    }
  } else {
    SetState(CustomerState::LEAVING);
  }
  if (Table* seatTable = table.Get()) {
    seatTable->SetFilled(false);
    seatTable->RemoveAllCustomers();
  }
  timer = {};
}

void Customer::ShowAngryLook() {
  if (angryIcon) angryIcon->SetActive(true);
  if (angrySprite) SetRigSprite(angrySprite);
  if (animator) animator->SetBool("Angry", true);
}

// ---- rating and tips ----

void Customer::AddRating(float patience, float timeLeft) {
  const float share = timeLeft / (handicap * patience);
  int32_t points = 0;
  if (share >= greatService) {
    points = 3;
  } else if (share >= okService) {
    points = 2;
  } else if (share >= poorService) {
    points = 1;
  }
  if (timeLeft == angerThreshold) points = 0;  // served during its anger wait
  overallRating += points;
}

int32_t Customer::CalculateTip() const {
  const float x = (static_cast<float>(overallRating) / 9.f) * static_cast<float>(maxTip);
  // std::nearbyint rounds halfway values to the even neighbour in the default rounding mode.
  const auto tip = static_cast<int32_t>(std::nearbyint(static_cast<double>(x)));
  return tip == 0 ? 1 : tip;
}

// ---- the service ----

void Customer::TakeOrder() {
  AddRating(wavePatience, remainingTime);
  StopTimer();
  if (OrderManager* kitchen = orderManager.Get()) kitchen->CreateThoughtBubbleFoodItem(this);
  if (thoughtBubble) {
    if (auto* bubble = thoughtBubble->GetComponent<ThoughtBubble>()) bubble->Activate();
  }
  if (foodIcon) foodIcon->tag = "Bubble Food";
  GameTrace::Emit("order", {{"customer", gameObject->Serial()}, {"dish", orderID}});
  SetState(CustomerState::ORDERED);
}

void Customer::GiveFood() {
  Player* waiter = player.Get();
  if (state != CustomerState::ORDEREDWAITING || !waiter || waiter->currentHold <= 0) return;
  const std::vector<engine::GameObject*> held = waiter->ReturnItem();
  if (held.empty()) return;

  engine::GameObject* chosen = nullptr;
  if (DishId(held[0]) == orderID) {
    chosen = held[0];
  } else if (held.size() == 2 && DishId(held[1]) == orderID) {
    chosen = held[1];
  } else {
    WrongOrder(DishId(held.back()));
    return;
  }

  chosen->transform.SetParent(transform, true);
  if (Table* seatTable = table.Get()) seatTable->SetFoodDown(chosen, seatIndex);
  waiter->currentHold -= 1;
  AddRating(orderPatience, remainingTime);
  StopTimer();
  GameTrace::Emit("serve", {{"customer", gameObject->Serial()}, {"dish", orderID}, {"right", true}});
  SetState(CustomerState::EATINGSTART);
  selected = false;
}

void Customer::WrongOrder(int32_t _orderID) {
  const Customer* partner = groupedCustomer.Get();
  if (partner && partner->state == CustomerState::ORDEREDWAITING && partner->orderID == _orderID) return;
  GameTrace::Emit("serve", {{"customer", gameObject->Serial()}, {"dish", _orderID}, {"right", false}});
  wrongOrderTimer = StartRoutine(WrongOrderTimer());
}

engine::Routine Customer::WrongOrderTimer() {
  if (audioManager) audioManager->PlayRepeatingSound("Hiss");
  if (angrySprite) SetRigSprite(angrySprite);
  co_await engine::WaitForSeconds{wrongOrderDelay};
  if (remainingTime != angerThreshold) SetRigSprite(originalSprite);
}

void Customer::Pay(int32_t /*groupedCustomers*/) {
  const int32_t tip = CalculateTip();
  const int32_t place = groupedCustomer ? seatIndex : 2;
  if (Table* seatTable = table.Get()) seatTable->AddPayment(tip, overallRating, place);
  GameTrace::Emit("pay", {{"customer", gameObject->Serial()}, {"amount", tip}, {"rating", overallRating}});
}

// ---- the walk out ----

engine::Routine Customer::Leave() {
  leavePoint = transform->Position().x > 90 ? kRightExit : kLeftExit;
  if (unit) unit->MoveOffGrid(leavePoint);
  // It is done within 5 units of the exit, or when its mover has stopped short of it (a walk that
  // ends off to the side would otherwise keep the customer, and the day, going for ever).
  while ((transform->Position() - leavePoint).SqrMagnitude() > kExitReachSqr && unit && unit->followingPath) {
    co_await engine::NextFrame{};
  }
  if (levelManager) levelManager->customersLeft += 1;
  GameTrace::Emit("leave", {{"customer", gameObject->Serial()}});
  if (unit) gameObject->world->Destroy(unit->gameObject);
  gameObject->world->Destroy(gameObject);
}

}  // namespace cafe
