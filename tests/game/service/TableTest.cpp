// Tables: serving on arrival (strictly within 15 units; orders taken and dishes offered in one
// go; money collected), where money is put, when the table is free again (collection, the
// two-second check, customers and money whose objects were removed), sending everybody away, the
// furniture read from the stored settings (values out of range included) and the tap feedback.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/customers/Customer.h"
#include "game/service/ScoreManager.h"
#include "game/saves/SceneManagement.h"
#include "game/service/Money.h"
#include "game/service/OrderManager.h"
#include "game/service/Table.h"
#include "tests/game/service/ServiceFixture.h"

namespace cafe {
namespace {

constexpr engine::Vector3 kTable{60, 40, 0};

struct TableTest : testing::ServiceFixture {
  Player* waiter = nullptr;
  OrderManager* kitchen = nullptr;
  ScoreManager* score = nullptr;

  // The waiter, a kitchen of three dishes and a score keeper whose coins land at once.
  void SetUp() override {
    ServiceFixture::SetUp();
    waiter = MakeWaiter();
    engine::World::BuildScope scope(*world);
    kitchen = world->CreateGameObject("Kitchen")->AddComponent<OrderManager>();
    kitchen->orderPositions.emplace_back(world->CreateGameObject("Slot"));
    for (int dish = 0; dish < 3; ++dish)
      kitchen->Menu.push_back(DishTemplate("Dish " + std::to_string(dish)));
    score = world->CreateGameObject("ScoreManager")->AddComponent<ScoreManager>();
    score->moneyGlitterObject = {"Coin", [] {
                                   engine::GameObject* coin = engine::CreateGameObject("Coin");
                                   engine::Destroy(coin);
                                   return coin;
                                 }};
  }

  // A table with its five children: two chairs with sprites, the two seats' places and the place
  // of a lone customer's money.
  Table* MakeTable(engine::Vector3 at = kTable) {
    engine::World::BuildScope scope(*world);
    engine::GameObject* object = world->CreateGameObject("Table");
    object->transform.SetPosition(at);
    object->AddComponent<engine::SpriteRenderer>();
    object->AddComponent<LerpScale>();
    auto* table = object->AddComponent<Table>();
    table->moneyTemplate = {"Money", [] {
                              engine::GameObject* pile = engine::CreateGameObject("Money");
                              pile->AddComponent<engine::SpriteRenderer>();
                              pile->AddComponent<Money>()->collectEffect = {
                                  "Amount", [] { return engine::CreateGameObject("Amount"); }};
                              return pile;
                            }};
    const engine::Vector3 places[] = {{-8, 2, 0}, {8, 2, 0}, {-4, 4, 0}, {4, 4, 0}, {0, 4, 0}};
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* child = world->CreateGameObject("Place " + std::to_string(i), &object->transform);
      child->transform.localPosition = places[i];
      if (i < 2) child->AddComponent<engine::SpriteRenderer>();
    }
    for (int set = 0; set < 3; ++set) {
      table->tableList.push_back(testing::TestSprite("table " + std::to_string(set)));
      table->chairList.push_back(testing::TestSprite("chair " + std::to_string(set)));
    }
    return table;
  }
  // A customer with the child layout the customer component expects.
  Customer* MakeCustomer(engine::Vector3 at) {
    engine::World::BuildScope scope(*world);
    engine::GameObject* root = world->CreateGameObject("Customer");
    root->transform.SetPosition(at);
    auto* customer = root->AddComponent<Customer>();
    root->AddComponent<LerpScale>();
    engine::GameObject* rig = world->CreateGameObject("StandardRig", &root->transform);
    rig->AddComponent<engine::SpriteRenderer>();
    rig->AddComponent<engine::Animator>();
    world->CreateGameObject("EatingRig", &root->transform)->AddComponent<engine::Animator>();
    world->CreateGameObject("AngerSymbol", &root->transform);
    world->CreateGameObject("Bubble", &root->transform)->SetActive(false);
    world->CreateGameObject("Shadow", &root->transform);
    world->CreateGameObject("Decoration", &root->transform);
    customer->SetPosition(at);
    return customer;
  }
  // A customer seated at `table` in `state`, after its first frame.
  Customer* Seat(Table* table, int seat, CustomerState state) {
    Customer* customer =
        MakeCustomer(table->transform->Position() + engine::Vector3{seat ? 8.f : -8.f, 3, 0});
    Frames(1);
    customer->AssignTable(table);
    customer->SetSeatIndex(seat);
    customer->SetState(state);
    table->AddCustomer(customer);
    return customer;
  }
  void PutWaiter(engine::Vector3 at) {
    waiter->unit->SetPosition(at);
    waiter->transform->SetPosition(at);
  }
  void Hold(int id) {
    FoodItem* dish = MakeDish({0, 0, 0}, id);
    dish->transform->SetParent(&waiter->HoldDefault->transform, false);
    dish->Selectable = false;
    ++waiter->currentHold;
  }
};

TEST_F(TableTest, ServesEveryoneAtOnceWhenTheWaiterIsStrictlyWithinFifteenUnits) {
  Table* table = MakeTable();
  Frames(2);
  Customer* waving = Seat(table, 0, CustomerState::WAVING);
  Customer* waiting = Seat(table, 1, CustomerState::ORDEREDWAITING);
  Hold(waiting->orderID);
  table->AddPayment(7, 9, 2);
  table->SetFilled(true);

  PutWaiter(kTable + engine::Vector3{9, 0, 12});  // exactly 15 units, the depth counts
  table->Select();
  Frames(3);
  EXPECT_TRUE(table->selected);
  EXPECT_EQ(waving->state, CustomerState::WAVING);
  EXPECT_EQ(table->PaymentsListCount(), 1);

  PutWaiter(kTable + engine::Vector3{9, 0, 11.9f});
  Frames(1);
  EXPECT_FALSE(table->selected);
  // Served in the table's step; each customer's own step of the same frame has moved it on.
  EXPECT_EQ(waving->state, CustomerState::ORDEREDWAITING);
  EXPECT_EQ(kitchen->currentlyCooking, 1);
  EXPECT_TRUE(waving->foodIcon);
  EXPECT_EQ(waiting->state, CustomerState::EATING);
  EXPECT_EQ(waiter->currentHold, 0);
  EXPECT_EQ(table->PaymentsListCount(), 0);
  EXPECT_TRUE(table->filled);  // customers still sit here

  const auto& collect = GameTrace::Captured();
  auto found =
      std::find_if(collect.begin(), collect.end(), [](const auto& e) { return e["event"] == "collect"; });
  ASSERT_NE(found, collect.end());
  EXPECT_EQ((*found)["table"], table->gameObject->Serial());
  EXPECT_EQ((*found)["amount"], 7);
}

TEST_F(TableTest, ADishHandedOverGoesOntoItsSeatsPlace) {
  Table* table = MakeTable();
  Frames(2);
  Customer* customer = Seat(table, 1, CustomerState::ORDEREDWAITING);
  Hold(customer->orderID);
  engine::GameObject* dish = waiter->ReturnItem(false);
  PutWaiter(kTable);
  table->Select();
  Frames(1);
  EXPECT_EQ(dish->transform.Position(), (kTable + engine::Vector3{4, 4, 0}));  // child 3
}

TEST_F(TableTest, MoneyGoesOnTheSeatsPlaceOrTheLoneCustomersPlace) {
  Table* table = MakeTable();
  Frames(1);
  struct Case {
    int placement;
    engine::Vector3 offset;
  };
  for (const Case& c : {Case{0, {-4, 4, 0}}, Case{1, {4, 4, 0}}, Case{2, {0, 4, 0}}}) {
    table->AddPayment(5, 4, c.placement);
    Money* money = table->payments.back().Get();
    EXPECT_EQ(money->transform->Position(), kTable + c.offset) << c.placement;
    EXPECT_EQ(money->amount, 5);
    EXPECT_EQ(money->table.Get(), table);
    EXPECT_EQ(money->moneySFX, "Money Med");
  }
  EXPECT_EQ(table->PaymentsListCount(), 3);
  // A place the table does not have: the money still lies on the table, with one line.
  engine::Log::Clear();
  table->AddPayment(5, 4, 7);
  EXPECT_EQ(table->payments.back()->transform->Position(), kTable);
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
}

TEST_F(TableTest, CollectingFreesTheTableOnlyWhenNobodySitsAtIt) {
  Table* table = MakeTable();
  Frames(2);
  Customer* customer = Seat(table, 0, CustomerState::EATING);
  table->SetFilled(true);
  table->AddPayment(3, 1, 2);
  table->AddPayment(4, 8, 0);
  table->CollectAllPayments();
  EXPECT_EQ(table->PaymentsListCount(), 0);
  EXPECT_TRUE(table->filled);
  Frames(2);
  EXPECT_EQ(score->score, 7);

  table->RemoveCustomer(customer);
  table->AddPayment(2, 1, 2);
  engine::Ref<Money> last = table->payments.back();
  table->CollectPayment(last.Get());
  EXPECT_FALSE(table->filled);
  Frames(2);
  EXPECT_FALSE(last);
  EXPECT_EQ(score->score, 9);
}

TEST_F(TableTest, ATakenButEmptyTableIsFreedByTheTwoSecondCheck) {
  Table* table = MakeTable();
  Frames(1);
  table->SetFilled(true);
  Seconds(2.05);
  EXPECT_FALSE(table->filled);

  // A table with somebody at it, or money on it, stays taken.
  Customer* customer = Seat(table, 0, CustomerState::EATING);
  table->SetFilled(true);
  Seconds(4.1);
  EXPECT_TRUE(table->filled);
  table->RemoveCustomer(customer);
  table->AddPayment(1, 1, 2);
  Seconds(4.1);
  EXPECT_TRUE(table->filled);
}

TEST_F(TableTest, CustomersAndMoneyWhoseObjectsWereRemovedCountAsGone) {
  // A customer removed while still on the list (angered in the half second before its table
  // reached it) must not keep the table taken, or a closed café never ends its day.
  Table* table = MakeTable();
  Frames(2);
  Customer* first = MakeCustomer({10, 80, 0});
  Customer* second = MakeCustomer({20, 80, 0});
  Frames(1);
  table->AddCustomer(first);
  table->AddCustomer(second);
  table->AddPayment(2, 2, 2);
  table->SetFilled(true);
  EXPECT_TRUE(table->HasCustomers());

  world->Destroy(first->gameObject);
  world->Destroy(second->gameObject);
  world->Destroy(table->payments.front()->gameObject);
  Frames(1);
  EXPECT_FALSE(table->HasCustomers());
  EXPECT_EQ(table->PaymentsListCount(), 0);
  Seconds(2.05);
  EXPECT_FALSE(table->filled);
}

TEST_F(TableTest, SendingEverybodyAwayLeavesTheFlagToTheCaller) {
  Table* table = MakeTable();
  Frames(2);
  Customer* one = Seat(table, 0, CustomerState::EATING);
  Customer* two = Seat(table, 1, CustomerState::WAVING);
  table->SetFilled(true);
  table->RemoveAllCustomers();
  EXPECT_EQ(one->state, CustomerState::LEAVING);
  EXPECT_EQ(two->state, CustomerState::LEAVING);
  EXPECT_FALSE(table->HasCustomers());
  EXPECT_TRUE(table->filled);
}

TEST_F(TableTest, FurnitureComesFromSlotZerosSettingsForTheCafe) {
  settings->SetInt("Cafe0", 1);
  settings->SetInt("Cafe2Furniture0", 2);
  settings->SetInt("Cafe2FurnitureCount0", 2);
  settings->SetInt("Cafe2Furniture1", 1);  // the slot being played does not count
  settings->SetInt("CurrentSlotNumber", 1);
  Table* table = MakeTable();
  Frames(1);
  EXPECT_EQ(table->GetComponent<engine::SpriteRenderer>()->sprite->name, "table 2");
  for (int chair : {0, 1}) {
    const auto* renderer =
        table->transform->GetChild(chair)->gameObject->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(renderer->sprite->name, "chair 2");
    EXPECT_EQ(renderer->flipX, chair == 1);
  }
}

// Out of range, or a set never bought (the count of sets bought after the first is too small).
TEST_F(TableTest, StoredFurnitureOrCafeOutOfRangeReadsAsTheFirst) {
  struct Case {
    int cafe, furniture, bought;
    const char* key;
  };
  for (const Case& c : {Case{0, 3, 2, "Cafe1Furniture0"}, Case{2, -1, 2, "Cafe3Furniture0"},
                        Case{3, 2, 2, "Cafe1Furniture0"}, Case{0, 1, 0, "Cafe1Furniture0"},
                        Case{1, 2, 1, "Cafe2Furniture0"}}) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.furniture));
    settings->SetInt("Cafe0", c.cafe);
    settings->SetInt(c.key, c.furniture);
    for (const char* count : {"Cafe1FurnitureCount0", "Cafe2FurnitureCount0", "Cafe3FurnitureCount0"})
      settings->SetInt(count, c.bought);
    engine::Log::Clear();
    Table* table = MakeTable();
    Frames(1);
    EXPECT_EQ(table->GetComponent<engine::SpriteRenderer>()->sprite->name,
              c.cafe == 3 ? "table 2" : "table 0");
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
    settings->DeleteKey(c.key);
  }
}

TEST_F(TableTest, FeedbackSwellsAndClicks) {
  Table* table = MakeTable();
  Frames(1);
  table->FeedbackAnim();
  EXPECT_EQ(table->lerping->lerpState, LerpStateScale::GROW);
  EXPECT_TRUE(SoundPlaying("ButtonClick"));
}

}  // namespace
}  // namespace cafe
