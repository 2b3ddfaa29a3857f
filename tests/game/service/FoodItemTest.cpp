// Dishes: the pick-up (strictly within reach, depth included; the first free hand; the slot freed,
// the oldest ticket of the id withdrawn; a dish left chosen while both hands are full), the tap
// feedback only for dishes that can be picked up, and the steam.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/service/OrderManager.h"
#include "game/service/Ticket.h"
#include "game/service/TicketSpawner.h"
#include "tests/game/service/ServiceFixture.h"

namespace cafe {
namespace {

struct FoodItemTest : testing::ServiceFixture {
  Player* waiter = nullptr;
  OrderManager* kitchen = nullptr;
  TicketSpawner* rail = nullptr;

  // The waiter at the start of the day, a kitchen of three reserved slots and a rail.
  void SetUp() override {
    ServiceFixture::SetUp();
    waiter = MakeWaiter();
    engine::World::BuildScope scope(*world);
    kitchen = world->CreateGameObject("Kitchen")->AddComponent<OrderManager>();
    for (int slot = 0; slot < 3; ++slot)
      kitchen->orderPositions.emplace_back(world->CreateGameObject("Slot"));
    kitchen->Menu = {DishTemplate("Dish")};
    rail = world->CreateGameObject("Rail")->AddComponent<TicketSpawner>();
    rail->ticketTemplate = {"Ticket", [] {
                              engine::GameObject* ticket = engine::CreateGameObject("Ticket");
                              ticket->AddComponent<Ticket>();
                              return ticket;
                            }};
  }
  void Reserve() { kitchen->orderPositionsFilled.assign(3, true); }
  FoodItem* DishAt(engine::Vector3 offset, int id, int slot) {
    FoodItem* dish = MakeDish(Player::kStartPosition + offset, id);
    dish->OrderIndex = slot;
    return dish;
  }
};

TEST_F(FoodItemTest, PickedUpOnlyStrictlyWithinReachDepthIncluded) {
  Frames(2);
  Reserve();
  FoodItem* dish = DishAt({6, 0, 8}, 0, 1);  // exactly 10 units: range 100 against 100
  Frames(1);
  dish->Select();
  Frames(3);
  EXPECT_EQ(dish->transform->Parent(), nullptr);
  EXPECT_TRUE(dish->selected);

  dish->transform->SetPosition(Player::kStartPosition + engine::Vector3{6, 0, 7.9f});
  Frames(1);
  EXPECT_EQ(dish->transform->Parent(), &waiter->HoldDefault->transform);
  EXPECT_EQ(dish->transform->Position(), waiter->HoldDefault->transform.Position());
  EXPECT_EQ(waiter->currentHold, 1);
  EXPECT_FALSE(dish->selected);
  EXPECT_FALSE(dish->Selectable);
  EXPECT_EQ(kitchen->orderPositionsFilled, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(GameTrace::Captured().back()["event"], "pickup");
  EXPECT_EQ(GameTrace::Captured().back()["slot"], 1);
}

TEST_F(FoodItemTest, AnUnchosenDishStaysOnTheCounterEvenInReach) {
  Frames(2);
  FoodItem* dish = DishAt({1, 1, 0}, 0, 0);
  Frames(5);
  EXPECT_EQ(dish->transform->Parent(), nullptr);
  EXPECT_EQ(waiter->currentHold, 0);
}

TEST_F(FoodItemTest, DishesFillTheFirstHandThenTheSecondAndWaitWhileBothAreFull) {
  Frames(2);
  Reserve();
  std::vector<FoodItem*> dishes{DishAt({1, 0, 0}, 0, 0), DishAt({-1, 0, 0}, 0, 1), DishAt({0, 1, 0}, 0, 2)};
  Frames(1);
  for (FoodItem* dish : dishes) dish->Select();
  Frames(1);
  EXPECT_EQ(dishes[0]->transform->Parent(), &waiter->HoldDefault->transform);
  EXPECT_EQ(dishes[1]->transform->Parent(), &waiter->HoldAlt->transform);
  EXPECT_EQ(dishes[2]->transform->Parent(), nullptr);
  EXPECT_TRUE(dishes[2]->selected);
  EXPECT_EQ(waiter->currentHold, 2);
  Frames(5);
  EXPECT_EQ(dishes[2]->transform->Parent(), nullptr);
  EXPECT_TRUE(kitchen->orderPositionsFilled[2]);

  // The bin throws the first hand's dish away: before its removal has taken effect, in the same
  // frame, the waiting dish already goes into the freed hand, not on top of the second one.
  world->Destroy(dishes[0]->gameObject);
  --waiter->currentHold;
  Frames(1);
  EXPECT_EQ(dishes[2]->transform->Parent(), &waiter->HoldDefault->transform);
  EXPECT_EQ(waiter->HoldAlt->transform.ChildCount(), 1);
  EXPECT_FALSE(kitchen->orderPositionsFilled[2]);
}

TEST_F(FoodItemTest, PickingUpWithdrawsTheOldestTicketOfTheDishId) {
  Frames(2);
  Reserve();
  for (int id : {2, 1, 2}) rail->EnqueueTicket(id, {40, 40, 0});
  engine::Ref<Ticket> oldestOfTwo = rail->ticketQueue.At(0)->Get();
  Frames(1);
  FoodItem* dish = DishAt({1, 0, 0}, 2, 0);
  Frames(1);
  dish->Select();
  Frames(1);
  ASSERT_EQ(rail->ticketQueue.Count(), 2);
  EXPECT_EQ(rail->ticketQueue.At(0)->Get()->OrderID, 1);
  EXPECT_EQ(rail->ticketQueue.At(1)->Get()->OrderID, 2);
  ASSERT_TRUE(oldestOfTwo);
  EXPECT_TRUE(oldestOfTwo->IsLeaving());
}

TEST_F(FoodItemTest, OnlyADishThatCanBePickedUpAnswersATap) {
  Frames(2);
  FoodItem* counter = DishAt({30, 30, 0}, 0, 0);
  FoodItem* bubble = DishAt({30, 30, 0}, 0, 1);
  bubble->Selectable = false;
  Frames(1);
  bubble->FeedbackAnim();
  EXPECT_EQ(bubble->lerping->lerpState, LerpStateScale::NONE);
  EXPECT_FALSE(SoundPlaying("ButtonClick"));
  counter->FeedbackAnim();
  EXPECT_EQ(counter->lerping->lerpState, LerpStateScale::GROW);
  EXPECT_TRUE(SoundPlaying("ButtonClick"));

  // A chosen dish that cannot be picked up stays where it is.
  bubble->transform->SetPosition(Player::kStartPosition);
  bubble->Select();
  Frames(2);
  EXPECT_EQ(bubble->transform->Parent(), nullptr);
  EXPECT_EQ(waiter->currentHold, 0);
}

TEST_F(FoodItemTest, ACounterDishSteamsForItsSteamTimeAndABubbleDishNever) {
  FoodItem* counter = DishAt({30, 30, 0}, 0, 0);
  engine::GameObject* customer = world->CreateGameObject("Customer");
  FoodItem* bubble = DishAt({30, 30, 0}, 0, 0);
  bubble->transform->SetParent(&customer->transform, true);
  Frames(1);
  EXPECT_TRUE(counter->steam->ActiveSelf());
  EXPECT_FALSE(bubble->steam->ActiveSelf());
  Seconds(1.9);
  EXPECT_TRUE(counter->steam->ActiveSelf());
  Seconds(0.2);
  EXPECT_FALSE(counter->steam->ActiveSelf());
}

}  // namespace
}  // namespace cafe
