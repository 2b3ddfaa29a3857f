/*
 * Turns a tap into a pick-up by polling: Select just raises a flag, and Update acts on it in a
 * later frame, once the waiter is near with room to carry. Start has to look up the player first,
 * since without one no dish counts as in range. The steam routine runs beside this and shares no
 * state with it.
 */
#include "game/service/FoodItem.h"

#include "engine/core/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/trace/GameTrace.h"
#include "game/customers/DayLedger.h"
#include "game/presentation/LerpScale.h"
#include "game/service/OrderManager.h"
#include "game/service/Player.h"
#include "game/service/TicketSpawner.h"

namespace cafe {

void FoodItem::Awake() {
  Selectable = true;
}

void FoodItem::Start() {
  player = Player::Instance;
  levelManager = DayLedger::Instance;
  orderManager = OrderManager::Instance;
  ticketSpawner = TicketSpawner::Instance;
  audioManager = AudioManager::Instance;
  lerping = GetComponent<LerpScale>();
  StartRoutine(SteamEffect());
}

void FoodItem::Update() {
  if (!Selectable || !SelectedInRange()) return;
  Player* waiter = player.Get();
  if (waiter->currentHold >= waiter->maxHold) return;  // stays chosen until a hand is free
  ++waiter->currentHold;
  if (ticketSpawner) ticketSpawner->RemoveTicket(id);
  if (orderManager) orderManager->RemoveAtIndex(OrderIndex);
  if (levelManager) levelManager->RemoveFoodItem(this);
  GameTrace::Emit("pickup", {{"dish", id}, {"slot", OrderIndex}});

  // The default hand is filled first; the other one is used when that already holds a dish.
  engine::GameObject* hand =
      Player::DishAt(waiter->HoldDefault) ? waiter->HoldAlt.Get() : waiter->HoldDefault.Get();
  if (hand) {
    transform->SetPosition(hand->transform.Position());
    transform->SetParent(&hand->transform, true);
  }
  selected = false;
  // Ends the polling for this dish, so the next frame cannot count it against the waiter's hands
  // again.
  Selectable = false;
}

bool FoodItem::SelectedInRange() const {
  if (!selected || !player) return false;
  const engine::Vector3 offset = transform->Position() - player->transform->Position();
  // The range is compared with a squared distance: the default 100 gives a reach of 10 units, and
  // a dish exactly 10 away is still out of reach.
  return offset.SqrMagnitude() < static_cast<float>(range);
}

void FoodItem::FeedbackAnim() {
  if (!Selectable) return;
  if (lerping) lerping->lerpState = LerpStateScale::GROW;
  if (audioManager) audioManager->PlaySound("ButtonClick");
}

engine::Routine FoodItem::SteamEffect() {
  // A bubble's dish is already its customer's child when it first runs: it never steams.
  if (transform->Parent() && steam) steam->SetActive(false);
  co_await engine::WaitForSeconds{static_cast<float>(steamTime)};
  if (steam) steam->SetActive(false);
}

}  // namespace cafe
