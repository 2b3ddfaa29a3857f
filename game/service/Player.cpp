/*
 * Keeps the waiter's walk, hands and skates. Walking is left to a separate Unit made in Start:
 * Move passes requests to it, and Update reads its followingPath back for the animation, the dust
 * and the trace. Carrying rests on two records that must be kept in step, the count currentHold
 * and the children of the hold points. SetSkate has to come before Start, which reads the walking
 * speed once.
 */
#include "game/service/Player.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/menus/PauseBehavior.h"
#include "game/navigation/UnitController.h"
#include "game/saves/StoredValues.h"
#include "game/service/FoodItem.h"
#include "game/trace/GameTrace.h"

namespace cafe {
namespace {

constexpr int kAnimatorChild = 2;  // the waiter object's child that carries its animation

void SetSpriteOf(const engine::Ref<engine::GameObject>& object, const engine::SpriteRef& sprite) {
  if (!object) return;
  if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}

}  // namespace

void Player::Awake() {
  if (!RegisterInstance()) return;
  // The bin tells the waiter it has thrown a dish away by this message.
  OnMessage("DecreaseHolding", [this] { DecreaseHolding(); });
}

void Player::Start() {
  if (UnitController* controller = UnitController::Instance.Get()) {
    engine::GameObject* unitObject = controller->CreateUnit(gameObject);
    unit = unitObject->GetComponent<Unit>();
    unit->SetPosition(kStartPosition);
    // The skate number was checked against this table when the skates went on.
    if (skate >= 0 && skate < static_cast<int>(playerSpeeds.size()))
      unit->movementSpeed = playerSpeeds[skate];
  } else {
    engine::Log::Write("Player: no unit controller in the scene; the waiter cannot walk");
  }
  if (engine::Transform* child = transform->GetChild(kAnimatorChild)) {
    animator = child->gameObject->GetComponent<engine::Animator>();
  }
}

void Player::Update() {
  const bool walking = unit && unit->followingPath;
  // Comes before the animator test, so the walk is traced even for a waiter without an animation.
  TraceWalk(walking);
  if (!animator) return;
  animator->SetBool("HoldDefault", DishAt(HoldDefault) != nullptr);
  animator->SetBool("HoldAlt", DishAt(HoldAlt) != nullptr);
  if (dust) dust->emitting = walking;
  animator->SetFloat("Speed", walking ? 1.f : 0.f);
}

void Player::TraceWalk(bool walking) {
  if (!GameTrace::IsOpen() || !unit) return;
  const engine::Vector3 at = unit->transform->Position();
  // traceWalking_ still holds the state of the last traced frame, so the step ending on the
  // stopping frame counts and the one ending on the starting frame does not. Steps of 3 and 4
  // units give a walk of 7.
  if (traceWalking_) walked_ += (at - lastAt_).Magnitude();
  lastAt_ = at;
  if (walking == traceWalking_) return;
  traceWalking_ = walking;
  nlohmann::ordered_json fields = {{"moving", walking},
                                   {"x", std::round(at.x * 100) / 100},
                                   {"y", std::round(at.y * 100) / 100}};
  if (!walking) fields["walked"] = std::round(walked_ * 100) / 100;
  walked_ = 0;
  GameTrace::Emit("waiter", fields);
}

void Player::OnDestroy() {
  if (unit) gameObject->world->Destroy(unit->gameObject);
}

void Player::Move() {
  if (PauseBehavior::isPaused || !unit) return;
  unit->RequestPath();
}

void Player::Move(engine::Vector3 point) {
  if (PauseBehavior::isPaused || !unit) return;
  unit->RequestPathToPoint(point);
}

void Player::SetSkate(int playerSkate) {
  // The skate number comes from stored settings (equipped skates + 3 x café): a value the speed
  // table does not hold reads as no skates.
  skate = StoredIndex(playerSkate, static_cast<int>(playerSpeeds.size()), "skate number");
  // Skate 0 has no sprites and leaves here. Skate 4 takes the sprites at index 3 but the speed at
  // index 4, which is 50.
  if (skate == 0) {
    if (Skate_R) Skate_R->SetActive(false);
    if (Skate_L) Skate_L->SetActive(false);
    return;
  }
  const size_t index = static_cast<size_t>(skate - 1);
  if (index < Right_Skates.size()) SetSpriteOf(Skate_R, Right_Skates[index]);
  if (index < Left_Skates.size()) SetSpriteOf(Skate_L, Left_Skates[index]);
}

engine::GameObject* Player::DishAt(const engine::Ref<engine::GameObject>& holdPoint) {
  if (!holdPoint) return nullptr;
  for (engine::Transform* child : holdPoint->transform.Children()) {
    if (!child->gameObject->IsPendingRemoval()) return child->gameObject;
  }
  return nullptr;
}

bool Player::IncreaseHolding() {
  // A refusal leaves the count alone, so a caller must test the result before hanging up a dish.
  if (currentHold >= maxHold) return false;
  ++currentHold;
  return true;
}

void Player::DecreaseHolding() {
  // Not clamped at zero: each call has to match an earlier successful IncreaseHolding.
  --currentHold;
}

// Goes by the hold points, not by currentHold, and gives an empty list when both are bare.
std::vector<engine::GameObject*> Player::ReturnItem() const {
  std::vector<engine::GameObject*> items;
  if (engine::GameObject* first = DishAt(HoldDefault)) items.push_back(first);
  if (engine::GameObject* second = DishAt(HoldAlt)) items.push_back(second);
  return items;
}

engine::GameObject* Player::ReturnItem(bool firstChecked) const {
  // The second hand is tried when the first is empty or firstChecked is set. The waiter itself
  // stands for nothing found, so compare the result with it before using it as a dish.
  if (engine::GameObject* first = DishAt(HoldDefault); first && !firstChecked) return first;
  if (engine::GameObject* second = DishAt(HoldAlt)) return second;
  return gameObject;
}

int Player::GetHoldingOrderID(int hand) const {
  engine::GameObject* dish = nullptr;
  // Count and hold point must agree: with one dish counted, hand 1 answers -1 without looking.
  if (hand == 0 && currentHold >= 1) dish = DishAt(HoldDefault);
  if (hand == 1 && currentHold >= 2) dish = DishAt(HoldAlt);
  if (!dish) return -1;
  const FoodItem* food = dish->GetComponent<FoodItem>();
  return food ? food->id : -1;
}

}  // namespace cafe
