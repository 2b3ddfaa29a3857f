// One cat customer: the component on every customer object, from the door to the exit. It walks
// through the steps of CustomerState in its per-frame update (CustomerStates.cpp), runs the
// countdowns that pace them, keeps its patience, rates each waiting stage and leaves a tip
// (CustomerPatience.cpp), and is reached from outside by its group (its table), the table (orders
// and dishes), the spawner and the tap dispatcher. The customer object's children are, by index:
// 0 the standard rig (sprite and animator), 1 the eating rig, 2 the anger symbol, 3 the thought
// bubble, 5 a decoration hidden while eating; run-time additions (the bubble's dish icon, the
// dish being eaten) follow.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/customers/CustomerKind.h"
#include "game/customers/CustomerState.h"

namespace cafe {

class AudioManager;
class CustomerGroup;
class LerpScale;
class DayLedger;
class OrderManager;
class Player;
class Table;
class Unit;

class Customer : public engine::Component, public CustomerKind {
 public:
  // fixed points of the café floor
  static constexpr float kDoorY = 70;                       // the door check: at or below, inside
  static constexpr engine::Vector3 kRightExit{230, 30, 0};  // for customers right of x 90
  static constexpr engine::Vector3 kLeftExit{-50, 15, 0};
  static constexpr float kExitReachSqr = 25;  // removed within 5 units of the exit

  // lifecycle
  void Awake() override;      // makes the mover
  void Start() override;      // finds its rigs and the café's singletons, picks its order
  void Update() override;     // the step of the current state, then the animation flags
  void OnDestroy() override;  // leaves the level manager's registry and its table's list

  // state changes (every one goes through SetState)
  void SetState(CustomerState _state);  // sets the state, then ChangeAnimation
  void ChangeAnimation();               // rigs, sprite and animator after a state change

  // taps
  void CustomerFeeback();  // grow, meow, "Tapped": the answer to every tap on the customer
  void Select() { selected = true; }
  void Deselect() { selected = false; }

  // moving (the mover drags the customer object)
  void SetPosition(engine::Vector3 _position);  // places the mover
  void Move(engine::Vector3 position);          // path-found walk there

  // setters used by the spawner and the group
  void AssignCustomerGroup(CustomerGroup* _customerGroup);
  void SetGroupedCustomer(Customer* customer);
  void AssignTable(Table* _table);
  void SetSeatIndex(int32_t n) { seatIndex = n; }
  void SetMaxTip(int32_t _maxTip) { maxTip = _maxTip; }
  void SetHandicap(float _handicap) { handicap = _handicap; }
  void PatienceUpgrade(float increase);  // adds to the three patience values

  // the countdown (at most one runs; `timer` is empty when none does)
  void StartTimer(bool patience, float time);  // patience: PatienceTimer, else the plain Timer
  void StopTimer();                            // remainingTime keeps its last value

  // rating and tips
  void AddRating(float patience, float timeLeft);  // 0-3 points from the share of patience left
  int32_t CalculateTip() const;                    // from overallRating and maxTip; at least 1

  // service, called by the table (and the selected hand-over)
  void TakeOrder();                    // rates the wave, sends the order to the kitchen
  void GiveFood();                     // takes a matching dish from the waiter, or hisses
  void WrongOrder(int32_t orderID);    // the hiss, unless the dish is the table-mate's
  void Pay(int32_t groupedCustomers);  // leaves the tip on the table (argument unused)

  // the café's singletons, found on the first frame
  engine::Ref<Player> player;
  engine::Ref<DayLedger> levelManager;
  engine::Ref<OrderManager> orderManager;
  engine::Ref<LerpScale> lerping;  // the customer object's scale tween (tap feedback)
  engine::Ref<AudioManager> audioManager;
  engine::Ref<Unit> unit;         // the customer's mover, made on creation
  engine::RoutineHandle leaving;  // the walk out, once LEAVING has started it

  // the look (children of the customer object)
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the standard rig's sprite
  engine::SpriteRef originalSprite;                    // that sprite as found on the first frame
  engine::Ref<engine::Animator> animator;              // the standard rig's animator
  engine::Ref<engine::GameObject> standardRig;         // child 0
  engine::Ref<engine::GameObject> eatingRig;           // child 1
  engine::SpriteRef angrySprite;                       // template data; may be empty
  engine::Ref<engine::GameObject> angryIcon;           // child 2
  engine::Ref<engine::GameObject> thoughtBubble;       // child 3
  engine::Ref<engine::GameObject> foodIcon;            // the ordered dish in the bubble (kitchen)

  // where the visit stands
  CustomerState state = CustomerState::QUEUEENTER;
  bool customerAngryState = false;           // the anger wait has ended (read by the table-mate)
  engine::Ref<CustomerGroup> customerGroup;  // absent once the group is removed after seating
  engine::Ref<Table> table;                  // empty until the group hands it over
  int32_t seatIndex = 0;                     // 0 or 1: which of the table's seats
  engine::Ref<Customer> groupedCustomer;     // the other customer of a pair
  int32_t orderID = 0;                       // the dish it orders: an index into the kitchen's Menu
  bool selected = false;                     // the waiter was sent to hand it a dish

  // sound
  engine::Ref<engine::AudioSource> audioSource;  // the customer object's own
  engine::ClipRef eatingSFX;                     // template data
  engine::ClipRef meowSFX;

  // countdowns
  float remainingTime = 0;                // value of the current countdown, seconds
  engine::RoutineHandle timer;            // the running countdown
  engine::RoutineHandle wrongOrderTimer;  // the latest hiss

  // template values (the kind's numbers are the CustomerKind base)
  void SetKind(const CustomerKind& kind) { static_cast<CustomerKind&>(*this) = kind; }
  float handicap = 1;            // divides the share of patience left; the spawner's value
  int32_t customerRadius = 225;  // squared reach of the selected hand-over
  float greatService = 0.6f;     // shares of patience left for 3, 2 and 1 points
  float okService = 0.35f;
  float poorService = 0.1f;
  int32_t overallRating = 0;  // sum of the stage ratings, 0-9
  float wrongOrderDelay = 1;   // seconds of the angry look after a wrong dish
  float patienceIncrease = 0;  // the furniture bonus, written by the spawner
  engine::Vector3 leavePoint;  // the exit the walk out heads for

 private:
  // the step of each state (CustomerStates.cpp)
  void QueueEnter();
  void QueueWaiting();
  void QueueWalking();
  void Seated();
  void WavingReading();
  void WavingStart();
  void Waving() {}  // the order is taken from outside
  void Ordered();
  void OrderedWaiting();
  void EatingStart();
  void Eating();
  void EatingFinish();
  void Leaving();
  void MoveThroughDoor();      // tags the standard rig "Customer" once inside the door
  void CalculateChairIndex();  // a single customer picks a seat at random
  void HideChildrenButRig();   // every child except child 0

  // routines
  engine::Routine Timer(float time);          // the plain countdown
  engine::Routine PatienceTimer(float time);  // counts down, then the anger wait (CustomerPatience.cpp)
  engine::Routine WrongOrderTimer();          // the hiss
  engine::Routine Leave();                    // the walk out to the exit

  // helpers
  void ShowAngryLook();                                // the anger symbol, the angry sprite and "Angry"
  void SetRigSprite(const engine::SpriteRef& sprite);  // on the standard rig, when it has one
  bool PartnerDone() const;                            // no partner, or it is angry, done eating or leaving
  void EmitState() const;                              // the "state" trace event
};

}  // namespace cafe
