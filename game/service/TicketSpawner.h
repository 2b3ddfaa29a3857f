// The ticket rail above the kitchen: every order taken raises a ticket that flies from the
// customer's bubble to the next free place; the rail shows the open orders oldest first. When the
// waiter picks up a dish, the oldest ticket for that dish id flies into the bin and the tickets
// behind it move up a place. Tickets beyond the last place wait stacked at `DefaultPosition`; the
// first three of them stay visible and the rest are hidden two seconds after a re-laying finds
// them there. One per café scene (`Instance`).
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "game/navigation/EnhancedQueue.h"

namespace cafe {

class Ticket;

class TicketSpawner : public engine::SceneSingleton<TicketSpawner> {
 public:
  static constexpr int executionOrder = -400;
  static constexpr int kVisibleWaiting = 3;  // tickets waiting beyond the rail that stay shown
  static constexpr float kHideDelay = 2;     // seconds before a ticket beyond them is hidden

  // the rail
  EnhancedQueue<engine::Ref<Ticket>> ticketQueue;  // oldest first; index = place on the rail

  // scene data
  std::vector<engine::Ref<engine::GameObject>> ticketPositionsList;  // the rail's places, in order
  engine::Ref<engine::GameObject> DefaultPosition;                   // where tickets beyond the rail wait
  engine::Template ticketTemplate;                                   // a ticket, with its sprite
  std::vector<engine::SpriteRef> foodItemsList;                      // each dish id's picture, as the menu
  engine::Ref<engine::GameObject> trashCan;                          // the bin tickets fly into

  // lifecycle
  void Awake() override;

  // tickets
  void EnqueueTicket(int _OrderID, engine::Vector3 _CustomerPosition);  // raises one at a bubble
  void RemoveTicket(int _OderID);         // the oldest for a dish id goes to the bin
  void UpdateTicketPositions(bool move);  // gives every ticket its place; moves them there
  engine::Routine DelaySetInactive(engine::Ref<engine::GameObject> inputObject);  // a late hide

 private:
  void ForgetRemoved();  // drops tickets whose objects have gone
};

}  // namespace cafe
