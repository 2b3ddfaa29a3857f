// Draw order by height on the screen: what stands lower is drawn in front. Turns the object's
// world y into its sprite's sorting order (107 - y, truncated, plus an offset chosen by the
// object's tag) and passes orders on to a few kinds of children: the dishes in the waiter's
// hands, the coins of a money pile and chairs. Dishes shown in a thought bubble keep the order
// their template gives them, so they stay on top of the bubble. An unknown tag is logged on every
// computation and keeps the previous offset. Depends on engine/core, engine/render
// (SpriteRenderer) and the waiter (game/service/Player.h).
#pragma once

#include "engine/core/Component.h"

namespace cafe {

class SortingLayer : public engine::Component {
 public:
  // when to compute
  bool onStart = false;   // once, on the first frame
  bool onUpdate = false;  // every frame

  // result
  int sortingOrder = 0;  // the order last computed
  int manualOffset = 0;  // the offset in use

  // offsets by tag
  int playerOffset = 15;          // "Player"
  int skateOffset = 15;           // "Skate"
  int customerOffset = 15;        // "Customer"
  int queueCustomerOffset = -50;  // "QueueCustomer"
  int customerIconOffset = 25;    // "Customer Effect"
  int angryIconOffset = 40;       // "Angry Symbol"
  int cameraOffset = 40;          // "Camera Flash"
  int thoughtBubbleOffset = 50;   // "Thought Bubble", "Ready Thought Bubble"
  int moneyOffset = 20;           // "Money"
  int holdOffset = 1;             // added to the waiter's order for the dishes it carries
  int tableOffset = 10;           // "Table"
  int chairOffset = -25;          // added to the parent's order for children tagged "Chair"
  int foodOffset = 20;            // "Food"

  // lifecycle
  void Start() override;
  void Update() override;

  // the computation
  void SetSortingOrder();
};

}  // namespace cafe
