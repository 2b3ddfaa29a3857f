// A dish: the ones the kitchen lands on the counter, which the player taps and the waiter picks
// up, and the small copies shown in customers' thought bubbles. A dish knows its menu entry (`id`),
// its counter slot (`OrderIndex`) and whether the player chose it. Once the waiter comes within
// reach of a chosen dish with a hand free, the dish moves onto that hand, frees its slot, withdraws
// the oldest ticket for its id and leaves the day's registry of counter dishes. It steams for a
// while after it is made. Serving and throwing away are the customer's and the bin's business.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace cafe {

class AudioManager;
class LerpScale;
class DayLedger;
class OrderManager;
class Player;
class TicketSpawner;

class FoodItem : public engine::Component {
 public:
  // partners, found on the first frame
  engine::Ref<Player> player;
  engine::Ref<DayLedger> levelManager;
  engine::Ref<OrderManager> orderManager;
  engine::Ref<TicketSpawner> ticketSpawner;
  engine::Ref<AudioManager> audioManager;

  // the dish
  int id = 0;                             // its index in the kitchen's menu
  bool selected = false;                  // the player tapped it and nothing has deselected it since
  bool Selectable = true;                 // can be picked up and gives tap feedback
  int OrderIndex = 0;                     // the counter slot it holds
  int range = 100;                        // pick-up reach, against the squared distance to the waiter
  engine::Ref<LerpScale> lerping;         // its scale tween, for tap feedback
  engine::Ref<engine::GameObject> steam;  // the steam effect child
  int steamTime = 3;                      // seconds the steam stays after the dish is made

  // lifecycle
  void Awake() override;   // selectable from creation
  void Start() override;   // finds its partners and starts the steam
  void Update() override;  // the pick-up

  // the tap
  void Select() { selected = true; }
  void Deselect() { selected = false; }
  void SetID(int _id) { id = _id; }
  int GetID() const { return id; }
  bool SelectedInRange() const;  // chosen, and the waiter within reach
  void FeedbackAnim();           // swells once and clicks, when selectable

  // routines
  engine::Routine SteamEffect();  // hides the steam after steamTime (at once in a bubble)
};

}  // namespace cafe
