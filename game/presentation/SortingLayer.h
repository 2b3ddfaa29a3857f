// Draw order by height on the screen: what stands lower is drawn in front. Turns the object's
// world y into its sprite's sorting order (107 - y, truncated, plus an offset chosen by the
// object's tag) and passes orders on to a few kinds of children: the dishes in the waiter's
// hands, the coins of a money pile and chairs. Dishes on the counter and money are drawn in front
// of the whole floor. Dishes shown in a thought bubble keep the order
// their template gives them, so they stay on top of the bubble. An unknown tag is logged on every
// computation and keeps the previous offset.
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

  // What the player taps to pick up (a dish on the counter, money on a table) lies on top of
  // the furniture and is drawn in front of everything that walks or sits on the floor, so the
  // waiter standing at it never hides it: past the largest floor order (a bubble at the foot of
  // the screen, 50 + 107).
  static constexpr int kFrontOffset = 160;

  // offsets by tag
  int playerOffset = 15;          // "Player"
  int skateOffset = 15;           // "Skate"
  int customerOffset = 15;        // "Customer"
  int queueCustomerOffset = -50;  // "QueueCustomer"
  int customerIconOffset = 25;    // "Customer Effect"
  int angryIconOffset = 40;       // "Angry Symbol"
  int cameraOffset = 40;          // "Camera Flash"
  int thoughtBubbleOffset = 50;   // "Thought Bubble", "Ready Thought Bubble"
  int moneyOffset = kFrontOffset;  // "Money": in front of the table and the waiter at it
  int holdOffset = 1;             // added to the waiter's order for the dishes it carries
  int tableOffset = 10;           // "Table"
  int chairOffset = -25;          // added to the parent's order for children tagged "Chair"
  int foodOffset = kFrontOffset;   // "Food" on the counter: in front of the counter and the waiter

  // lifecycle
  void Start() override;
  void Update() override;

  // the computation
  void SetSortingOrder();
};

}  // namespace cafe
