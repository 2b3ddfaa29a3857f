// Turns every tap on the café floor into at most one game action. Every object under the tapped
// point gets an action code from what it is and what state it is in; the highest code wins (the
// first of equal codes keeps the selection; a customer not waiting for the waiter resets the code
// to 0 for the hits ranked before it) and its action runs after every selection is cleared: walk
// the waiter, seat the first waiting group at a free table, send the waiter to a table to take
// orders, serve or collect, pick up a dish, or throw away a carried dish. Taps on the user
// interface never reach it. With the generous-taps setting (Accessibility) a tap that misses every
// collider first goes to the nearest tappable target close by (GenerousTap), as if it had landed
// there, and walks only when there is none. A walk leaves a ring on the floor where it goes (WalkMark).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HitTest.h"
#include "engine/core/Object.h"
#include "game/day/ActionCode.h"

namespace cafe {

class LevelManager;
class Player;
class TrashCan;
class WalkMark;

class ActionController : public engine::Component {
 public:
  static constexpr int executionOrder = -300;

  // the action codes as floats (ActionCode says what each does)
  static constexpr float NO_ACTION = CodeValue(ActionCode::NO_ACTION);
  static constexpr float TRASH = CodeValue(ActionCode::TRASH);
  static constexpr float WALK = CodeValue(ActionCode::WALK);
  static constexpr float SERVE_TABLE = CodeValue(ActionCode::SERVE_TABLE);
  static constexpr float MONEY = CodeValue(ActionCode::MONEY);
  static constexpr float FOOD = CodeValue(ActionCode::FOOD);
  static constexpr float SEAT = CodeValue(ActionCode::SEAT);
  static constexpr float CUSTOMER = CodeValue(ActionCode::CUSTOMER);

  // other components
  engine::Ref<Player> player;              // taken on the first frame
  engine::Ref<LevelManager> levelManager;  // taken on the first frame
  engine::Ref<TrashCan> trashCan;          // scene data
  engine::Ref<WalkMark> walkMark;          // scene data: shows where a walk goes

  float action = NO_ACTION;  // the code of the last tap

  // lifecycle
  void Start() override;
  void Update() override;  // the tap guard, then hit test, ranking and dispatch

  // one tap
  std::vector<engine::Collider2D*> CastRay() const;  // every collider under the pointer
  float ActionLogic(const std::vector<engine::Collider2D*>& hits, engine::GameObject*& selectedObject);
  void Action(float code, engine::GameObject* selectedObject);
  // Would a tap at this world point do something other than walk (generous taps)? Asks without
  // any of the tap's answers (a tapped cat's meow).
  bool Tappable(engine::Vector2 worldPoint);

 private:
  // One trace line per tap on the floor: where it landed (world units) and its action code.
  void TraceTap() const;
  // The ranking of ActionLogic; `answer` lets each tapped customer answer the tap.
  ActionCode Rank(const std::vector<engine::Collider2D*>& hits, engine::GameObject*& selectedObject, bool answer);
  bool MoveMissedTap();  // generous taps: the pointer onto the nearest target; false when none
};

}  // namespace cafe
