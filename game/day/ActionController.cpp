/*
 * Each press on the floor goes through one sequence: collect the colliders under the pointer, rank
 * them into a single code and selected object, trace the result, then carry it out. A generous tap
 * that hit nothing rewrites the input pointer and casts again, so the later steps read the moved
 * position. Ranking chooses the target and lets tapped customers answer; marking targets and
 * sending the waiter are left to the dispatch, which clears earlier selections first. The code
 * travels between the two as a float and becomes an ActionCode again before it is acted on.
 */
#include "game/day/ActionController.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/ThoughtBubble.h"
#include "game/day/GenerousTap.h"
#include "game/day/LevelManager.h"
#include "game/day/WalkMark.h"
#include "game/saves/Accessibility.h"
#include "game/service/FoodItem.h"
#include "game/service/Money.h"
#include "game/service/Player.h"
#include "game/service/Table.h"
#include "game/service/TrashCan.h"
#include "game/trace/GameTrace.h"

namespace cafe {
namespace {

// A customer the waiter should go to: waving to order, or waiting for its dish.
bool WaitsForWaiter(const Customer& customer) {
  return customer.state == CustomerState::WAVING || customer.state == CustomerState::ORDEREDWAITING;
}

// Without a spawner there are no groups, so a free table ranks as a plain walk.
int WaitingGroups() {
  const CustomerSpawner* spawner = CustomerSpawner::Instance.Get();
  return spawner ? spawner->CustomerQueueCount() : 0;
}

template <class T>
T* Find(engine::GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void ActionController::Start() {
  player = Player::Instance;
  levelManager = LevelManager::Instance;
}

void ActionController::Update() {
  // Taps on the user interface (buttons, the pause menu) are the interface's, not the floor's.
  if (!engine::Input::GetMouseButtonDown(0)) return;
  if (engine::PointerOverUi::IsPointerOverUi()) return;
  // On a touch screen the first finger is asked about separately, by its index.
  if (engine::Input::TouchCount() > 0 && engine::PointerOverUi::IsPointerOverUi(0)) return;

  engine::GameObject* selectedObject = nullptr;
  std::vector<engine::Collider2D*> hits = CastRay();
  // The second cast happens only if the pointer was moved; otherwise the empty list stands and
  // ranks as WALK.
  if (hits.empty() && Accessibility::GenerousTaps() && MoveMissedTap()) hits = CastRay();
  action = ActionLogic(hits, selectedObject);
  TraceTap();
  Action(action, selectedObject);
}

// Must run after any generous move, so that the trace holds the spot acted on. Coordinates are
// rounded to hundredths: 3.14159 is written as 3.14.
void ActionController::TraceTap() const {
  if (!GameTrace::IsOpen()) return;
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  const engine::Vector2 at = camera->ScreenToWorldPoint(engine::Input::mousePosition).XY();
  GameTrace::Emit("tap", {{"x", std::round(at.x * 100) / 100},
                          {"y", std::round(at.y * 100) / 100},
                          {"action", action}});
}

bool ActionController::MoveMissedTap() {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return false;
  const auto landing =
      GenerousTap::Redirect(engine::Input::mousePosition.XY(), *camera, Accessibility::kGenerousTapPixels,
                            [this](engine::Vector2 worldPoint) { return Tappable(worldPoint); });
  if (!landing) return false;
  // The tap now stands where it was meant, for the hit test and for the waiter's walk alike.
  engine::Input::mousePosition = {landing->x, landing->y, 0};
  return true;
}

// Uses the same ranking as a real tap, so both agree on what a target is. Passing false keeps
// customers near the tap from answering while points are merely being tried.
bool ActionController::Tappable(engine::Vector2 worldPoint) {
  engine::GameObject* ignored = nullptr;
  const ActionCode code = Rank(engine::Physics2D::OverlapPointAll(worldPoint), ignored, false);
  return code != ActionCode::NO_ACTION && code != ActionCode::WALK;
}

std::vector<engine::Collider2D*> ActionController::CastRay() const {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return {};
  return engine::Physics2D::OverlapPointAll(camera->ScreenToWorldPoint(engine::Input::mousePosition).XY());
}

// Stores the code in `action` as well as returning it; TraceTap reads the stored one.
float ActionController::ActionLogic(const std::vector<engine::Collider2D*>& hits,
                                    engine::GameObject*& selectedObject) {
  action = CodeValue(Rank(hits, selectedObject, true));
  return action;
}

// The order of hits matters when a customer is not waiting for the waiter. A free table (12)
// followed by an eating customer ends at 0, while the same customer followed by the table ends at
// 12. A reset leaves selectedObject as it was, which does no harm: the dispatch uses no selection
// for NO_ACTION or WALK, and a higher code brings its own.
ActionCode ActionController::Rank(const std::vector<engine::Collider2D*>& hits,
                                  engine::GameObject*& selectedObject, bool answer) {
  selectedObject = nullptr;
  if (hits.empty()) return ActionCode::WALK;  // bare floor: walk there

  ActionCode best = ActionCode::NO_ACTION;
  // A higher code replaces the one so far; equal codes never do, so the first hit keeps it.
  auto offer = [&](ActionCode code, engine::GameObject* selection) {
    if (best >= code) return;
    best = code;
    if (selection) selectedObject = selection;
  };
  // Every tapped customer answers the tap; one that is not waiting for the waiter resets the
  // code for the hits ranked so far.
  auto tapCustomer = [&](Customer& customer) {
    if (answer) customer.CustomerFeeback();
    if (WaitsForWaiter(customer)) {
      offer(ActionCode::CUSTOMER, customer.gameObject);
    } else {
      best = ActionCode::NO_ACTION;
    }
  };

  for (const engine::Collider2D* hit : hits) {
    engine::GameObject* object = hit->gameObject;
    if (object->GetComponent<TrashCan>()) {
      offer(ActionCode::TRASH, object);
    } else if (object->GetComponent<Player>()) {
      offer(ActionCode::WALK, nullptr);
    } else if (object->GetComponent<FoodItem>()) {
      offer(ActionCode::FOOD, object);
    } else if (object->GetComponent<Money>()) {
      offer(ActionCode::MONEY, object);
    } else if (Table* table = object->GetComponent<Table>()) {
      const Player* waiter = player.Get();
      // The order of these tests sets what a table tap means. Money comes first, even if the
      // waiter carries a dish; then serving, which needs customers and at least one held dish. A
      // filled table with neither is walked to, as is a free one when nobody queues. Only a free
      // table with a group waiting is offered for seating.
      if (table->filled && table->PaymentsListCount() > 0) {
        offer(ActionCode::SERVE_TABLE, object);
      } else if (table->filled && table->HasCustomers() && waiter && waiter->currentHold >= 1) {
        offer(ActionCode::SERVE_TABLE, object);
      } else if (WaitingGroups() <= 0 || table->filled) {
        offer(ActionCode::WALK, nullptr);
      } else {
        offer(ActionCode::SEAT, object);
      }
    } else if (Customer* customer = object->GetComponent<Customer>()) {
      tapCustomer(*customer);
    } else if (const ThoughtBubble* bubble = object->GetComponent<ThoughtBubble>()) {
      // A bubble whose customer has gone is no more than scenery.
      if (Customer* owner = Find<Customer>(bubble->parentCustomer.Get())) tapCustomer(*owner);
    }
  }
  return best;
}

// Selections are cleared whatever the code, so even a tap that ends in no action cancels the
// previous target. The float must match a known code: 2.25 gives 9 quarters and serves a table,
// while 2.3 gives 9.2 and does nothing more.
void ActionController::Action(float code, engine::GameObject* selectedObject) {
  if (LevelManager* day = levelManager.Get()) {
    day->DeselectAllTables();
    day->DeselectAllCustomers();
    day->DeselectAllFoodItems();
  }
  if (TrashCan* bin = trashCan.Get()) bin->Deselect();

  Player* waiter = player.Get();
  auto walkToPointer = [waiter] {
    if (waiter) waiter->Move();
  };
  // To a table he serves, the waiter goes to its spot in front, where he hides nothing on it.
  auto walkTo = [waiter](const Table* table) {
    // Covers a missing waiter or table, so callers can pass a reference that has gone.
    if (waiter && table) waiter->Move(table->WaiterSpot());
  };

  const ActionCode what = CodeOf(code);
  if (what == ActionCode::TRASH) {
    if (TrashCan* bin = Find<TrashCan>(selectedObject)) {
      walkToPointer();
      bin->Select();
      bin->FeedbackAnim();
    }
  } else if (what == ActionCode::WALK) {
    walkToPointer();
    const engine::Camera* camera = engine::Camera::Main();
    if (WalkMark* mark = walkMark.Get(); mark && camera)
      mark->ShowAt(camera->ScreenToWorldPoint(engine::Input::mousePosition).XY());
  } else if (what == ActionCode::SERVE_TABLE) {
    if (Table* table = Find<Table>(selectedObject)) {
      table->selected = true;
      table->FeedbackAnim();
      walkTo(table);
    }
  } else if (what == ActionCode::MONEY) {
    if (Money* money = Find<Money>(selectedObject)) {
      money->FeedbackAnim();
      money->SelectTable();
      walkTo(money->table.Get());
    }
  } else if (what == ActionCode::FOOD) {
    if (FoodItem* dish = Find<FoodItem>(selectedObject)) {
      dish->selected = true;
      dish->FeedbackAnim();
      walkToPointer();
    }
  } else if (what == ActionCode::SEAT) {
    CustomerSpawner* spawner = CustomerSpawner::Instance.Get();
    Table* table = Find<Table>(selectedObject);
    // The queue is checked again here because Action can be called with any code, and a table
    // marked filled with no group to take it would stop being offered for seating.
    if (table && spawner && spawner->CustomerQueueCount() > 0) {
      table->FeedbackAnim();
      table->filled = true;
      spawner->DequeueCustomerGroup(table);
    }
  } else if (what == ActionCode::CUSTOMER) {
    const Customer* customer = Find<Customer>(selectedObject);
    // The table is marked, not the customer, and the waiter goes to the table's spot. A customer
    // without a table, such as one still in the line, leaves the waiter where he is.
    if (Table* table = customer ? customer->table.Get() : nullptr) {
      table->selected = true;
      walkTo(table);
    }
  }
}

}  // namespace cafe
