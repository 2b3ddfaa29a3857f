// The café's kitchen. Taking a customer's order puts a small copy of the dish in the customer's
// thought bubble, raises a ticket on the rail and queues the order. A cooking loop takes queued
// orders oldest first, one a frame, while a counter slot is free: each taken order reserves the
// lowest free slot at once, cooks for the customer's cooking time and then flies onto the counter
// as a dish the waiter can pick up, landing with a bell. The slot stays reserved until the waiter
// picks the dish up, so the slots bound both the dishes cooking and the dishes waiting.
// A dish id is an index into `Menu`; an id outside it is refused with one log line.
// One per café scene (`Instance`).
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Template.h"
#include "game/navigation/EnhancedQueue.h"

namespace cafe {

class AudioManager;
class Customer;
class DayLedger;
class TicketSpawner;

class OrderManager : public engine::SceneSingleton<OrderManager> {
 public:
  static constexpr int executionOrder = -400;
  static constexpr float kBubbleRise = 1.25f;    // the bubble's dish sits this far above the bubble
  static constexpr float kBubbleScale = 0.9f;    // and at this scale
  static constexpr float kFlightStart = 7.5f;    // a dish starts this far up, right and back of its slot
  static constexpr float kFlightSpeed = 15;      // units a second along each axis at first
  static constexpr float kFlightSpeedUp = 1.5f;  // added to the speed factor every second

  // the counter
  std::vector<engine::Ref<engine::GameObject>> orderPositions;  // the slots; slot number = index
  std::vector<bool> orderPositionsFilled;           // reserved from cooking until the dish is picked up
  EnhancedQueue<std::pair<int, float>> orderQueue;  // (dish id, cooking seconds), oldest first
  std::vector<engine::Template> Menu;               // every dish served; a dish id is its index
  int currentlyCooking = 0;                         // orders taken whose dish has not landed yet

  // partners, found on the first frame
  engine::Ref<TicketSpawner> ticketSpawner;
  engine::Ref<DayLedger> levelManager;
  engine::Ref<AudioManager> audioManager;

  // scene data
  engine::Ref<engine::GameObject> bellEffect;  // shown while the bell rings
  float bellEffectDelay = 1;                   // seconds it stays after a landing
  engine::Ref<engine::Animator> foodAnimator;  // the kitchen's animation ("FoodFlying")

  // lifecycle
  void Awake() override;
  void Start() override;  // the empty queue, one free entry per slot, the cooking loop

  // orders
  void CreateThoughtBubbleFoodItem(Customer* orderingCustomer);  // takes a customer's order
  void RemoveAtIndex(int index);                                 // frees a counter slot
  int FindNextAvailablePosition() const;                         // the lowest free slot, or -1
  bool IsOnMenu(int dishId) const;                               // an index into Menu

  // routines
  engine::Routine FoodCreationLoop();                                 // one order a frame, forever
  engine::Routine ServeFood(int openSlot, int _OrderID, float time);  // cooks and lands one dish

 private:
  engine::Vector3 SlotPosition(int slot) const;  // a slot's world position
  void SetFoodFlying(bool flying);
};

}  // namespace cafe
