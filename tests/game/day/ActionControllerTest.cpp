// The tap dispatcher: the ranking of what lies under a tap (a table of cases: each kind of
// object, the table's states, the line, the waiter's hands, the order of the hits, the reset by
// a customer that is not waiting for the waiter, the first of equal codes keeping the
// selection), the tap feedback of every customer hit, each code's action after every selection is
// cleared, and the tap guard on real frames (taps over the user interface never reach the floor).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HitTest.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerGroup.h"
#include "game/customers/ThoughtBubble.h"
#include "game/day/ActionController.h"
#include "game/navigation/Unit.h"
#include "game/presentation/LerpScale.h"
#include "game/service/FoodItem.h"
#include "game/service/Money.h"
#include "game/service/TrashCan.h"
#include "tests/game/day/DayFixture.h"

namespace cafe {
namespace {

using engine::GameObject;
using engine::Vector3;

// Sets up one café floor in which each kind of thing a tap can hit stands ready in a fixed state.
// Most tests call ActionLogic (what was hit, which code wins) or Action (carry the code out)
// directly. The last two inject real taps and step frames, so the whole chain runs.
struct ActionControllerTest : testing::DayFixture {
  LevelManager* day = nullptr;
  CustomerSpawner* spawner = nullptr;
  Player* waiter = nullptr;
  ActionController* taps = nullptr;

  // what may lie under a tap
  GameObject* plain = nullptr;  // a collider with none of the seven components
  TrashCan* bin = nullptr;
  FoodItem* dish = nullptr;
  FoodItem* otherDish = nullptr;
  Table* freeTable = nullptr;
  Table* otherFreeTable = nullptr;
  // Has a payment but no customers in its list, so any code it earns with empty hands comes from
  // the payment alone.
  Table* tableWithMoney = nullptr;  // filled, a payment on it
  Table* tableReading = nullptr;    // filled, its customer reading the menu
  Table* tableLeft = nullptr;       // filled, nobody and nothing left on it
  Table* tableWaving = nullptr;     // filled, its customer waving to order
  Money* money = nullptr;           // on tableWithMoney
  Customer* waving = nullptr;       // at tableReading's neighbour, waving to order
  Customer* waiting = nullptr;      // waiting for its dish
  Customer* reading = nullptr;      // at tableReading
  ThoughtBubble* wavingBubble = nullptr;
  ThoughtBubble* orphanBubble = nullptr;  // its customer has gone

  // The order matters. The tables come before the level manager, whose tableList takes them, and
  // the level manager comes before the dishes and customers, because MakeDish and MakeCustomer
  // register with `day`. Everything exists before the single step at the end.
  void SetUp() override {
    DayFixture::SetUp();
    spawner = MakeSpawner();
    MakeScoreManager();
    waiter = MakeWaiter();
    freeTable = MakeTable({30, 30, 0});
    otherFreeTable = MakeTable({30, 60, 0});
    tableWithMoney = MakeTable({60, 30, 0});
    tableReading = MakeTable({90, 30, 0});
    tableLeft = MakeTable({120, 30, 0});
    tableWaving = MakeTable({150, 30, 0});
    for (Table* table : {tableWithMoney, tableReading, tableLeft, tableWaving}) table->filled = true;
    for (Table* table : {freeTable, otherFreeTable, tableWithMoney, tableReading, tableLeft, tableWaving}) {
      // Hits() and the injected taps both reach an object through its collider, so tables and
      // waiter need one of their own here; the other objects get theirs from Collidable.
      table->gameObject->AddComponent<engine::BoxCollider2D>()->size = {6, 6};
    }
    waiter->gameObject->AddComponent<engine::BoxCollider2D>()->size = {4, 4};
    day = MakeLevelManager([&](LevelManager& d) {
      d.timeOpen = 100;
      d.tableList = {freeTable, otherFreeTable, tableWithMoney, tableReading, tableLeft, tableWaving};
    });

    plain = Collidable("Wall", {10, 90, 0});
    bin = Collidable("Bin", {170, 10, 0})->AddComponent<TrashCan>();
    dish = MakeDish("Dish", {100, 80, 0});
    otherDish = MakeDish("Other dish", {110, 80, 0});
    money = Collidable("Money", {60, 32, 0})->AddComponent<Money>();
    money->enabled = false;
    // The link goes both ways, and each way has its own use. The money's table tells Action(2.5)
    // where to walk, while the table's payments list lets the filled table rank as 2.25 even with
    // empty hands.
    money->table = tableWithMoney;
    tableWithMoney->payments.emplace_back(money);
    // All three customers name tableReading as their table, but the lists further down differ:
    // tableReading lists only the reader and tableWaving lists this one. Tapping the waving
    // customer therefore leads to tableReading, while tapping tableWaving is judged by the
    // customer in its list.
    waving = MakeCustomer("Waving", CustomerState::WAVING, tableReading, {80, 35, 0});
    waiting = MakeCustomer("Waiting", CustomerState::ORDEREDWAITING, tableReading, {100, 35, 0});
    reading = MakeCustomer("Reading", CustomerState::WAVINGREADING, tableReading, {90, 35, 0});
    tableReading->customers = {engine::Ref<Customer>(reading)};
    tableWaving->customers = {engine::Ref<Customer>(waving)};
    wavingBubble = Collidable("Bubble", {80, 45, 0}, waving->transform)->AddComponent<ThoughtBubble>();
    // The bubble refers to its customer's game object, so a tap on the bubble must select that
    // object and not the bubble itself.
    wavingBubble->parentCustomer = waving->gameObject;
    orphanBubble = Collidable("Orphan bubble", {20, 45, 0})->AddComponent<ThoughtBubble>();
    orphanBubble->parentCustomer = {};

    engine::GameObject* controller = world->CreateGameObject("ActionController");
    taps = controller->AddComponent<ActionController>();
    // The bin is the only tappable object handed to the controller directly; tables, dishes and
    // customers are registered with the day instead.
    taps->trashCan = bin;
    driver->Step();  // everybody's first frame
    waiter->unit->SetPosition({96, 34, 0});
  }

  // The collider is what makes the object usable in Hits(). Components are added by the caller, so
  // a bare result, such as `plain`, is scenery.
  GameObject* Collidable(const std::string& name, Vector3 at, engine::Transform* parent = nullptr) {
    GameObject* object = world->CreateGameObject(name, parent);
    object->transform.SetPosition(at);
    object->AddComponent<engine::BoxCollider2D>()->size = {4, 4};
    return object;
  }
  FoodItem* MakeDish(const std::string& name, Vector3 at) {
    auto* food = Collidable(name, at)->AddComponent<FoodItem>();
    food->enabled = false;  // no pick-up: these tests look at the selection
    food->lerping = food->gameObject->AddComponent<LerpScale>();
    day->AddFoodItem(food);
    return food;
  }
  // Sets the customer's own table link only. The table's customers list is left alone, so a test
  // that needs the table to know its customer must fill that list itself.
  Customer* MakeCustomer(const std::string& name, CustomerState state, Table* table, Vector3 at) {
    auto* customer = Collidable(name, at)->AddComponent<Customer>();
    customer->enabled = false;  // held in its state
    customer->state = state;
    customer->table = table;
    customer->lerping = customer->gameObject->AddComponent<LerpScale>();
    day->AddCustomer(customer);
    return customer;
  }
  // Leaves exactly one group or none, however often it is called, because the queue is emptied
  // first. The group has no members: these tests only ask whether somebody is in line. Dequeued
  // groups leave the queue but are not destroyed here.
  void LineWaiting(bool waiting) {
    while (spawner->customerGroupQueue.Count() > 0) spawner->customerGroupQueue.Dequeue();
    if (!waiting) return;
    spawner->customerGroupQueue.Enqueue(
        world->CreateGameObject("CustomerGroup")->AddComponent<CustomerGroup>());
  }
  // Keeps the order given, which the ranking depends on: a reader before a dish and a reader after
  // it give different codes.
  static std::vector<engine::Collider2D*> Hits(const std::vector<GameObject*>& objects) {
    std::vector<engine::Collider2D*> hits;
    for (GameObject* object : objects) hits.push_back(object->GetComponent<engine::Collider2D>());
    return hits;
  }
  // The pointer over a world point.
  void PointAt(Vector3 world) {
    // Only moves the pointer and injects no tap, which is enough for Action because it takes the
    // walk's target from the pointer.
    engine::Input::mousePosition = engine::Camera::Main()->WorldToScreenPoint(world);
    engine::Input::mousePosition.z = 0;
  }
  // Where the waiter was last sent: the tapped point, or the end of his walk to a point of the
  // floor; a fresh request is far from all the test's points.
  Vector3 WalkedTo() const {
    const Unit& unit = *waiter->unit;
    // (-500, -500) is the mark ForgetWalk leaves. While the mark stands, the end of the path
    // counts if there is one; with no path either, the mark itself is returned and means he was
    // sent nowhere.
    if (!(unit.previousPointerRequest == Vector3{-500, -500, 0}) || unit.path.lookPoints.empty())
      return unit.previousPointerRequest;
    return unit.path.lookPoints.back();
  }
  // Both parts must be reset. With the request back at the mark, a leftover path point would make
  // WalkedTo report the previous walk as a new one.
  void ForgetWalk() {
    waiter->unit->previousPointerRequest = {-500, -500, 0};
    waiter->unit->path.lookPoints.clear();
  }
  bool Walked() const { return !(WalkedTo() == Vector3{-500, -500, 0}); }
};

TEST_F(ActionControllerTest, RankingPicksTheHighestCodeAndItsObject) {
  struct Case {
    const char* what;
    bool line;  // a group waits in the line
    int holds;  // dishes in the waiter's hands
    std::vector<GameObject*> hits;
    float code;
    GameObject* selected;
  };
  // Hits are ranked in order, and a later one wins only with a higher code: a second dish at 2.75
  // does not replace the first. A reader sets the code to 0 but keeps the selected object, so dish
  // then reader ends as 0 with the dish selected, while reader then dish ends as 2.75. No hits at
  // all means walk (2), whereas a hit on mere scenery means nothing (0).
  const std::vector<Case> cases{
      {"bare floor walks there", false, 0, {}, 2, nullptr},
      {"a collider of nothing the café knows", false, 0, {plain}, 0, nullptr},
      {"the waiter walks to the tapped point", false, 0, {waiter->gameObject}, 2, nullptr},
      {"the bin", false, 1, {bin->gameObject}, 1, bin->gameObject},
      {"a dish on the counter", false, 0, {dish->gameObject}, 2.75f, dish->gameObject},
      {"a free table with a group waiting seats it",
       true,
       0,
       {freeTable->gameObject},
       3,
       freeTable->gameObject},
      {"a free table and an empty line only walk", false, 0, {freeTable->gameObject}, 2, nullptr},
      {"a filled table with money, even with the line full",
       true,
       0,
       {tableWithMoney->gameObject},
       2.25f,
       tableWithMoney->gameObject},
      {"a filled table of readers, hands empty", true, 0, {tableReading->gameObject}, 2, nullptr},
      {"a filled table of readers, a dish in hand",
       false,
       1,
       {tableReading->gameObject},
       2.25f,
       tableReading->gameObject},
      {"a filled table of waving customers, hands empty, only walks",
       false,
       0,
       {tableWaving->gameObject},
       2,
       nullptr},
      {"a filled table nobody sits at, a dish in hand", true, 1, {tableLeft->gameObject}, 2, nullptr},
      {"money on its table beats the table",
       false,
       0,
       {money->gameObject, tableWithMoney->gameObject},
       2.5f,
       money->gameObject},
      {"money under its table still wins",
       false,
       0,
       {tableWithMoney->gameObject, money->gameObject},
       2.5f,
       money->gameObject},
      {"a waving customer outranks everything",
       true,
       2,
       {dish->gameObject, waving->gameObject, freeTable->gameObject},
       4,
       waving->gameObject},
      {"a customer waiting for its dish", false, 1, {waiting->gameObject}, 4, waiting->gameObject},
      {"the bubble counts as its customer", false, 0, {wavingBubble->gameObject}, 4, waving->gameObject},
      {"a bubble whose customer has gone is scenery", false, 0, {orphanBubble->gameObject}, 0, nullptr},
      {"a reader after a dish resets the code",
       false,
       0,
       {dish->gameObject, reading->gameObject},
       0,
       dish->gameObject},
      {"a reader before a dish: the dish wins",
       false,
       0,
       {reading->gameObject, dish->gameObject},
       2.75f,
       dish->gameObject},
      {"a reader after a waving customer resets it too",
       false,
       0,
       {waving->gameObject, reading->gameObject},
       0,
       waving->gameObject},
      {"the first of two dishes keeps the selection",
       false,
       0,
       {dish->gameObject, otherDish->gameObject},
       2.75f,
       dish->gameObject},
      {"the first of two free tables keeps it",
       true,
       0,
       {otherFreeTable->gameObject, freeTable->gameObject},
       3,
       otherFreeTable->gameObject},
      {"the bin under a dish", false, 0, {bin->gameObject, dish->gameObject}, 2.75f, dish->gameObject},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineWaiting(c.line);
    // Only the count is set; no dish is really carried, so the ranking cases rest on the number
    // alone.
    waiter->currentHold = c.holds;
    for (Customer* customer : {waving, waiting, reading}) customer->lerping->lerpState = LerpStateScale::NONE;
    // Starting from a real object instead of null shows that the ranking itself writes null when
    // nothing is chosen.
    GameObject* selected = plain;  // overwritten by every ranking
    // Exact comparison is fine here, since quarters such as 2.25 and 2.75 have exact float values.
    EXPECT_EQ(taps->ActionLogic(Hits(c.hits), selected), c.code);
    EXPECT_EQ(taps->action, c.code);
    EXPECT_EQ(selected, c.selected);
  }
}

TEST_F(ActionControllerTest, EveryCustomerUnderTheTapAnswersItWhateverWins) {
  GameObject* selected = nullptr;
  // The reader resets the dish's code and the waiting customer then takes the tap, yet all three
  // customers must react, the waving one through its bubble. No frame runs before the checks, so
  // the growth cannot have moved on.
  taps->ActionLogic(
      Hits({dish->gameObject, reading->gameObject, waiting->gameObject, wavingBubble->gameObject}), selected);
  for (Customer* customer : {reading, waiting, waving}) {
    SCOPED_TRACE(customer->gameObject->name);
    EXPECT_EQ(customer->lerping->lerpState, LerpStateScale::GROW);
  }
  EXPECT_EQ(dish->lerping->lerpState, LerpStateScale::NONE);  // the ranking itself plays nothing else
}

TEST_F(ActionControllerTest, EveryActionFirstClearsEverySelection) {
  for (const float code : {0.f, 1.f, 2.f, 2.25f, 2.5f, 2.75f, 3.f, 4.f}) {
    SCOPED_TRACE(code);
    // The flags are set again for each code, because the previous round cleared them and the
    // checks would otherwise pass without any clearing.
    for (Table* table : {freeTable, tableWithMoney, tableReading}) table->selected = true;
    for (Customer* customer : {waving, waiting, reading}) customer->selected = true;
    for (FoodItem* food : {dish, otherDish}) food->selected = true;
    bin->selected = true;
    taps->Action(code, nullptr);  // no object: only the clearing happens
    for (Table* table : {freeTable, tableWithMoney, tableReading}) EXPECT_FALSE(table->selected);
    for (Customer* customer : {waving, waiting, reading}) EXPECT_FALSE(customer->selected);
    for (FoodItem* food : {dish, otherDish}) EXPECT_FALSE(food->selected);
    EXPECT_FALSE(bin->selected);
  }
}

TEST_F(ActionControllerTest, EachCodeCarriesOutItsAction) {
  // Away from the bin at (170, 10) and the dish at (100, 80), so a walk to the tapped point cannot
  // be mistaken for a walk to the object.
  const Vector3 tapped{140, 70, 0};
  PointAt(tapped);
  struct Case {
    const char* what;
    float code;
    GameObject* selected;
    Vector3 walk;  // where the waiter is sent; (-500, -500) for nowhere
    std::function<void()> check;
  };
  const Vector3 nowhere{-500, -500, 0};
  // Money and customers are only a way to a table: the money leads to tableWithMoney and the
  // waving customer to tableReading, and that table gets the selection. The expected spots are
  // worked out here, before any action runs.
  const std::vector<Case> cases{
      {"walk", 2, nullptr, tapped, [] {}},
      {"nothing", 0, nullptr, nowhere, [] {}},
      {"the bin: walk to the tap, select it", 1, bin->gameObject, tapped,
       [&] { EXPECT_TRUE(bin->selected); }},
      {"a table: select it and walk to its spot", 2.25f, tableWithMoney->gameObject,
       tableWithMoney->WaiterSpot(), [&] { EXPECT_TRUE(tableWithMoney->selected); }},
      {"money: select its table and walk to the table's spot", 2.5f, money->gameObject,
       tableWithMoney->WaiterSpot(), [&] { EXPECT_TRUE(tableWithMoney->selected); }},
      {"a dish: select it, walk to the tap", 2.75f, dish->gameObject, tapped,
       [&] {
         EXPECT_TRUE(dish->selected);
         // Unlike the ranking, which leaves a dish's scale alone, carrying out the action does
         // make the dish grow.
         EXPECT_EQ(dish->lerping->lerpState, LerpStateScale::GROW);
       }},
      {"a customer: its table selected, walk to the table's spot", 4, waving->gameObject,
       tableReading->WaiterSpot(), [&] { EXPECT_TRUE(tableReading->selected); }},
      {"a code with the wrong kind of object does nothing", 2.25f, dish->gameObject, nowhere,
       [&] { EXPECT_FALSE(dish->selected); }},
      {"a customer without a table does nothing", 4, plain, nowhere, [] {}},
      {"a table's code a hair off 2.25 still serves it", 2 + 0.1f + 0.1f + 0.05f, tableWithMoney->gameObject,
       tableWithMoney->WaiterSpot(), [&] { EXPECT_TRUE(tableWithMoney->selected); }},
      {"a code between two codes does nothing", 2.4f, money->gameObject, nowhere,
       [&] { EXPECT_FALSE(tableWithMoney->selected); }},
  };
  // The cases share their objects and run in order, so selections carry over. The 2.4 case follows
  // one that selected tableWithMoney, and its check therefore also shows that a float that is no
  // code still clears the old selection.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetWalk();
    taps->Action(c.code, c.selected);
    EXPECT_EQ(WalkedTo(), c.walk);
    c.check();
  }
}

TEST_F(ActionControllerTest, SeatingFillsTheTableAndSeatsTheFrontGroupWithoutWalking) {
  LineWaiting(true);
  // Walked() compares with the mark set here; without it, whatever request the waiter already had
  // would count as a walk.
  ForgetWalk();
  taps->Action(ActionController::SEAT, freeTable->gameObject);
  EXPECT_TRUE(freeTable->filled);
  EXPECT_EQ(spawner->CustomerQueueCount(), 0);
  EXPECT_FALSE(Walked());

  // With nobody left in the line nothing is seated and the table stays free.
  taps->Action(ActionController::SEAT, otherFreeTable->gameObject);
  // The first seating took the only group, so this table shows that SEAT checks the line before it
  // fills anything.
  EXPECT_FALSE(otherFreeTable->filled);
}

// The tap guard and the hit test on real frames.
TEST_F(ActionControllerTest, TapOnAFreeTableSeatsTheFirstGroup) {
  LineWaiting(true);
  // A tap is given in screen coordinates, so the table's world position has to go through the
  // camera first.
  engine::Input::InjectTap(engine::Camera::Main()->WorldToScreenPoint(freeTable->transform->Position()).XY());
  driver->Step();
  // The controller keeps the last ranked code after the frame, which lets the test tell seating
  // from any other outcome.
  EXPECT_EQ(taps->action, ActionController::SEAT);
  EXPECT_TRUE(freeTable->filled);
  EXPECT_EQ(spawner->CustomerQueueCount(), 0);
}

TEST_F(ActionControllerTest, TapsOverTheInterfaceNeverReachTheFloor) {
  // A group must be waiting, or a tap on the free table would only mean a walk and the table would
  // stay empty even if the guard let the tap through.
  LineWaiting(true);
  const engine::Vector2 atTable =
      engine::Camera::Main()->WorldToScreenPoint(freeTable->transform->Position()).XY();
  // The answer is shared by the whole program, not held by this fixture, so it has to be taken
  // back below. The checks in between are EXPECTs, which do not end the test, so that line is
  // reached even when one fails.
  engine::PointerOverUi::SetAnswer([](int) { return true; });
  engine::Input::InjectTap(atTable);
  driver->Step(2);
  EXPECT_FALSE(freeTable->filled);
  EXPECT_EQ(spawner->CustomerQueueCount(), 1);
  engine::PointerOverUi::SetAnswer({});

  // No tap, no action: holding the button down or moving the pointer does nothing.
  engine::Input::mousePosition = {atTable.x, atTable.y, 0};
  // The interface no longer covers the pointer and the group still waits, so the missing tap is
  // all that keeps the table free.
  driver->Step(3);
  EXPECT_FALSE(freeTable->filled);
}

}  // namespace
}  // namespace cafe
