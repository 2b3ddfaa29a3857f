// The tutorial arrow of a slot's first day: it walks a first-time player through serving the
// single starter customer. It hovers over a free table until the player seats the customer, then
// over the customer's ready thought bubble until the order is taken, over the matching dish on
// the counter until the waiter carries it, over the customer until it eats, and over the money it
// leaves until some money has reached the score. Then it clears the level manager's
// `playStarterCustomer`, which lets the spawner start the day's normal spawning, and removes
// itself. On every other day it removes itself on its first frame.
//
// It follows one customer: the first one at the first filled table of `tables`, taken when the
// player seats it. A followed customer that walks out (or whose object has gone) before it has
// eaten sends the arrow back to the tables, and the tutorial starts over with the spawner's next
// starter customer. Child 0 of the arrow object carries its picture and its bobbing tween
// (`LerpPos`); the arrow object itself is moved over the target, and child 1, a soft light, is
// laid behind the target so it stands out. Over a cat whose arrow would touch what it must keep
// clear of (`keepClearOf`, the counter behind a table just in front of it), the arrow turns over
// and points up at the cat from under its feet instead. One line on the screen (`hint`) says what to do at
// each step, or what the café is waiting for while there is nothing to tap. A slot that has seen
// the tutorial before (a retried first day, the first day started again or replayed for its
// stars) is offered a button that skips it. The game trace gets "tutorial" with each step entered
// and "tutorial_done" at the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UiText.h"

namespace cafe {

class Customer;
class LerpPos;
class LevelManager;
class Player;
class ScoreManager;
class Table;

class Arrow : public engine::Component {
 public:
  static constexpr float kOffset = 15;          // height above a target without a picture
  static constexpr float kCustomerOffset = 30;  // above a customer without a bubble: clear of its meter

  // Whether a tutorial has started in this run of the game: a first day that opens again offers
  // to skip it. Class-level, as it outlives the scene.
  static bool tutorialSeen;

  // the tutorial
  int32_t currentPos = 0;  // the step, 0-4
  std::array<std::string, 5> pointObjects{"Table", "Ready Thought Bubble", "FoodItem", "Customer",
                                          "Money"};  // the tag pointed at, by step (not 0 or 2)
  float offset = kOffset;                            // the height above the target's pivot now
  int32_t foodItemID = 0;                            // the dish the followed customer orders
  engine::Ref<engine::GameObject> objectToPointTo;   // the target now

  // partners
  engine::Ref<LerpPos> lerping;            // the bob, on the arrow object or a child
  engine::Ref<LevelManager> levelManager;  // for playStarterCustomer
  engine::Ref<ScoreManager> scoreManager;  // for the score
  std::vector<engine::Ref<Table>> tables;  // scene data: the tables to watch
  engine::Ref<Customer> customer;          // the followed customer; empty at step 0
  engine::Ref<Player> player;              // the waiter
  engine::Ref<engine::UiText> hint;        // scene data: the step's line on the screen
  engine::Ref<engine::GameObject> hintPanel;   // scene data: the line's panel, shown while teaching
  engine::Ref<engine::GameObject> skipButton;  // scene data: offered when the tutorial was seen
  // scene data: what the arrow never touches (the counter)
  engine::Ref<engine::GameObject> keepClearOf;

  // lifecycle
  void Start() override;   // partners; removes the arrow unless today plays the starter customer
  void Update() override;  // the step's check, then the pointing

  // the tutorial
  int32_t GetCurrPos() const { return currentPos; }
  void ResetTutorial();  // back to the tables, unless the money is all that is left
  bool Shown() const;    // the picture is on
  void SkipTutorial();   // the skip button: normal spawning begins at once
  std::string HintLine() const;  // what the screen says now
  // pointing up from under a cat
  bool TurnedOver() const;

 private:
  // one frame of each step
  void TakeStep();  // the step's check and its pointing
  void PointToTable();
  void PointToBubble();
  void HandleFoodItem();  // over the first dish ("Food") with the followed order, or hidden
  void PointToFood();
  void PointToCustomer();
  void PointToMoney();
  void PointTo();  // over objectToPointTo, shown

  // helpers
  void Point();                       // over a free table, or the step's tag; hidden when none
  Table* FreeTable() const;           // the first of `tables` nobody has taken
  void Show(bool shown);              // the picture on child 0 and the light on child 1 on or off
  float OffsetOver(const engine::GameObject& target) const;  // its tip just over the target
  const engine::GameObject* CatPointedAt() const;  // the followed cat's picture, at its two steps
  bool TouchesWhatToKeepClearOf() const;           // the arrow's picture, bobbing, meets it
  void PointUpAt(const engine::GameObject& cat, engine::Vector3 target);  // turned over, under it
  void LightTarget(const engine::GameObject& target);         // the light behind the target
  void OpenHint(bool offerSkip);      // the line's panel, and the skip button if offered
  void CloseHint();                   // both gone with the arrow
  void EndTutorial();                 // normal spawning begins; the arrow goes
  void EnterStep(int32_t step);       // the step and its trace event
  bool FollowedCustomerLeft() const;  // walking out, or its object gone
  bool ended_ = false;                // EndTutorial has run
};

}  // namespace cafe
