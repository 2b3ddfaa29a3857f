// Depth sorting: the order by height and tag (a table of cases), what is passed on to the dishes
// in the waiter's hands, a money pile's coins and chairs, a dish the waiter carries left alone, an
// unknown tag logged every time, and the two switches (first frame, every frame).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/SortingLayer.h"
#include "tests/game/presentation/CarrierStandIn.h"

namespace cafe {
namespace {

// Places tagged sprites at chosen heights, has a SortingLayer work out their order, and reads the
// result back from the renderers. Most tests call SetSortingOrder directly; those about the
// switches and the logging run frames instead. Sprites start at an order of -999, so a renderer
// that nobody sorted can be told from one that was. Log and clock are shared between tests and are
// reset before each.
class SortingLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Time::Reset();
  }
  void TearDown() override { engine::Log::SetEcho(true); }

  engine::GameObject* Sprite(const std::string& name, const std::string& tag, float y,
                             engine::Transform* parent = nullptr) {
    engine::GameObject* object = world.CreateGameObject(name, parent);
    object->tag = tag;
    // Set after parenting and as a world position, so y is the height on the floor even for a
    // child.
    object->transform.SetPosition({50, y, 0});
    object->AddComponent<engine::SpriteRenderer>()->sortingOrder = -999;
    return object;
  }
  // Expects an object made by Sprite, which gives it a renderer.
  static int OrderOf(const engine::GameObject* object) {
    return object->GetComponent<engine::SpriteRenderer>()->sortingOrder;
  }

  engine::World world;
};

TEST_F(SortingLayerTest, OrderIsHeightFromTheTopPlusTheTagsOffset) {
  struct Case {
    const char* tag;
    float y;
    int order;
  };
  // The order is 107 - y, cut toward zero, plus an offset for the tag. A Customer at 40 gets 67 +
  // 15 = 82 and a QueueCustomer at 80 gets 27 - 50 = -23. The cut comes before the offset: at
  // 107.5, -0.5 becomes 0 and the order is 15, where cutting the sum of 14.5 would give 14.
  const Case cases[] = {
      {"Customer", 40, 82},       {"Thought Bubble", 45, 112}, {"Ready Thought Bubble", 45, 112},
      {"QueueCustomer", 80, -23}, {"Table", 30, 87},           {"Player", 20, 102},
      {"Skate", 20, 102},         {"Money", 30, 237},          {"Food", 60, 207},
      {"Angry Symbol", 50, 97},   {"Customer Effect", 50, 82}, {"Camera Flash", 50, 97},
      {"Customer", 107.5f, 15},  // 100 - 100.5 = -0.5 truncates to 0
      {"Customer", 120, 2},      // above the top the height part turns negative
      {"Customer", 40.9f, 81},   // 66.1 truncated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.y));
    engine::GameObject* object = Sprite("Object", c.tag, c.y);
    auto* layer = object->AddComponent<SortingLayer>();
    layer->SetSortingOrder();
    EXPECT_EQ(layer->sortingOrder, c.order);
    EXPECT_EQ(OrderOf(object), c.order);
  }
  // None of the tags in the table may be reported as unknown.
  EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(SortingLayerTest, DishesAndMoneyAreInFrontOfTheWholeFloorAtAnyHeight) {
  // Even the highest dish or money lies in front of the lowest waiter, customer or bubble.
  int floorFront = -1000;
  // At y 0 the height part is at its largest here, 107. The bubble, with the biggest offset of
  // these tags, sets the front at 107 + 50 = 157.
  for (const char* tag : {"Player", "Customer", "Thought Bubble", "Angry Symbol", "Table"}) {
    auto* layer = Sprite("Floor", tag, 0)->AddComponent<SortingLayer>();
    layer->SetSortingOrder();
    floorFront = std::max(floorFront, layer->sortingOrder);
  }
  for (const char* tag : {"Food", "Money"}) {
    // At 107 the height part is 0, so a pickup has only its offset of 160. That beats 157 by just
    // 3, so raising a floor tag's offset by 3 or more breaks this rule.
    auto* layer = Sprite("Pickup", tag, 107)->AddComponent<SortingLayer>();
    layer->SetSortingOrder();
    EXPECT_GT(layer->sortingOrder, floorFront) << tag;
  }
}

TEST_F(SortingLayerTest, ChairsFollowTheirTableAndOtherChildrenAreLeftAlone) {
  engine::GameObject* table = Sprite("Table", "Table", 30);
  engine::GameObject* chair = Sprite("Chair", "Chair", 30, &table->transform);
  engine::GameObject* place = Sprite("Place", "Untagged", 30, &table->transform);
  table->AddComponent<SortingLayer>()->SetSortingOrder();
  // The chair has no SortingLayer; its table sorts it, at 25 behind its own order.
  EXPECT_EQ(OrderOf(chair), 87 - 25);
  EXPECT_EQ(OrderOf(place), -999);
}

TEST_F(SortingLayerTest, WaiterOrdersTheDishesInItsHands) {
  engine::GameObject* waiter = world.CreateGameObject("Waiter");
  waiter->AddComponent<testing::CarrierStandIn>();
  engine::GameObject* holdDefault = world.CreateGameObject("HoldDefault", &waiter->transform);
  engine::GameObject* holdAlt = world.CreateGameObject("HoldAlt", &waiter->transform);
  engine::GameObject* rig = Sprite("Rig", "Player", 20, &waiter->transform);
  // The layer sits on the rig, while the carrier is its parent and the hands are its siblings, so
  // the dishes have to be found by way of the parent.
  auto* layer = rig->AddComponent<SortingLayer>();

  layer->SetSortingOrder();  // carrying nothing: only the waiter itself
  EXPECT_EQ(OrderOf(rig), 102);

  engine::GameObject* dish = Sprite("Dish", "Food", 20, &holdAlt->transform);
  auto* dishLayer = dish->AddComponent<SortingLayer>();
  layer->SetSortingOrder();
  // One in front of the waiter: 102 + 1. The dish's own tag and height would give 87 + 160 = 247.
  EXPECT_EQ(OrderOf(dish), 103);
  EXPECT_TRUE(holdDefault->transform.ChildCount() == 0);

  // The carried dish's own component changes nothing, wherever the waiter walks.
  rig->transform.SetPosition({50, 10, 0});
  // While the dish is carried its own component must not write, or 247 would replace the waiter's
  // value. It stays at 103 until the waiter sorts again, now at 97 + 15 = 112, which makes it 113.
  dishLayer->SetSortingOrder();
  EXPECT_EQ(OrderOf(dish), 103);
  layer->SetSortingOrder();
  EXPECT_EQ(OrderOf(dish), 113);
}

TEST_F(SortingLayerTest, CoinsOfAMoneyPileSitJustAboveIt) {
  engine::GameObject* money = Sprite("Money", "Money", 30);
  engine::GameObject* coinA = Sprite("Coin", "Untagged", 30, &money->transform);
  // Tagged as a chair to show that the parent decides: under money it gets 237 + 1, not 25 less.
  engine::GameObject* coinB = Sprite("Coin", "Chair", 30, &money->transform);
  money->AddComponent<SortingLayer>()->SetSortingOrder();
  EXPECT_EQ(OrderOf(money), 237);
  EXPECT_EQ(OrderOf(coinA), 238);
  EXPECT_EQ(OrderOf(coinB), 238);
}

TEST_F(SortingLayerTest, UnknownTagIsLoggedEveryTimeAndStillOrderedByHeight) {
  engine::GameObject* object = Sprite("Lamp", "Decoration", 57);
  auto* layer = object->AddComponent<SortingLayer>();
  layer->manualOffset = 3;
  layer->onUpdate = true;
  engine::FixedStepDriver driver(world);
  driver.Step(3);
  EXPECT_EQ(engine::Log::Count("Tag not found for sorting layer scripting: Lamp"), 3);
  // An unknown tag adds no offset of its own, which leaves the height part, 107 - 57 = 50, and the
  // manual 3.
  EXPECT_EQ(layer->sortingOrder, 3 + 50);
}

TEST_F(SortingLayerTest, FirstFrameOnlyOrEveryFrame) {
  engine::GameObject* once = Sprite("Once", "Customer", 40);
  once->AddComponent<SortingLayer>()->onStart = true;
  engine::GameObject* always = Sprite("Always", "Customer", 40);
  always->AddComponent<SortingLayer>()->onUpdate = true;
  engine::GameObject* never = Sprite("Never", "Customer", 40);
  // Both switches are off by default, so without a direct call this one is never sorted.
  never->AddComponent<SortingLayer>();
  engine::FixedStepDriver driver(world);
  driver.Step();
  EXPECT_EQ(OrderOf(once), 82);
  EXPECT_EQ(OrderOf(always), 82);
  EXPECT_EQ(OrderOf(never), -999);
  // Moved down to 30, a Customer would get 77 + 15 = 92. Only the one sorted every frame follows;
  // the other keeps 82 from its first frame.
  for (engine::GameObject* object : {once, always}) object->transform.SetPosition({50, 30, 0});
  driver.Step();
  EXPECT_EQ(OrderOf(once), 82);
  EXPECT_EQ(OrderOf(always), 92);
}

}  // namespace
}  // namespace cafe
