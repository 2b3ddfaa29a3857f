// The thought bubble above a seated customer (child 3 of the customer object): it shows the three
// moments of ordering through its animator's "Waving" (reading the menu), "Ready" (ready to order,
// tagged "Ready Thought Bubble" for the tutorial arrow) and "Waiting" (the ordered dish drawn
// inside it). The customer calls Ready and Activate; the tap dispatcher reads `parentCustomer`.
#pragma once

#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace cafe {

class ThoughtBubble : public engine::Component {
 public:
  static constexpr int kIconOrderAbove = 10;  // the dish icon draws this far above the bubble

  // lifecycle
  void Awake() override;  // the customer object and the bubble's animator
  void Start() override;  // "Waving": reading the menu

  // called by the customer
  void Ready();     // done reading: the ready look and tag
  void Activate();  // order taken: "Waiting", the dish icon drawn over the bubble

  engine::Ref<engine::GameObject> parentCustomer;  // the customer object, the bubble's parent
  engine::Ref<engine::Animator> animator;          // "Waving", "Ready", "Waiting"
  engine::SpriteRef readyToOrderSprite;            // template data: the ready-to-order look
};

}  // namespace cafe
