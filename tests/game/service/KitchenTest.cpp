// The kitchen: taking an order (the bubble's dish, the ticket, the queue), the cooking loop (one
// order a frame, oldest first, lowest free slot, waiting for a slot), the flight onto the counter
// with its bell, a pick-up in flight, "FoodFlying", and orders for dishes the menu does not hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/customers/Customer.h"
#include "game/service/OrderManager.h"
#include "game/service/TicketSpawner.h"
#include "tests/game/service/ServiceFixture.h"

namespace cafe {
namespace {

struct KitchenTest : testing::ServiceFixture {
  OrderManager* kitchen = nullptr;
  engine::Animator* kitchenRig = nullptr;

  // Two counter slots, a menu of three dishes, the bell effect and the kitchen's animation.
  OrderManager* MakeKitchen(int slots = 2, int dishes = 3) {
    engine::World::BuildScope scope(*world);
    engine::GameObject* object = world->CreateGameObject("Kitchen");
    object->transform.SetPosition({100, 70, 0});
    kitchen = object->AddComponent<OrderManager>();
    for (int slot = 0; slot < slots; ++slot) {
      engine::GameObject* place = world->CreateGameObject("Slot " + std::to_string(slot));
      place->transform.SetPosition({100.f + 10 * slot, 60, 0});
      kitchen->orderPositions.emplace_back(place);
    }
    for (int dish = 0; dish < dishes; ++dish)
      kitchen->Menu.push_back(DishTemplate("Dish " + std::to_string(dish)));
    engine::GameObject* bell = world->CreateGameObject("Bell");
    bell->SetActive(false);
    kitchen->bellEffect = bell;
    kitchen->bellEffectDelay = 0.5f;
    kitchenRig = object->AddComponent<engine::Animator>();
    kitchen->foodAnimator = kitchenRig;
    return kitchen;
  }
  // A customer who has ordered, standing still: its object is kept inactive so that only the
  // fields the kitchen reads take part.
  Customer* MakeCustomer(int orderID, float cookingTime, engine::Vector3 at = {40, 40, 0}) {
    engine::GameObject* object = world->CreateGameObject("Customer");
    object->SetActive(false);
    object->transform.SetPosition(at);
    Customer* customer = object->AddComponent<Customer>();
    engine::GameObject* bubble = world->CreateGameObject("Bubble", &object->transform);
    bubble->transform.SetPosition(at + engine::Vector3{4, 8, 0});
    customer->thoughtBubble = bubble;
    customer->orderID = orderID;
    customer->orderComplexity = cookingTime;
    return customer;
  }
  std::vector<engine::GameObject*> CounterDishes() const {
    std::vector<engine::GameObject*> dishes;
    for (FoodItem* food : world->FindObjectsOfType<FoodItem>()) {
      if (!food->transform->Parent()) dishes.push_back(food->gameObject);
    }
    return dishes;
  }
  int Cooked() const {
    int cooked = 0;
    for (const auto& line : GameTrace::Captured()) cooked += line["event"] == "cooked";
    return cooked;
  }
};

TEST_F(KitchenTest, TakingAnOrderShowsTheDishInTheBubbleAndQueuesIt) {
  MakeKitchen();
  Frames(1);
  Customer* customer = MakeCustomer(2, 1.5f);
  kitchen->CreateThoughtBubbleFoodItem(customer);

  ASSERT_TRUE(customer->foodIcon);
  engine::GameObject* icon = customer->foodIcon.Get();
  EXPECT_EQ(icon->name, "Dish 2");
  EXPECT_EQ(icon->transform.Parent(), customer->transform);
  EXPECT_EQ(icon->transform.Position(), engine::Vector3(44, 49.25f, 0));
  EXPECT_EQ(icon->transform.localScale, engine::Vector3(0.9f, 0.9f, 0.9f));
  EXPECT_FALSE(icon->GetComponent<FoodItem>()->Selectable);
  EXPECT_EQ(kitchen->currentlyCooking, 1);
  EXPECT_TRUE(kitchenRig->GetBool("FoodFlying"));
  ASSERT_EQ(kitchen->orderQueue.Count(), 1);
  EXPECT_EQ(*kitchen->orderQueue.At(0), (std::pair<int, float>{2, 1.5f}));

  // The cooking loop takes it on its next pass; the bubble's copy is never put on the counter.
  Frames(1);
  EXPECT_EQ(kitchen->orderQueue.Count(), 0);
  EXPECT_EQ(kitchen->orderPositionsFilled, (std::vector<bool>{true, false}));
  EXPECT_TRUE(CounterDishes().empty());
}

TEST_F(KitchenTest, CooksForTheCookingTimeThenFliesOntoTheSlotWithTheBell) {
  MakeKitchen();
  Frames(1);
  kitchen->CreateThoughtBubbleFoodItem(MakeCustomer(1, 1));
  Frames(1);  // the loop reserves slot 0 and starts cooking
  Seconds(0.95);
  EXPECT_TRUE(CounterDishes().empty());
  EXPECT_TRUE(kitchenRig->GetBool("FoodFlying"));
  Seconds(0.1);
  ASSERT_EQ(CounterDishes().size(), 1u);
  engine::GameObject* dish = CounterDishes().front();
  const FoodItem* food = dish->GetComponent<FoodItem>();
  EXPECT_EQ(food->id, 1);
  EXPECT_EQ(food->OrderIndex, 0);
  EXPECT_TRUE(food->Selectable);
  EXPECT_TRUE(dish->GetComponent<SortingLayer>()->enabled);
  EXPECT_EQ(kitchen->currentlyCooking, 0);
  EXPECT_FALSE(kitchenRig->GetBool("FoodFlying"));
  EXPECT_EQ(Cooked(), 1);
  EXPECT_GT(dish->transform.Position().x, 100);  // on its way down the diagonal
  EXPECT_FALSE(kitchen->bellEffect->ActiveSelf());

  // It lands about 0.39 s after it was made, a frame's travel past the counter at most.
  Seconds(0.45);
  EXPECT_TRUE(kitchen->bellEffect->ActiveSelf());
  EXPECT_TRUE(SoundPlaying("OrderBell"));
  const engine::Vector3 landed = dish->transform.Position();
  EXPECT_LT(landed.x, 100);
  EXPECT_GT(landed.x, 99.f);
  EXPECT_FLOAT_EQ(landed.x - 100, landed.y - 60);
  Seconds(0.5);
  EXPECT_FALSE(kitchen->bellEffect->ActiveSelf());
  EXPECT_EQ(dish->transform.Position(), landed);                               // never snapped onto the slot
  EXPECT_EQ(kitchen->orderPositionsFilled, (std::vector<bool>{true, false}));  // until picked up
}

TEST_F(KitchenTest, OrdersWaitForAFreeSlotAndTakeTheLowestOneOldestFirst) {
  MakeKitchen();
  Frames(1);
  kitchen->CreateThoughtBubbleFoodItem(MakeCustomer(0, 1));
  kitchen->CreateThoughtBubbleFoodItem(MakeCustomer(1, 1));
  kitchen->CreateThoughtBubbleFoodItem(MakeCustomer(2, 0.5f));
  EXPECT_EQ(kitchen->currentlyCooking, 3);
  Frames(1);
  EXPECT_EQ(kitchen->orderPositionsFilled, (std::vector<bool>{true, false}));
  Frames(1);
  EXPECT_EQ(kitchen->orderPositionsFilled, (std::vector<bool>{true, true}));
  EXPECT_EQ(kitchen->orderQueue.Count(), 1);

  // Every slot is held: the third order's cooking time has not begun.
  Seconds(3);
  EXPECT_EQ(CounterDishes().size(), 2u);
  EXPECT_EQ(kitchen->orderQueue.Count(), 1);
  EXPECT_EQ(kitchen->currentlyCooking, 1);
  EXPECT_TRUE(kitchenRig->GetBool("FoodFlying"));

  kitchen->RemoveAtIndex(1);
  Frames(1);
  EXPECT_EQ(kitchen->orderQueue.Count(), 0);
  EXPECT_EQ(kitchen->orderPositionsFilled, (std::vector<bool>{true, true}));
  Seconds(0.45);
  EXPECT_EQ(CounterDishes().size(), 2u);
  Seconds(0.1);
  ASSERT_EQ(CounterDishes().size(), 3u);
  const FoodItem* third = CounterDishes().back()->GetComponent<FoodItem>();
  EXPECT_EQ(third->id, 2);
  EXPECT_EQ(third->OrderIndex, 1);
  EXPECT_FALSE(kitchenRig->GetBool("FoodFlying"));
  EXPECT_EQ(kitchen->FindNextAvailablePosition(), -1);
  kitchen->RemoveAtIndex(0);
  EXPECT_EQ(kitchen->FindNextAvailablePosition(), 0);
}

TEST_F(KitchenTest, ADishPickedUpInFlightEndsItsFlightWithTheBell) {
  MakeKitchen();
  Player* waiter = MakeWaiter();
  Frames(2);
  kitchen->CreateThoughtBubbleFoodItem(MakeCustomer(0, 0.5f));
  Seconds(0.55);
  ASSERT_EQ(CounterDishes().size(), 1u);
  FoodItem* dish = CounterDishes().front()->GetComponent<FoodItem>();
  // The waiter stands right by the flying dish.
  waiter->unit->SetPosition(dish->transform->Position());
  dish->Select();
  Frames(2);
  EXPECT_EQ(dish->transform->Parent(), &waiter->HoldDefault->transform);
  EXPECT_TRUE(kitchen->bellEffect->ActiveSelf());
  EXPECT_EQ(kitchen->orderPositionsFilled, (std::vector<bool>{false, false}));
  const engine::Vector3 held = dish->transform->Position();
  Frames(10);
  EXPECT_EQ(dish->transform->Position(), held);  // the flight no longer moves it
}

TEST_F(KitchenTest, FoodFlyingStaysOnWhileAnyOrderIsQueuedOrCooking) {
  MakeKitchen();
  Frames(1);
  kitchen->CreateThoughtBubbleFoodItem(MakeCustomer(0, 0.5f));
  Frames(10);
  kitchen->CreateThoughtBubbleFoodItem(MakeCustomer(1, 2));
  Seconds(0.6);  // the first dish is made while the second still cooks
  EXPECT_EQ(Cooked(), 1);
  EXPECT_TRUE(kitchenRig->GetBool("FoodFlying"));
  Seconds(2);
  EXPECT_EQ(Cooked(), 2);
  EXPECT_FALSE(kitchenRig->GetBool("FoodFlying"));
  kitchen->CreateThoughtBubbleFoodItem(MakeCustomer(1, 2));
  EXPECT_TRUE(kitchenRig->GetBool("FoodFlying"));
}

TEST_F(KitchenTest, PausedTimeHoldsCookingAndFlight) {
  MakeKitchen();
  Frames(1);
  kitchen->CreateThoughtBubbleFoodItem(MakeCustomer(0, 0.5f));
  Seconds(0.55);
  ASSERT_EQ(CounterDishes().size(), 1u);
  engine::GameObject* dish = CounterDishes().front();
  const engine::Vector3 at = dish->transform.Position();
  engine::Time::timeScale = 0;
  Frames(60);
  EXPECT_EQ(dish->transform.Position(), at);
  engine::Time::timeScale = 1;
  Seconds(0.5);
  EXPECT_TRUE(kitchen->bellEffect->ActiveSelf());
}

TEST_F(KitchenTest, AnOrderForADishOffTheMenuIsRefusedWithOneLine) {
  MakeKitchen();
  TicketSpawner* rail = world->CreateGameObject("Rail")->AddComponent<TicketSpawner>();
  rail->ticketTemplate = {"Ticket", [] { return engine::CreateGameObject("Ticket"); }};
  Frames(1);
  for (int dish : {3, -1, 99}) {
    SCOPED_TRACE(dish);
    engine::Log::Clear();
    Customer* customer = MakeCustomer(dish, 1);
    kitchen->CreateThoughtBubbleFoodItem(customer);
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_FALSE(customer->foodIcon);
  }
  EXPECT_EQ(kitchen->orderQueue.Count(), 0);
  EXPECT_EQ(kitchen->currentlyCooking, 0);
  EXPECT_EQ(rail->ticketQueue.Count(), 0);
  EXPECT_EQ(world->Find("Ticket"), nullptr);
  Seconds(2);
  EXPECT_TRUE(CounterDishes().empty());
  EXPECT_EQ(kitchen->FindNextAvailablePosition(), 0);
}

TEST_F(KitchenTest, AnEmptyMenuIsReportedOnceAndRefusesEveryOrder) {
  MakeKitchen(2, 0);
  Frames(1);
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
  kitchen->CreateThoughtBubbleFoodItem(MakeCustomer(0, 1));
  Seconds(2);
  EXPECT_EQ(kitchen->currentlyCooking, 0);
  EXPECT_TRUE(CounterDishes().empty());
}

}  // namespace
}  // namespace cafe
