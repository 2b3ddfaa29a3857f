/*
 * Moves the bubble's animator from Waving through Ready to Waiting as its customer reads, waves
 * and orders. Awake looks up the parent object and the animator that the later steps use, and
 * Ready must come before Activate because each clears the flag set by the step before it.
 */
#include "game/customers/ThoughtBubble.h"

#include "engine/render/SpriteRenderer.h"
#include "game/customers/Customer.h"

namespace cafe {

void ThoughtBubble::Awake() {
  engine::Transform* parent = transform->Parent();
  parentCustomer = parent ? parent->gameObject : nullptr;
  animator = GetComponent<engine::Animator>();
}

void ThoughtBubble::Start() {
  if (animator) animator->SetBool("Waving", true);
}

void ThoughtBubble::Ready() {
  if (animator) {
    animator->SetBool("Waving", false);
    animator->SetBool("Ready", true);
  }
  gameObject->tag = "Ready Thought Bubble";
  auto* bubbleSprite = GetComponent<engine::SpriteRenderer>();
  if (bubbleSprite && readyToOrderSprite) bubbleSprite->sprite = readyToOrderSprite;
}

void ThoughtBubble::Activate() {
  if (animator) {
    animator->SetBool("Ready", false);
    animator->SetBool("Waiting", true);
  }
  // The dish icon belongs to the customer; with the customer or its icon gone there is nothing
  // to draw over the bubble.
  const Customer* customer = parentCustomer ? parentCustomer->GetComponent<Customer>() : nullptr;
  const engine::GameObject* icon = customer ? customer->foodIcon.Get() : nullptr;
  auto* iconSprite = icon ? icon->GetComponent<engine::SpriteRenderer>() : nullptr;
  const auto* bubbleSprite = GetComponent<engine::SpriteRenderer>();
  // The icon is placed relative to the bubble's current order, so a bubble at 5 puts its dish at
  // 15.
  if (iconSprite && bubbleSprite) iconSprite->sortingOrder = bubbleSprite->sortingOrder + kIconOrderAbove;
}

}  // namespace cafe
