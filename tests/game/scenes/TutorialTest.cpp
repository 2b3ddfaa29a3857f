// The first day's tutorial on the real café scene, played by taps at what the arrow points at:
// seating, ordering, picking up, serving and collecting, the end that lets the day's customers
// in, the starter customer walking out unserved, the customer it follows, and the days without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/HitTest.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/day/LevelManager.h"
#include "game/service/ScoreManager.h"
#include "game/day/Arrow.h"
#include "game/presentation/LerpPos.h"
#include "game/service/FoodItem.h"
#include "game/service/Table.h"
#include "tests/game/scenes/CafeSceneFixture.h"

namespace cafe::testing {
namespace {

struct TutorialTest : CafeSceneFixture {
  static Arrow* TheArrow() { return engine::World::Current().FindObjectOfType<Arrow>(true); }

  static engine::SpriteRenderer* Picture(const Arrow& arrow) {
    return arrow.transform->GetChild(0)->gameObject->GetComponent<engine::SpriteRenderer>();
  }

  // Where a finger lands on an object: the centre of its collider (or of its parent's, for a rig).
  static engine::Vector2 CentreOf(const engine::GameObject& object) {
    const auto* collider = object.GetComponentInParent<engine::Collider2D>();
    if (!collider) return object.transform.Position().XY();
    return engine::FlatPlacement(*collider->transform).Apply(collider->offset);
  }

  // The arrow is shown, straight above `target` at `height`, and drawn over it.
  static void ExpectOver(const Arrow& arrow, const engine::GameObject& target, float height) {
    EXPECT_TRUE(arrow.Shown());
    const engine::Vector3 at = target.transform.Position();
    EXPECT_NEAR(arrow.transform->Position().x, at.x, 0.01) << "over " << target.name;
    EXPECT_NEAR(arrow.transform->Position().y, at.y + height, 0.01) << "over " << target.name;
    if (const auto* sprite = target.GetComponent<engine::SpriteRenderer>()) {
      EXPECT_GT(Picture(arrow)->sortingOrder, sprite->sortingOrder) << "drawn under " << target.name;
    }
  }

  static int OrderOf(const engine::GameObject& object) {
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    return sprite ? sprite->sortingOrder : -100000;
  }
  // What the player must tap is drawn over what it lies on and over the waiter standing at it.
  static void ExpectInFront(const engine::GameObject& pickup, const engine::GameObject& under) {
    const engine::GameObject* waiter = LevelManager::Instance->player.Get();
    ASSERT_NE(waiter, nullptr);
    EXPECT_GT(OrderOf(pickup), OrderOf(under)) << pickup.name << " hidden by " << under.name;
    EXPECT_GT(OrderOf(pickup), OrderOf(*waiter)) << pickup.name << " hidden by the waiter";
  }

  // The day's table straight under the arrow, if the arrow points at one.
  static Table* TableUnder(const Arrow& arrow) {
    for (const engine::Ref<Table>& entry : LevelManager::Instance->tableList) {
      Table* table = entry.Get();
      const engine::Vector3 at = table->transform->Position();
      if (std::abs(arrow.transform->Position().x - at.x) < 0.01f &&
          std::abs(arrow.transform->Position().y - (at.y + Arrow::kOffset)) < 0.01f)
        return table;
    }
    return nullptr;
  }

  static bool StarterWaiting() {
    const CustomerSpawner* spawner = CustomerSpawner::Instance.Get();
    return spawner && spawner->CustomerQueueCount() > 0;
  }

  // The steps the trace shows the tutorial entering, in order.
  static std::vector<int> StepsTraced() {
    std::vector<int> steps;
    for (const auto& e : Events("tutorial")) steps.push_back(e["step"].get<int>());
    return steps;
  }

  // Seats the waiting starter customer at the table the arrow points at; the customer seated.
  Customer* SeatTheStarter(Arrow& arrow) {
    if (!StepUntil(StarterWaiting, 10)) {
      ADD_FAILURE() << "no starter customer came in";
      return nullptr;
    }
    Step(1);
    Table* table = TableUnder(arrow);
    if (!table) {
      ADD_FAILURE() << "the arrow points at none of the day's tables";
      return nullptr;
    }
    Tap(CentreOf(*table->gameObject));
    if (!table->filled || table->customers.empty()) {
      ADD_FAILURE() << "the tap on the table the arrow points at seated nobody";
      return nullptr;
    }
    return table->customers.front().Get();
  }
};

TEST_F(TutorialTest, TheArrowWalksAFirstTimePlayerThroughServingTheStarterCustomer) {
  OpenCafe(0, 1);
  engine::Ref<Arrow> arrow = TheArrow();
  ASSERT_TRUE(arrow) << "no arrow on the first day";
  ASSERT_TRUE(LevelManager::Instance->playStarterCustomer);

  // Step 0: over a free table of the day (never the bin, which shares the tables' tag).
  ASSERT_TRUE(StepUntil(StarterWaiting, 10));
  Step(1);
  EXPECT_EQ(arrow->GetCurrPos(), 0);
  Table* table = TableUnder(*arrow);
  ASSERT_NE(table, nullptr) << "the arrow points at none of the day's tables";
  ExpectOver(*arrow, *table->gameObject, Arrow::kOffset);
  // It bobs without pause on its picture, while the arrow itself stays over the table.
  float low = 1e9f, high = -1e9f;
  for (int frame = 0; frame < 90; ++frame) {
    Step(1);
    const float y = arrow->transform->GetChild(0)->localPosition.y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  ASSERT_TRUE(arrow->lerping);
  EXPECT_NEAR(low, arrow->lerping->startPos.y, 0.2);
  EXPECT_NEAR(high - low, arrow->lerping->changeByY, 0.2);
  EXPECT_GT(high - low, 1) << "no bob to see";
  ExpectOver(*arrow, *table->gameObject, Arrow::kOffset);

  // The tap seats the starter, who still stands in the line by the door; the arrow follows it.
  Tap(CentreOf(*table->gameObject));
  ASSERT_EQ(Events("seat").size(), 1u);
  ASSERT_FALSE(table->customers.empty());
  engine::Ref<Customer> starter = table->customers.front();
  Step(1);
  EXPECT_EQ(arrow->GetCurrPos(), 1);
  EXPECT_EQ(arrow->customer.Get(), starter.Get());
  EXPECT_EQ(arrow->foodItemID, starter->orderID);
  EXPECT_FALSE(arrow->Shown()) << "shown before the customer is ready to order";

  // Step 1: over the ready thought bubble; a tap on it takes the order.
  ASSERT_TRUE(StepUntil([&] { return arrow->Shown(); }, 20));
  engine::GameObject* bubble = starter->thoughtBubble.Get();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->tag, "Ready Thought Bubble");
  ExpectOver(*arrow, *bubble, Arrow::kOffset);
  Tap(CentreOf(*bubble));
  ASSERT_TRUE(StepUntil([&] { return arrow->GetCurrPos() == 2; }, 15)) << "the order was never taken";
  EXPECT_EQ(Events("order").size(), 1u);

  // Step 2: hidden until the dish is cooked, then over it on the counter.
  Step(1);
  EXPECT_FALSE(arrow->Shown()) << "shown before the dish is cooked";
  ASSERT_TRUE(StepUntil([&] { return arrow->Shown(); }, 20));
  engine::GameObject* dish = arrow->objectToPointTo.Get();
  ASSERT_NE(dish, nullptr);
  ASSERT_NE(dish->GetComponent<FoodItem>(), nullptr);
  EXPECT_EQ(dish->GetComponent<FoodItem>()->id, starter->orderID);
  EXPECT_TRUE(Happened("cooked"));
  // It flies onto the counter; the arrow stays over it once it has landed.
  engine::Vector3 was{-1000, -1000, 0};
  ASSERT_TRUE(StepUntil(
      [&] {
        const engine::Vector3 now = dish->transform.Position();
        const bool landed = now == was;
        was = now;
        return landed;
      },
      5));
  Step(1);
  ExpectOver(*arrow, *dish, Arrow::kOffset);
  ExpectInFront(*dish, *engine::World::Current().Find("Counter"));
  Tap(CentreOf(*dish));
  ASSERT_TRUE(StepUntil([&] { return arrow->GetCurrPos() == 3; }, 15)) << "the dish was never picked up";
  EXPECT_TRUE(Happened("pickup"));

  // Step 3: higher over the customer, clear of its bubble; a tap serves it.
  Step(1);
  ExpectOver(*arrow, *starter->standardRig, Arrow::kCustomerOffset);
  Tap(CentreOf(*starter->gameObject));
  ASSERT_TRUE(StepUntil([&] { return arrow->GetCurrPos() == 4; }, 15)) << "the customer was never served";
  EXPECT_EQ(starter->state, CustomerState::EATING);

  // Step 4: over the money it leaves; the tutorial lasts until the money reaches the score.
  engine::GameObject* money = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        money = engine::World::Current().FindWithTag("Money");
        return money && arrow->Shown();
      },
      20));
  ExpectOver(*arrow, *money, Arrow::kOffset);
  ExpectInFront(*money, *table->gameObject);
  EXPECT_TRUE(LevelManager::Instance->playStarterCustomer);
  EXPECT_EQ(Events("group").size(), 1u) << "the day's customers came in during the tutorial";
  Tap(CentreOf(*money));
  ASSERT_TRUE(StepUntil([&] { return !arrow; }, 10)) << "the arrow stayed after the money was collected";
  EXPECT_GT(ScoreManager::Instance->score, 0);
  EXPECT_FALSE(LevelManager::Instance->playStarterCustomer);
  EXPECT_EQ(Events("tutorial_done").size(), 1u);
  EXPECT_EQ(StepsTraced(), (std::vector<int>{1, 2, 3, 4}));

  // With the starter phase over, the day's normal spawning begins.
  ASSERT_TRUE(StepUntil([] { return Events("group").size() >= 2; }, 30)) << "nobody else came in";
}

TEST_F(TutorialTest, AStarterWhoWalksOutUnservedSendsTheArrowBackToTheTables) {
  OpenCafe(0, 1);
  engine::Ref<Arrow> arrow = TheArrow();
  ASSERT_TRUE(arrow);
  engine::Ref<Customer> first = SeatTheStarter(*arrow);
  ASSERT_TRUE(first);
  Step(1);
  ASSERT_EQ(arrow->GetCurrPos(), 1);

  // Nobody takes the order: the cat runs out of patience, waits angrily, and walks out.
  ASSERT_TRUE(StepUntil([&] { return first && first->state == CustomerState::LEAVING; }, 60));
  Step(1);
  EXPECT_EQ(arrow->GetCurrPos(), 0);
  EXPECT_FALSE(arrow->customer) << "still following the customer walking out";
  Table* table = TableUnder(*arrow);
  ASSERT_NE(table, nullptr) << "not back over a table";
  ExpectOver(*arrow, *table->gameObject, Arrow::kOffset);
  EXPECT_TRUE(LevelManager::Instance->playStarterCustomer);

  // Once it has gone, a new starter customer comes in, and the tutorial starts over with it.
  ASSERT_TRUE(StepUntil([] { return Events("group").size() == 2; }, 40)) << "no second starter customer";
  EXPECT_EQ(Events("group").back()["size"], 1);
  engine::Ref<Customer> second = SeatTheStarter(*arrow);
  ASSERT_TRUE(second);
  EXPECT_NE(second.Get(), first.Get());
  Step(1);
  EXPECT_EQ(arrow->GetCurrPos(), 1);
  EXPECT_EQ(arrow->customer.Get(), second.Get());
  EXPECT_EQ(StepsTraced(), (std::vector<int>{1, 0, 1}));
}

TEST_F(TutorialTest, AFollowedCustomerWhoseObjectHasGoneCountsAsLeaving) {
  // At each step before the money, the starter customer is removed outright (not walked out).
  for (int step : {1, 2, 3}) {
    SCOPED_TRACE("step " + std::to_string(step));
    GameTrace::CaptureInMemory();
    OpenCafe(0, 1);
    engine::Ref<Arrow> arrow = TheArrow();
    ASSERT_TRUE(arrow);
    engine::Ref<Customer> starter = SeatTheStarter(*arrow);
    ASSERT_TRUE(starter);
    Step(1);
    arrow->currentPos = step;
    engine::World::Current().Destroy(starter->gameObject);
    Step(2);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->GetCurrPos(), 0);
    Table* table = TableUnder(*arrow);
    ASSERT_NE(table, nullptr) << "not back over a table";
    EXPECT_TRUE(arrow->Shown());
  }
}

TEST_F(TutorialTest, AFilledTableWithNobodyAtItLeavesTheArrowOnTheTables) {
  OpenCafe(0, 1);
  engine::Ref<Arrow> arrow = TheArrow();
  ASSERT_TRUE(arrow);
  ASSERT_TRUE(StepUntil(StarterWaiting, 10));
  Step(1);
  // The table the arrow shows is taken with nobody at it (as while money still lies there).
  Table* taken = TableUnder(*arrow);
  ASSERT_NE(taken, nullptr);
  taken->filled = true;
  Step(3);
  EXPECT_EQ(arrow->GetCurrPos(), 0);
  EXPECT_FALSE(arrow->customer);
  Table* other = TableUnder(*arrow);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, taken) << "still over the table that is taken";

  // Seating the starter elsewhere starts the tutorial with that customer.
  Tap(CentreOf(*other->gameObject));
  ASSERT_FALSE(other->customers.empty());
  Step(1);
  EXPECT_EQ(arrow->GetCurrPos(), 1);
  EXPECT_EQ(arrow->customer.Get(), other->customers.front().Get());
}

TEST_F(TutorialTest, NoArrowOnLaterDays) {
  for (int day : {2, 5}) {
    SCOPED_TRACE("day " + std::to_string(day));
    GameTrace::CaptureInMemory();
    OpenCafe(0, day);
    EXPECT_EQ(TheArrow(), nullptr);
    EXPECT_FALSE(LevelManager::Instance->playStarterCustomer);
    StepSeconds(2);
    EXPECT_FALSE(Happened("tutorial"));
  }
}

}  // namespace
}  // namespace cafe::testing
