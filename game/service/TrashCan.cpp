/*
 * Start takes the waiter's object once. While the bin is selected, Update compares positions on
 * each frame, takes a dish from the waiter, destroys it and tells him to lower his count. Select
 * arms this and one arrival disarms it.
 */
#include "game/service/TrashCan.h"

#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/trace/GameTrace.h"
#include "game/presentation/LerpScale.h"
#include "game/service/FoodItem.h"
#include "game/service/Player.h"

namespace cafe {

void TrashCan::Start() {
  if (Player* waiter = Player::Instance.Get()) player = waiter->gameObject;
  lerping = GetComponent<LerpScale>();
  audioManager = AudioManager::Instance;
}

void TrashCan::Update() {
  if (!selected || !player) return;
  const engine::Vector3 offset = transform->Position() - player->transform.Position();
  // Both sides are squared, so a reach of 100 means 10 units; at exactly 10 the waiter is still
  // too far.
  if (offset.SqrMagnitude() >= kReach) return;
  Player* waiter = player->GetComponent<Player>();
  if (waiter && waiter->currentHold >= 1) {
    engine::GameObject* dish = waiter->ReturnItem(false);
    // With a count out of step with the hands, ReturnItem answers the waiter itself: never bin it.
    if (dish != player.Get()) {
      const FoodItem* food = dish->GetComponent<FoodItem>();
      GameTrace::Emit("trash", {{"dish", food ? food->id : -1}});
      gameObject->world->Destroy(dish);
      player->SendMessage("DecreaseHolding");
      if (audioManager) audioManager->PlaySound("Trash");
    }
  }
  // Cleared even when he arrives with empty hands, so one Select discards at most one dish.
  selected = false;
}

void TrashCan::FeedbackAnim() {
  if (lerping) lerping->lerpState = LerpStateScale::GROW;
  if (audioManager) audioManager->PlaySound("ButtonClick");
}

}  // namespace cafe
