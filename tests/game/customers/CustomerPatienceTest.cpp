// Patience, ratings and tips: the points a stage earns, the tip a rating pays, anger in the line
// and at the table, being served during the anger wait, and handing over dishes (the right one,
// the table-mate's, or a wrong one that makes the customer hiss).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "tests/game/customers/CustomerFixture.h"

namespace cafe {
namespace {

using S = CustomerState;

struct CustomerPatienceTest : testing::CustomerFixture {};

TEST_F(CustomerPatienceTest, AStageEarnsPointsByTheShareOfPatienceLeft) {
  struct Case {
    float timeLeft, patience, handicap;
    int points;
  };
  // Thresholds 0.75, 0.5 and 0.25 (exact in binary); the anger wait holds remainingTime at 3.25.
  const Case cases[] = {
      {6, 8, 1, 3},      // exactly great: each threshold is "at least"
      {5.9f, 8, 1, 2},   // just below great
      {4, 8, 1, 2},      // exactly ok
      {2, 8, 1, 1},      // exactly poor
      {1.9f, 8, 1, 0},   // below poor
      {0, 8, 1, 0},      // nothing left
      {6, 8, 2, 1},      // a handicap above 1 is harsher: 0.375
      {4, 8, 0.5f, 3},   // below 1 kinder: 1.0
      {20, 8, 1, 3},     // the dish stage can leave more than its patience (cooking time)
      {3.25f, 4, 1, 0},  // 0.81, but it is the anger wait: no points
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.timeLeft) + " of " + ::testing::PrintToString(c.patience));
    Customer* customer = MakeCustomer();
    customer->greatService = 0.75f;
    customer->okService = 0.5f;
    customer->poorService = 0.25f;
    customer->angerThreshold = 3.25f;
    customer->handicap = c.handicap;
    customer->overallRating = 2;
    customer->AddRating(c.patience, c.timeLeft);
    EXPECT_EQ(customer->overallRating, 2 + c.points);
  }
}

TEST_F(CustomerPatienceTest, TheTipIsTheRatedShareOfTheMaximumRoundedAndAtLeastOne) {
  Customer* customer = MakeCustomer();
  const std::vector<int> tenTips = {1, 1, 2, 3, 4, 6, 7, 8, 9, 10};
  const std::vector<int> fiveTips = {1, 1, 1, 2, 2, 3, 3, 4, 4, 5};
  for (int rating = 0; rating <= 9; ++rating) {
    customer->overallRating = rating;
    customer->maxTip = 10;
    EXPECT_EQ(customer->CalculateTip(), tenTips[rating]) << "rating " << rating;
    customer->maxTip = 5;
    EXPECT_EQ(customer->CalculateTip(), fiveTips[rating]) << "rating " << rating;
  }
}

TEST_F(CustomerPatienceTest, RunningOutOfPatienceInTheLineAngersThenSendsTheGroupAway) {
  tune = [](Customer& customer) {
    customer.queuePatience = 1;
    customer.angerThreshold = 2;
  };
  CustomerSpawner* spawner = MakeSpawner(4, {"tabby"});
  spawner->spawnRate = 100;
  Step(2);
  ASSERT_EQ(spawner->CustomerQueueCount(), 1);
  engine::Ref<Customer> customer = Line(*spawner)[0]->CustomerList()[0];

  ASSERT_TRUE(StepUntil([&] { return levelManager->customersMad == 1; }, 1.2));
  EXPECT_TRUE(Child(*customer, 2)->ActiveSelf());
  EXPECT_EQ(customer->spriteRenderer->sprite, angrySprite);
  EXPECT_TRUE(RigAnimator(*customer, 0)->GetBool("Angry"));
  EXPECT_FLOAT_EQ(customer->remainingTime, 2);
  EXPECT_EQ(Events("angry").size(), 1u);

  StepSeconds(1.9);
  EXPECT_EQ(customer->state, S::QUEUEWAITING);  // the grace period: it could still be seated
  ASSERT_TRUE(StepUntil([&] { return customer->state == S::LEAVING; }, 0.2));
  EXPECT_TRUE(customer->customerAngryState);
  Step();
  EXPECT_EQ(spawner->CustomerQueueCount(), 0);
  EXPECT_FALSE(engine::Log::Contains("Customer Queue index out of bounds!"));
  EXPECT_FALSE(Child(*customer, 2)->ActiveSelf());           // leaving hides the anger symbol...
  EXPECT_EQ(customer->spriteRenderer->sprite, angrySprite);  // ...but keeps the angry look
}

TEST_F(CustomerPatienceTest, AnOrderTakenDuringTheAngerWaitRatesZeroAndCalmsTheCustomer) {
  MakeKitchen(2);
  Table* table = MakeTable();
  tune = [](Customer& customer) {
    customer.wavePatience = 0.5f;
    customer.angerThreshold = 3;
    customer.waveDuration = 0.1f;
  };
  Customer* customer = MakeCustomer();
  Step();
  table->AddCustomer(customer);
  customer->AssignTable(table);
  ASSERT_TRUE(StepUntil([&] { return customer->state == S::WAVING; }, 5));
  ASSERT_TRUE(StepUntil([&] { return levelManager->customersMad == 1; }, 1));
  const int ratingBefore = customer->overallRating;
  StepSeconds(1);

  customer->TakeOrder();
  EXPECT_EQ(customer->overallRating, ratingBefore);  // no points for the wave
  EXPECT_EQ(customer->state, S::ORDERED);
  EXPECT_FALSE(RigAnimator(*customer, 0)->GetBool("Angry"));
  EXPECT_FALSE(Child(*customer, 2)->ActiveSelf());
  EXPECT_EQ(customer->spriteRenderer->sprite, standardSprite);
  StepSeconds(4);
  EXPECT_EQ(customer->state, S::ORDEREDWAITING);  // it stays
  EXPECT_EQ(levelManager->customersMad, 1);
}

// Handing over dishes: which held dish a customer waiting for food takes, and when it hisses.
TEST_F(CustomerPatienceTest, GiveFoodTakesAMatchingDishOrHissesUnlessTheDishIsTheTableMates) {
  struct Case {
    const char* name;
    std::vector<int> held;  // dish ids, first hand first
    int order;              // the customer's own order
    int partnerOrder;       // -1: no table-mate waiting
    bool takes;
    int keptDish;  // the id left in the waiter's hands when one is taken (-1: none)
    bool hisses;
  };
  const Case cases[] = {
      {"match in the first hand", {1}, 1, -1, true, -1, false},
      {"match in the second hand", {2, 1}, 1, -1, true, 2, false},
      {"two wrong dishes: one hiss, both kept", {2, 0}, 1, -1, false, -1, true},
      {"the table-mate's dish only", {2}, 1, 2, false, -1, false},
      {"table-mate's dish first, an unordered one second", {2, 0}, 1, 2, false, -1, true},
  };
  MakeKitchen(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameTrace::CaptureInMemory();
    audio->StopRepeatingSound("Hiss");
    Table* table = MakeTable();
    Player* waiter = MakeWaiter();
    Customer* customer = MakeCustomer();
    Customer* partner = c.partnerOrder >= 0 ? MakeCustomer({70, 60, 0}) : nullptr;
    Step();
    customer->orderID = c.order;
    customer->AssignTable(table);
    customer->SetState(S::ORDEREDWAITING);
    if (partner) {
      customer->SetGroupedCustomer(partner);
      partner->SetGroupedCustomer(customer);
      partner->orderID = c.partnerOrder;
      partner->SetState(S::ORDEREDWAITING);
    }
    Hold(*waiter, c.held);
    customer->selected = true;

    customer->GiveFood();
    EXPECT_EQ(customer->state, c.takes ? S::EATINGSTART : S::ORDEREDWAITING);
    EXPECT_EQ(customer->selected, !c.takes);
    EXPECT_EQ(waiter->currentHold, static_cast<int>(c.held.size()) - (c.takes ? 1 : 0));
    EXPECT_EQ(audio->FindRepeatingSound("Hiss")->audioSource->IsPlaying(), c.hisses);
    EXPECT_EQ(Events("serve").size(), c.takes || c.hisses ? 1u : 0u);
    if (c.takes) {
      EXPECT_EQ(
          waiter->GetHoldingOrderID(0) == -1 ? waiter->GetHoldingOrderID(1) : waiter->GetHoldingOrderID(0),
          c.keptDish);
      // The dish is the customer's now, on the table at its seat's place.
      const engine::Transform* eaten = customer->transform->GetChild(customer->transform->ChildCount() - 1);
      EXPECT_EQ(eaten->gameObject->GetComponent<FoodItem>()->id, c.order);
      EXPECT_EQ(eaten->Position(), table->transform->GetChild(2 + customer->seatIndex)->Position());
    }
    if (partner) {
      // In its own turn the table-mate takes its dish.
      partner->AssignTable(table);
      partner->GiveFood();
      EXPECT_EQ(partner->state, S::EATINGSTART);
    }
    for (engine::GameObject* object : {customer->gameObject, waiter->gameObject, table->gameObject})
      world->Destroy(object);
    if (partner) world->Destroy(partner->gameObject);
    Step();
  }
}

TEST_F(CustomerPatienceTest, AHissShowsTheAngrySpriteForTheWrongOrderDelay) {
  MakeKitchen(3);
  Player* waiter = MakeWaiter();
  Customer* customer = MakeCustomer();
  customer->wrongOrderDelay = 1;
  Step();
  customer->orderID = 1;
  customer->StartTimer(true, 30);
  customer->SetState(S::ORDEREDWAITING);
  Hold(*waiter, {2});
  customer->GiveFood();
  EXPECT_EQ(customer->spriteRenderer->sprite, angrySprite);
  StepSeconds(0.9);
  EXPECT_EQ(customer->spriteRenderer->sprite, angrySprite);
  StepSeconds(0.2);
  EXPECT_EQ(customer->spriteRenderer->sprite, standardSprite);
  EXPECT_EQ(waiter->currentHold, 1);  // the wrong dish stays in the hand
  EXPECT_TRUE(customer->timer);       // and the countdown keeps running
}

TEST_F(CustomerPatienceTest, OneOfASeatedPairRunningOutOfPatienceTakesBothOutUnpaidAndFreesTheTable) {
  Table* table = MakeTable();
  table->SetFilled(true);
  Customer* first = MakeCustomer();
  Customer* second = MakeCustomer({70, 60, 0});
  first->SetGroupedCustomer(second);
  second->SetGroupedCustomer(first);
  second->SetSeatIndex(1);
  Step();
  for (Customer* customer : {first, second}) {
    table->AddCustomer(customer);
    customer->AssignTable(table);
    customer->angerThreshold = 1;
  }
  first->StartTimer(true, 0.5f);
  first->SetState(S::WAVING);
  second->StartTimer(true, 30);
  second->SetState(S::WAVING);
  ASSERT_TRUE(StepUntil([&] { return first->state == S::LEAVING; }, 2));
  EXPECT_EQ(second->state, S::LEAVING);
  Step();
  EXPECT_FALSE(second->timer);  // its countdown ends with it
  EXPECT_FALSE(table->filled);
  EXPECT_TRUE(table->customers.empty());
  EXPECT_TRUE(table->payments.empty());
  EXPECT_EQ(levelManager->customersMad, 1);
}

}  // namespace
}  // namespace cafe
