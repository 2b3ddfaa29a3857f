/*
 * Derives a sprite's sorting order from its world height plus an offset chosen by tag, on the
 * first frame, on each update or both, as the two flags say. The same pass then orders dependent
 * sprites from that result: the waiter's carried dishes, a money object's coins, or the chairs
 * directly under other objects. A dish below a Carrier returns early, so the waiter's pass alone
 * decides its order.
 */
#include "game/presentation/SortingLayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/Carrier.h"

namespace cafe {
namespace {

void SetOrder(engine::GameObject* object, int order) {
  if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = order;
}

}  // namespace

void SortingLayer::Start() {
  if (onStart) SetSortingOrder();
}

void SortingLayer::Update() {
  if (onUpdate) SetSortingOrder();
}

void SortingLayer::SetSortingOrder() {
  const std::string& tag = gameObject->tag;
  if (tag == "Customer") {
    manualOffset = customerOffset;
  } else if (tag == "Player") {
    manualOffset = playerOffset;
  } else if (tag == "Angry Symbol") {
    manualOffset = angryIconOffset;
  } else if (tag == "Customer Effect") {
    manualOffset = customerIconOffset;
  } else if (tag == "QueueCustomer") {
    manualOffset = queueCustomerOffset;
  } else if (tag == "Camera Flash") {
    manualOffset = cameraOffset;
  } else if (tag == "Thought Bubble" || tag == "Ready Thought Bubble") {
    manualOffset = thoughtBubbleOffset;
  } else if (tag == "Money") {
    manualOffset = moneyOffset;
  } else if (tag == "Food") {
    // A carried dish is ordered by the waiter's component, never by its own.
    if (gameObject->GetComponentInParent<Carrier>()) return;
    manualOffset = foodOffset;
  } else if (tag == "Table") {
    manualOffset = tableOffset;
  } else if (tag == "Skate") {
    manualOffset = skateOffset;
  } else {
    // There is no return here: the object is still ordered, with whatever manualOffset already
    // held.
    engine::Log::Write("Tag not found for sorting layer scripting: " + gameObject->name);
  }

  const float y = transform->Position().y;
  // A lower object gets a higher order: with no offset, y = 7 gives 100, y = -13 gives 120, and y
  // = 7.5 gives 99.5, cut to 99.
  sortingOrder = manualOffset + static_cast<int>(100 - (y - 7));  // truncated towards zero
  SetOrder(gameObject, sortingOrder);

  if (tag == "Player") {
    // The waiter's two hold points are the first two children of its parent; each carries at
    // most one dish, its first child.
    const engine::Transform* waiter = transform->Parent();
    if (!waiter) return;
    for (int hand = 0; hand < 2 && hand < waiter->ChildCount(); ++hand) {
      const engine::Transform* hold = waiter->Children()[hand];
      // Built on the order just computed, so a dish keeps its distance from the waiter's order; an
      // empty hand is skipped.
      if (hold->ChildCount() > 0) SetOrder(hold->Children().front()->gameObject, holdOffset + sortingOrder);
    }
    return;
  }
  if (tag == "Money") {
    for (engine::Transform* coin : transform->Children()) SetOrder(coin->gameObject, sortingOrder + 1);
    return;
  }
  // Only direct children are checked; a chair nested deeper keeps its order.
  for (engine::Transform* child : transform->Children()) {
    if (child->gameObject->CompareTag("Chair")) SetOrder(child->gameObject, chairOffset + sortingOrder);
  }
}

}  // namespace cafe
