// One table of the café with its two chairs: who sits at it, which money they left on it, and the
// place where the waiter serves. When the waiter reaches a selected table, every customer there
// waving to order has the order taken, every customer waiting for food is offered the carried
// dishes, and all the money on the table is collected, in one go. It dresses itself and its chairs
// in the furniture equipped for the café and marks itself free again once nobody sits at it and
// no money lies on it. The waiter serves it from a spot in front of it (`WaiterSpot`). A customer or money pickup whose object has been removed counts as gone.
//
// Children by index: 0 left chair, 1 right chair (the same sprite, mirrored), 2 and 3 the places
// of seats 0 and 1 (their dish, and their money when they sit as a pair), 4 the money of a
// customer sitting alone.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"

namespace cafe {

class AudioManager;
class Customer;
class LerpScale;
class Money;
class Player;
class SceneManagement;

class Table : public engine::Component {
 public:
  static constexpr float kServeReach = 225;   // squared distance within which the waiter serves
  static constexpr float kCheckInterval = 2;  // seconds between the checks that free the table
  // How far in front of the table the waiter stands to serve it: within reach, and low enough
  // that all of him stays under the table top, so the cats' bubbles, the dishes and the money
  // there stay in sight.
  static constexpr float kWaiterStandOff = 14.5f;

  // found on the first frame
  engine::Ref<Player> player;                    // the waiter, found again whenever it is missing
  engine::Ref<LerpScale> lerping;                // the table's own scale tween, for tap feedback
  engine::Ref<AudioManager> audioManager;        // the run's audio manager
  engine::Ref<SceneManagement> sceneManagement;  // the scene's save-slot component

  // state
  bool selected = false;                         // the waiter has been sent here and should serve on arrival
  bool filled = false;                           // a group sits here, or is on its way, or has left money
  std::vector<engine::Ref<Money>> payments;      // money on the table, in the order paid
  std::vector<engine::Ref<Customer>> customers;  // customers seated here, in the order seated

  // scene data
  engine::Template moneyTemplate;            // the money pickup a payment copies
  std::vector<engine::SpriteRef> tableList;  // the table's sprite for each furniture set
  std::vector<engine::SpriteRef> chairList;  // the chairs' sprite for each furniture set

  // lifecycle
  void Start() override;   // finds its partners, puts on the furniture, starts the table check
  void Update() override;  // serves when the selected waiter is within reach

  // food and money
  void SetFoodDown(engine::GameObject* foodItem, int seatIndex);   // onto a seat's place
  void AddPayment(int payment, int overallRating, int placement);  // money at a place
  void CollectPayment(Money* _payment);                            // collects one pickup
  void CollectAllPayments();                                       // collects every pickup
  int PaymentsListCount();                                         // money pickups on the table

  // customers
  void AddCustomer(Customer* _customer);
  void RemoveCustomer(Customer* _customer);  // the first occurrence
  void RemoveAllCustomers();                 // sends everybody seated here away
  bool HasCustomers();                       // anybody seated here

  // flags and feedback
  void SetFilled(bool b) { filled = b; }
  bool IsFilled() const { return filled; }
  void Select() { selected = true; }
  void Deselect() { selected = false; }
  void FeedbackAnim();  // swells once and clicks
  engine::Vector3 WaiterSpot() const;  // where the waiter is sent to serve it

  // furniture
  void SetFurniture(int FurnitureIndex);  // the table's sprite, then the chairs
  void SetChairs(int chairIndex);         // both chairs, the right one mirrored

 private:
  engine::Routine TableFix();  // every two seconds frees the table if it holds nobody and nothing
  void ForgetRemoved();        // drops customers and money whose objects have gone
  engine::RoutineHandle tableFix_;
};

}  // namespace cafe
