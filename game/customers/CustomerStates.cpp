// The step each customer state runs every frame, from the line to the walk out.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/customers/Customer.h"
#include "game/customers/ThoughtBubble.h"
#include "game/customers/DayLedger.h"
#include "game/navigation/Unit.h"
#include "game/service/Player.h"
#include "game/service/Table.h"

namespace cafe {

void Customer::QueueEnter() {
  StartTimer(true, queuePatience);
  SetState(CustomerState::QUEUEWAITING);
}

// Called from both queue steps, so the retagging still happens if a table is given before the
// customer has come down to the door's height.
void Customer::MoveThroughDoor() {
  if (standardRig && transform->Position().y <= kDoorY) standardRig->tag = "Customer";
}

// The table reference is the signal: until it is set, each frame ends here. The rating is taken
// from remainingTime before the timer is stopped, and the seat number is chosen before the chair
// is looked up. Without a chair or seat point, the customer heads for the table's own position.
void Customer::QueueWaiting() {
  MoveThroughDoor();
  Table* seatTable = table.Get();
  if (!seatTable) return;
  AddRating(queuePatience, remainingTime);
  StopTimer();
  CalculateChairIndex();
  // The seat point is child 0 of the table's chair number seatIndex.
  engine::Vector3 seatPoint = seatTable->transform->Position();
  if (engine::Transform* chair = seatTable->transform->GetChild(seatIndex)) {
    if (engine::Transform* point = chair->GetChild(0)) seatPoint = point->Position();
  }
  if (unit) unit->MoveOffGrid(seatPoint);
  SetState(CustomerState::QUEUEWALKING);
}

// A customer with a table-mate keeps the seatIndex it already has, since a separate random pick
// could put both on one chair.
void Customer::CalculateChairIndex() {
  if (!groupedCustomer) seatIndex = engine::Random::Range(0, 2);
}

void Customer::QueueWalking() {
  MoveThroughDoor();
  // A customer without a unit counts as having arrived, so it can't get stuck here.
  if (!unit || !unit->followingPath) SetState(CustomerState::SEATED);
}

void Customer::Seated() {
  if (unit) unit->SetFacingRight(seatIndex == 0);
  if (thoughtBubble) {
    thoughtBubble->SetActive(true);
    // The bubble is laid out for seat 0. For the other seat its x changes sign, 1.5 becoming -1.5,
    // and it is turned round. This must run once per visit, as a second pass would undo the
    // mirroring.
    if (seatIndex != 0) {
      engine::Transform& bubble = thoughtBubble->transform;
      bubble.localPosition.x = -bubble.localPosition.x;
      bubble.localRotation = engine::Quaternion::AngleAxis(180, engine::Vector3::Up());
    }
  }
  StartTimer(false, waveDuration);
  SetState(CustomerState::WAVINGREADING);
}

void Customer::WavingReading() {
  if (!timer) SetState(CustomerState::WAVINGSTART);
}

void Customer::WavingStart() {
  StartTimer(true, wavePatience);
  if (thoughtBubble) {
    if (auto* bubble = thoughtBubble->GetComponent<ThoughtBubble>()) bubble->Ready();
  }
  SetState(CustomerState::WAVING);
}

void Customer::Ordered() {
  // The two values add up to one patience: 5 and 20 give 25 seconds.
  StartTimer(true, orderComplexity + orderPatience);
  SetState(CustomerState::ORDEREDWAITING);
}

void Customer::OrderedWaiting() {
  Player* waiter = player.Get();
  if (!selected || !waiter || waiter->currentHold <= 0) return;
  const engine::Vector3 apart = transform->Position() - waiter->transform->Position();
  // The squared distance is compared with customerRadius as it stands, so a value of 4 reaches 2
  // units.
  if (apart.SqrMagnitude() < static_cast<float>(customerRadius)) GiveFood();
}

void Customer::EatingStart() {
  if (wrongOrderTimer) StopRoutine(wrongOrderTimer);
  if (engine::Transform* decoration = transform->ChildCount() > 5 ? transform->GetChild(5) : nullptr) {
    decoration->gameObject->SetActive(false);
  }
  if (thoughtBubble) thoughtBubble->SetActive(false);
  if (foodIcon) foodIcon->SetActive(false);
  StartTimer(false, eatDuration);
  SetState(CustomerState::EATING);
}

void Customer::Eating() {
  if (audioSource) {
    audioSource->pitch = 1;
    // No new sound starts while game time stands still. The volume setting is divided by 100, so
    // 50 plays at 0.5.
    if (engine::Time::deltaTime > 0 && !audioSource->IsPlaying() && eatingSFX) {
      audioSource->PlayOneShot(eatingSFX, static_cast<float>(AudioManager::sfxVolume) / 100.f);
    }
  }
  if (timer) return;
  if (audioSource) audioSource->Stop();
  SetState(CustomerState::EATINGFINISH);
}

// LEAVING counts as done because the first of a pair to pay moves on while the other may still be
// checking.
bool Customer::PartnerDone() const {
  const Customer* partner = groupedCustomer.Get();
  if (!partner) return true;
  return partner->customerAngryState || partner->state == CustomerState::EATINGFINISH ||
         partner->state == CustomerState::LEAVING;
}

// Repeats each frame until the partner is done. Payment and the served count happen once, because
// the same pass moves on to LEAVING.
void Customer::EatingFinish() {
  HideChildrenButRig();
  if (!PartnerDone()) return;
  Pay(0);
  if (levelManager) levelManager->customersServed += 1;
  SetState(CustomerState::LEAVING);
}

void Customer::HideChildrenButRig() {
  // Starts at 1 to leave child 0, the rig, visible.
  for (int i = 1; i < transform->ChildCount(); ++i) transform->GetChild(i)->gameObject->SetActive(false);
}

void Customer::Leaving() {
  StopTimer();
  // This step runs every frame; the stored routine keeps the table removal and the walk out from
  // starting twice.
  if (leaving) return;
  HideChildrenButRig();
  if (table) table->RemoveCustomer(this);
  leaving = StartRoutine(Leave());
}

}  // namespace cafe
