// The first day's tutorial on the real café scene, played by taps at what the arrow points at:
// seating, ordering, picking up, serving and collecting, the end that lets the day's customers
// in, the starter customer walking out unserved, the customer it follows, the arrow kept clear of
// the counter, a first day played again (restarted, retried or replayed for stars), and the days
// without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/HitTest.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/day/LevelManager.h"
#include "game/service/ScoreManager.h"
#include "game/day/Arrow.h"
#include "game/presentation/LerpPos.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/SceneManagement.h"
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

  // The arrow is shown straight above `target`, drawn over it, with the light behind it.
  static void ExpectShownOver(const Arrow& arrow, const engine::GameObject& target) {
    EXPECT_TRUE(arrow.Shown());
    EXPECT_NEAR(arrow.transform->Position().x, target.transform.Position().x, 0.01) << "over " << target.name;
    if (const auto* sprite = target.GetComponent<engine::SpriteRenderer>()) {
      EXPECT_GT(Picture(arrow)->sortingOrder, sprite->sortingOrder) << "drawn under " << target.name;
      const auto* light = arrow.transform->GetChild(1)->gameObject->GetComponent<engine::SpriteRenderer>();
      EXPECT_TRUE(light->enabled) << target.name << " not lit";
      EXPECT_EQ(light->sortingOrder, sprite->sortingOrder - 1) << "the light is not just behind " << target.name;
    }
  }
  // ... with its tip at rest just over the top of the target's picture (not far above it, where
  // it would point at something else).
  static void ExpectOver(const Arrow& arrow, const engine::GameObject& target) {
    ExpectShownOver(arrow, target);
    const auto* sprite = target.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    const float top = target.transform.Position().y + (1 - sprite->sprite->pivot.y) * sprite->WorldSize().y;
    const float tip = arrow.transform->Position().y + arrow.lerping->startPos.y;
    EXPECT_GE(tip, top) << "the tip dips into " << target.name;
    EXPECT_LE(tip, top + 2) << "the tip floats far over " << target.name;
  }
  // ... or at `height` over its pivot.
  static void ExpectOver(const Arrow& arrow, const engine::GameObject& target, float height) {
    ExpectShownOver(arrow, target);
    EXPECT_NEAR(arrow.transform->Position().y, target.transform.Position().y + height, 0.01)
        << "over " << target.name;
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
      if (std::abs(arrow.transform->Position().x - at.x) < 0.01f && arrow.transform->Position().y > at.y &&
          arrow.transform->Position().y < at.y + 20)
        return table;
    }
    return nullptr;
  }

  static std::string HintSays(const Arrow& arrow) {
    const engine::UiText* line = arrow.hint.Get();
    if (!line || !line->gameObject->ActiveInHierarchy()) return "(no line on the screen)";
    return line->text;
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
  Arrow::tutorialSeen = false;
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
  ExpectOver(*arrow, *table->gameObject);
  EXPECT_EQ(HintSays(*arrow), "Tap the table to seat your first guest");
  EXPECT_FALSE(arrow->skipButton->ActiveInHierarchy()) << "a first tutorial offered to be skipped";
  const engine::Ref<engine::GameObject> hintPanel = arrow->hintPanel;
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
  ExpectOver(*arrow, *table->gameObject);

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
  // The line says what the cat is doing: walking over from the door, then reading once it sits.
  ASSERT_EQ(starter->state, CustomerState::QUEUEWALKING);
  EXPECT_EQ(HintSays(*arrow), "Your guest is walking to the table…");
  ASSERT_TRUE(StepUntil([&] { return starter->state == CustomerState::WAVINGREADING; }, 15));
  Step(1);
  EXPECT_EQ(HintSays(*arrow), "Your guest is reading the menu…");

  // Step 1: over the ready thought bubble; a tap on it takes the order.
  ASSERT_TRUE(StepUntil([&] { return arrow->Shown(); }, 20));
  engine::GameObject* bubble = starter->thoughtBubble.Get();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->tag, "Ready Thought Bubble");
  ExpectOver(*arrow, *bubble);
  EXPECT_EQ(HintSays(*arrow), "Tap the waving cat to take its order");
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
  ExpectOver(*arrow, *dish);
  EXPECT_EQ(HintSays(*arrow), "Tap the dish on the counter to pick it up");
  ExpectInFront(*dish, *engine::World::Current().Find("Counter"));
  Tap(CentreOf(*dish));
  ASSERT_TRUE(StepUntil([&] { return arrow->GetCurrPos() == 3; }, 15)) << "the dish was never picked up";
  EXPECT_TRUE(Happened("pickup"));

  // Step 3: over the customer, its tip just over the top of its bubble (not high above it, over
  // the counter behind); a tap serves it.
  Step(1);
  ExpectShownOver(*arrow, *starter->standardRig);
  {
    const engine::GameObject& bubble = *starter->thoughtBubble;
    const auto* picture = bubble.GetComponent<engine::SpriteRenderer>();
    const float top = bubble.transform.Position().y + (1 - picture->sprite->pivot.y) * picture->WorldSize().y;
    const float tip = arrow->transform->Position().y + arrow->lerping->startPos.y;
    EXPECT_GE(tip, top) << "the tip dips into the bubble";
    EXPECT_LE(tip, top + 2) << "the tip floats far over the cat";
  }
  EXPECT_EQ(HintSays(*arrow), "Tap the cat to serve its dish");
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
  ExpectOver(*arrow, *money);
  EXPECT_EQ(HintSays(*arrow), "Tap the money to collect it");
  ExpectInFront(*money, *table->gameObject);
  EXPECT_TRUE(LevelManager::Instance->playStarterCustomer);
  EXPECT_EQ(Events("group").size(), 1u) << "the day's customers came in during the tutorial";
  Tap(CentreOf(*money));
  ASSERT_TRUE(StepUntil([&] { return !arrow; }, 10)) << "the arrow stayed after the money was collected";
  EXPECT_GT(ScoreManager::Instance->score, 0);
  EXPECT_FALSE(LevelManager::Instance->playStarterCustomer);
  EXPECT_EQ(Events("tutorial_done").size(), 1u);
  EXPECT_EQ(StepsTraced(), (std::vector<int>{1, 2, 3, 4}));
  ASSERT_TRUE(hintPanel);
  EXPECT_FALSE(hintPanel->ActiveInHierarchy()) << "the line outlived the tutorial";

  // With the starter phase over, the day's normal spawning begins.
  ASSERT_TRUE(StepUntil([] { return Events("group").size() >= 2; }, 30)) << "nobody else came in";
}

// Café 1's first table stands just in front of the counter: over a cat on its chair by the
// counter the arrow would touch the counter's end, so there it points up at the cat from under
// its feet; over a cat on the other chair it stays over the bubble. Either way, at the order and
// at the serving, it never touches the counter, and it shows where a tap reaches the cat.
TEST_F(TutorialTest, TheArrowKeepsClearOfTheCounterAtTheTableInFrontOfIt) {
  struct Box {
    float left, right, bottom, top;
  };
  auto boxOf = [](const engine::GameObject& object) {
    const auto* picture = object.GetComponent<engine::SpriteRenderer>();
    const engine::Vector2 size = picture->WorldSize();
    const engine::Vector2 pivot = picture->sprite->pivot;
    const engine::Vector3 at = object.transform.Position();
    const bool turned = std::abs(object.transform.Rotation().EulerZ()) > 90;
    const float left = at.x - (turned ? 1 - pivot.x : pivot.x) * size.x;
    const float bottom = at.y - (turned ? 1 - pivot.y : pivot.y) * size.y;
    return Box{left, left + size.x, bottom, bottom + size.y};
  };
  std::vector<int> turnedAt;  // the chairs where the arrow turned over
  std::vector<int> chairs;
  for (uint64_t seed = 1; seed <= 12 && chairs.size() < 4; ++seed) {
    engine::Random::InitState(seed);
    Arrow::tutorialSeen = false;
    OpenCafe(0, 1);
    engine::Ref<Arrow> arrow = TheArrow();
    ASSERT_TRUE(arrow);
    engine::Ref<Customer> cat = SeatTheStarter(*arrow);
    ASSERT_TRUE(cat);
    ASSERT_EQ(cat->table.Get(), LevelManager::Instance->tableList.front().Get());
    const Box counter = boxOf(*engine::World::Current().Find("Counter"));
    auto check = [&](const char* step) {
      SCOPED_TRACE(std::string(step) + ", chair " + std::to_string(cat->seatIndex));
      ASSERT_TRUE(arrow->Shown());
      const engine::GameObject& picture = *arrow->transform->GetChild(0)->gameObject;
      const float bob = std::abs(arrow->lerping->changeByY);
      const Box drawn = boxOf(picture);
      const bool apart = drawn.right <= counter.left || drawn.left >= counter.right ||
                         drawn.top + bob <= counter.bottom || drawn.bottom - bob >= counter.top;
      EXPECT_TRUE(apart) << "the arrow touches the counter";
      if (arrow->TurnedOver()) {
        const Box body = boxOf(*cat->spriteRenderer->gameObject);
        const float tip = arrow->transform->Position().y - arrow->lerping->startPos.y;
        EXPECT_NEAR(tip, body.bottom, 0.01) << "the tip is not at the cat's feet";
        EXPECT_NEAR(arrow->transform->Position().x, (body.left + body.right) / 2, 0.01);
        turnedAt.push_back(cat->seatIndex);
      }
      // What the arrow shows (its point less its height over the target) is the cat's place.
      const engine::Vector2 shown = arrow->transform->Position().XY() - engine::Vector2{0, arrow->offset};
      EXPECT_LT((shown - cat->transform->Position().XY()).Magnitude(), 20);
    };
    ASSERT_TRUE(StepUntil([&] { return arrow->Shown(); }, 20));
    check("the order");
    Tap(CentreOf(*cat->thoughtBubble));
    ASSERT_TRUE(StepUntil([&] { return arrow->GetCurrPos() == 2 && arrow->Shown(); }, 20));
    Step(60);  // the dish lands
    Tap(CentreOf(*arrow->objectToPointTo));
    ASSERT_TRUE(StepUntil([&] { return arrow->GetCurrPos() == 3; }, 15)) << "the dish was never picked up";
    Step(1);
    check("the serving");
    if (std::find(chairs.begin(), chairs.end(), cat->seatIndex) == chairs.end())
      chairs.push_back(cat->seatIndex);
  }
  std::sort(chairs.begin(), chairs.end());
  ASSERT_EQ(chairs, (std::vector<int>{0, 1})) << "the seeds never sat a cat on both chairs";
  EXPECT_FALSE(turnedAt.empty()) << "the arrow never had to turn over";
  for (int chair : turnedAt) EXPECT_EQ(chair, 0) << "turned over away from the counter";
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
  ExpectOver(*arrow, *table->gameObject);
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

TEST_F(TutorialTest, AFirstDayPlayedAgainOffersToSkipTheTutorial) {
  struct Case {
    const char* name;
    bool seenThisRun;
    int retryHandicap;
    bool replay;  // the won first day played again for its stars: the slot is on day 2 already
  };
  for (const Case& c : {Case{"restarted", true, 0, false}, Case{"retried after a lost day", false, 1, false},
                        Case{"replayed for stars", false, 0, true}}) {
    SCOPED_TRACE(c.name);
    GameTrace::CaptureInMemory();
    Arrow::tutorialSeen = c.seenThisRun;
    SceneManagement::SaveProperty(0, SceneManagement::RETRY_HANDICAP, c.retryHandicap);
    SaveSlot(0).SetReplay(c.replay);
    OpenCafe(0, c.replay ? 2 : 1);
    engine::Ref<Arrow> arrow = TheArrow();
    ASSERT_TRUE(arrow);
    Step(1);
    const engine::Ref<engine::GameObject> skip = arrow->skipButton;
    const engine::Ref<engine::GameObject> hintPanel = arrow->hintPanel;
    ASSERT_TRUE(skip && hintPanel);
    ASSERT_TRUE(skip->ActiveInHierarchy()) << "no offer to skip";
    // The starter customer stays, and the day's normal spawning begins at once.
    skip->GetComponent<engine::Button>()->onClick.Invoke();
    Step(1);
    EXPECT_FALSE(arrow) << "the tutorial went on";
    EXPECT_FALSE(LevelManager::Instance->playStarterCustomer);
    EXPECT_TRUE(Happened("tutorial_skipped"));
    EXPECT_FALSE(skip->ActiveInHierarchy());
    EXPECT_FALSE(hintPanel->ActiveInHierarchy());
    EXPECT_TRUE(StepUntil([] { return Events("group").size() >= 2; }, 30)) << "nobody else came in";
  }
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
