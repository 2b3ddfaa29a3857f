// The customer's state machine on real frames: its first frame, a whole visit from the line to the
// exit, the seat and the facing, the countdowns that pace the states, the tap feedback, a pair
// waiting for each other to pay, and the walk out.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/customers/CustomerFixture.h"

namespace cafe {
namespace {

using S = CustomerState;

// Runs real Customer components in the fixture's world frame by frame and reads the results from
// the customer, its table, the level manager's counts and the recorded events. Tests step once
// after making a customer, because its first frame sets it up and puts it in the line. After that
// they either Seat it and let its countdowns carry it on, or write a state by hand to reach one
// behaviour without the visit before it. A test that follows a customer to its removal holds an
// engine::Ref, which turns false when the object goes; the others use plain pointers while the
// customer lives.
struct CustomerStateTest : testing::CustomerFixture {
  // Hands the customer its table as its group would, and steps until it sits reading the menu.
  void Seat(Customer& customer, Table& table) {
    // The link has two sides, the table's list and the customer's own table, and both are set
    // here. AssignTable starts the walk, so the loop below only has to wait for the menu.
    table.AddCustomer(&customer);
    customer.AssignTable(&table);
    // A fatal assertion returns from Seat alone: the calling test is marked as failed but runs on
    // with a customer that never sat down.
    ASSERT_TRUE(StepUntil([&] { return customer.state == S::WAVINGREADING; }, 10));
  }
  // Needs the caller's Ref and not a plain pointer, which would stay non-null after the customer
  // is destroyed.
  static bool Gone(const engine::Ref<Customer>& customer) { return !customer; }
};

TEST_F(CustomerStateTest, FirstFrameSetsUpAndEntersTheLine) {
  MakeKitchen(3);
  Customer* customer = MakeCustomer();
  // The three patience values are read straight after the first frame, so the increase has to be
  // in place before Step.
  customer->patienceIncrease = 5;
  Step();

  EXPECT_EQ(customer->state, S::QUEUEWAITING);
  EXPECT_TRUE(customer->timer);  // the line patience runs
  EXPECT_FLOAT_EQ(customer->queuePatience, 35);
  EXPECT_FLOAT_EQ(customer->wavePatience, 25);
  EXPECT_FLOAT_EQ(customer->orderPatience, 35);
  EXPECT_FLOAT_EQ(customer->unit->movementSpeed, 40);
  // Fatal, because the next line indexes element 0 and must not run on an empty list.
  ASSERT_EQ(levelManager->customersList.size(), 1u);
  EXPECT_EQ(levelManager->customersList[0].Get(), customer);
  EXPECT_TRUE(Child(*customer, 0)->ActiveSelf());
  EXPECT_FALSE(Child(*customer, 1)->ActiveSelf());
  EXPECT_EQ(customer->originalSprite, standardSprite);
  // The dish is not known in advance, so only the range is checked: 0 to 2 for a menu of three.
  EXPECT_GE(customer->orderID, 0);
  EXPECT_LT(customer->orderID, 3);

  // Removing the customer takes it off the level manager's registry, and its mover with it.
  engine::Ref<engine::GameObject> mover = customer->unit->gameObject;
  // The mover's handle was taken beforehand, since customer must not be read once its object is
  // destroyed. The Step gives the world a frame before the registry and that handle are checked.
  world->Destroy(customer->gameObject);
  Step();
  EXPECT_TRUE(levelManager->customersList.empty());
  EXPECT_FALSE(mover);
}

TEST_F(CustomerStateTest, OrdersComeFromTheWholeMenu) {
  MakeKitchen(3);
  std::vector<Customer*> customers;
  // Enough customers to make a missing dish unlikely: with even, independent picks from three, the
  // chance that one never comes up is about 3 * (2/3)^30, or 1 in 64,000.
  for (int i = 0; i < 30; ++i) customers.push_back(MakeCustomer());
  Step();
  std::set<int> ids;
  for (Customer* customer : customers) ids.insert(customer->orderID);
  // Comparing whole sets fails both for a dish nobody ordered and for an id off the menu, such as
  // -1 or 3.
  EXPECT_EQ(ids, (std::set<int>{0, 1, 2}));
}

TEST_F(CustomerStateTest, WithAnEmptyMenuTheOrderIsRefusedAndTheCustomerWaitsUnserved) {
  Table* table = MakeTable();
  MakeKitchen(0);
  Customer* customer = MakeCustomer();
  Step();
  EXPECT_EQ(customer->orderID, -1);
  EXPECT_TRUE(engine::Log::Contains("Customer: the kitchen has no menu, so there is nothing to order"));
  Seat(*customer, *table);
  ASSERT_TRUE(StepUntil([&] { return customer->state == S::WAVING; }, 5));
  // With orderID at -1 the order still moves the customer on to ORDEREDWAITING, but no icon is
  // made for it. Code that reads foodIcon in that state has to allow for an empty one.
  customer->TakeOrder();
  Step();
  EXPECT_EQ(customer->state, S::ORDEREDWAITING);
  EXPECT_FALSE(customer->foodIcon);
}

TEST_F(CustomerStateTest, AWholeVisitFromTheLineToTheExit) {
  // A single dish makes orderID certain to be 0, which is why handing over dish 0 further down
  // counts as the right order.
  MakeKitchen(1);
  Player* waiter = MakeWaiter();
  Table* table = MakeTable({60, 40, 0});
  // Starts at y 80 for a table at y 40, so the walk to the seat crosses the door line at 70 and
  // the tag can be checked on both sides of it.
  engine::Ref<Customer> customer = MakeCustomer({60, 80, 0});
  Step();
  ASSERT_EQ(customer->state, S::QUEUEWAITING);
  EXPECT_EQ(Child(*customer, 0)->tag, "Untagged");  // still outside the door (y above 70)

  Seat(*customer, *table);
  EXPECT_EQ(Child(*customer, 0)->tag, "Customer");
  EXPECT_TRUE(Child(*customer, 3)->ActiveSelf());  // the bubble shows once seated
  EXPECT_TRUE(RigAnimator(*customer, 0)->GetBool("Sitting"));
  // Either seat may have been picked, so the target is looked up through seatIndex once the
  // customer sits: child 0 of the table's child with that index. Only x and y are compared, as
  // depth does not matter here.
  const engine::Vector3 seat = table->transform->GetChild(customer->seatIndex)->GetChild(0)->Position();
  EXPECT_LT((customer->transform->Position() - seat).XY().Magnitude(), 1.5f);

  ASSERT_TRUE(StepUntil([&] { return customer->state == S::WAVING; }, 3));
  EXPECT_EQ(Child(*customer, 3)->tag, "Ready Thought Bubble");
  customer->TakeOrder();
  // ORDERED lasts a single frame: TakeOrder enters it inside the call and the next Step already
  // moves on, so it has to be checked before stepping.
  EXPECT_EQ(customer->state, S::ORDERED);
  ASSERT_TRUE(customer->foodIcon);
  EXPECT_EQ(customer->foodIcon->tag, "Bubble Food");
  Step();
  EXPECT_EQ(customer->state, S::ORDEREDWAITING);

  // The hands must be filled before GiveFood, which takes the dish from the waiter and enters
  // EATINGSTART within the call.
  Hold(*waiter, {0});
  customer->GiveFood();
  EXPECT_EQ(customer->state, S::EATINGSTART);
  EXPECT_EQ(waiter->currentHold, 0);
  Step();
  EXPECT_EQ(customer->state, S::EATING);
  EXPECT_FALSE(Child(*customer, 3)->ActiveSelf());  // bubble, dish icon and child 5 hidden
  EXPECT_FALSE(customer->foodIcon->ActiveSelf());
  EXPECT_FALSE(Child(*customer, 5)->ActiveSelf());
  // While it eats, child 1 is drawn in place of the customer's own sprite. The renderer has to be
  // back on by LEAVING, or the customer would walk out unseen.
  EXPECT_TRUE(Child(*customer, 1)->ActiveSelf());
  EXPECT_FALSE(customer->spriteRenderer->enabled);

  ASSERT_TRUE(StepUntil([&] { return customer->state == S::LEAVING; }, 5));
  EXPECT_EQ(customer->overallRating, 9);  // every stage ended with most of its patience left
  ASSERT_EQ(table->payments.size(), 1u);
  EXPECT_EQ(table->payments[0]->amount, 10);
  EXPECT_EQ(levelManager->customersServed, 1);
  EXPECT_TRUE(customer->spriteRenderer->enabled);

  ASSERT_TRUE(StepUntil([&] { return Gone(customer); }, 10));
  EXPECT_EQ(levelManager->customersLeft, 1);
  EXPECT_TRUE(levelManager->customersList.empty());
  EXPECT_TRUE(table->customers.empty());

  // The trace follows the visit state by state.
  std::vector<std::string> states;
  // The comparison is exact, so a skipped, repeated or reordered state fails. QUEUEWALKING,
  // SEATED, WAVINGSTART and EATINGFINISH pass between the checks above and are covered only here.
  for (const auto& event : Events("state")) states.push_back(event["state"]);
  EXPECT_EQ(states, (std::vector<std::string>{"QUEUEWAITING", "QUEUEWALKING", "SEATED", "WAVINGREADING",
                                              "WAVINGSTART", "WAVING", "ORDERED", "ORDEREDWAITING",
                                              "EATINGSTART", "EATING", "EATINGFINISH", "LEAVING"}));
  ASSERT_EQ(Events("order").size(), 1u);
  EXPECT_EQ(Events("serve")[0]["right"], true);
  EXPECT_EQ(Events("pay")[0]["amount"], 10);
  EXPECT_EQ(Events("leave").size(), 1u);
}

TEST_F(CustomerStateTest, ASingleCustomerPicksEitherSeatAndFacesItsTableMateSide) {
  Table* table = MakeTable();
  bool seen[2] = {false, false};
  // Stops as soon as both seats have come up. With an even pick, twelve tries all landing on one
  // seat have a chance of 2 * (1/2)^12, or 1 in 2048.
  for (int i = 0; i < 12 && !(seen[0] && seen[1]); ++i) {
    Customer* customer = MakeCustomer({60, 60, 0});
    customer->seatIndex = 1 - i % 2;  // what it picks must not depend on what it held
    Step();
    Seat(*customer, *table);
    const int seatIndex = customer->seatIndex;
    ASSERT_TRUE(seatIndex == 0 || seatIndex == 1);
    seen[seatIndex] = true;
    const engine::Transform& bubble = Child(*customer, 3)->transform;
    if (seatIndex == 0) {
      EXPECT_TRUE(customer->unit->facingRight);
      EXPECT_GT(customer->transform->localScale.x, 0);
      EXPECT_FLOAT_EQ(bubble.localPosition.x, 4);
      EXPECT_EQ(bubble.localRotation, engine::Quaternion::Identity());
    } else {
      EXPECT_FALSE(customer->unit->facingRight);
      EXPECT_LT(customer->transform->localScale.x, 0);
      // The customer's x scale is negative here, so a local x of -4 comes out on the same side as
      // the 4 of seat 0.
      EXPECT_FLOAT_EQ(bubble.localPosition.x, -4);
      // Angle gives only the amount of turn, so the axis is not checked; the tolerance takes up
      // float rounding near 180 degrees.
      EXPECT_NEAR(engine::Quaternion::Angle(bubble.localRotation, engine::Quaternion::Identity()), 180, 0.01);
    }
    world->Destroy(customer->gameObject);
    // The customer is destroyed while seated and never walks out, so its entry is removed by hand
    // to give the next round an empty table.
    table->customers.clear();
    Step();
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(CustomerStateTest, ACustomerOfAPairKeepsTheSeatItWasGiven) {
  Table* table = MakeTable();
  // Each seat is given twice, with a repeat and a change in both directions. A seat picked at
  // random would match all four only once in 16 runs.
  for (int seat : {0, 1, 1, 0}) {
    Customer* customer = MakeCustomer();
    Customer* partner = MakeCustomer();
    // The link alone marks the customer as one of a pair. The partner is neither linked back nor
    // seated.
    customer->SetGroupedCustomer(partner);
    customer->SetSeatIndex(seat);
    Step();
    Seat(*customer, *table);
    EXPECT_EQ(customer->seatIndex, seat);
    world->Destroy(customer->gameObject);
    world->Destroy(partner->gameObject);
    table->customers.clear();
    Step();
  }
}

TEST_F(CustomerStateTest, ReadingTheMenuTakesWaveDurationAndAZeroLengthCountdownStillEnds) {
  Table* table = MakeTable();
  Customer* reader = MakeCustomer();
  Step();
  Seat(*reader, *table);
  // Together with the 0.2 allowed below, this brackets the countdown: still reading at 1.9, waving
  // by about 2.1.
  StepSeconds(1.9);
  EXPECT_EQ(reader->state, S::WAVINGREADING);
  EXPECT_TRUE(RigAnimator(*reader, 3)->GetBool("Waving"));
  ASSERT_TRUE(StepUntil([&] { return reader->state == S::WAVING; }, 0.2));
  EXPECT_TRUE(RigAnimator(*reader, 3)->GetBool("Ready"));
  EXPECT_FALSE(RigAnimator(*reader, 3)->GetBool("Waving"));

  // A countdown of 0 ends inside the call that starts it; the state must not wait for it for ever.
  tune = [](Customer& customer) {
    customer.waveDuration = 0;
    customer.eatDuration = 0;
  };
  Customer* hasty = MakeCustomer({70, 60, 0});
  Step();
  Seat(*hasty, *table);
  EXPECT_TRUE(StepUntil([&] { return hasty->state == S::WAVING; }, 0.1));
  // Entered by hand, so no order or dish is needed. With eatDuration at 0 and no table-mate to
  // wait for, EATING and EATINGFINISH must both pass within 0.1.
  hasty->SetState(S::EATINGSTART);
  EXPECT_TRUE(StepUntil([&] { return hasty->state == S::LEAVING; }, 0.1));
}

TEST_F(CustomerStateTest, TapFeedbackGrowsMeowsAndSetsTapped) {
  Customer* customer = MakeCustomer();
  Step();
  LerpScale* tween = customer->lerping.Get();
  ASSERT_NE(tween, nullptr);
  engine::AudioSource* voice = customer->audioSource.Get();

  // Walking to its seat: no feedback at all.
  customer->state = S::QUEUEWALKING;
  // The state was written to the field and no frame runs before the checks, so only what this call
  // does with that state is measured.
  customer->CustomerFeeback();
  EXPECT_EQ(tween->lerpState, LerpStateScale::NONE);
  EXPECT_FALSE(RigAnimator(*customer, 0)->GetBool("Tapped"));
  EXPECT_FALSE(voice->IsPlaying());

  // Any other state: grows from its scale, meows at a pitch from 0.7 to 1.3, "Tapped".
  customer->state = S::WAVING;
  customer->transform->localScale = {1.2f, 1.2f, 1};
  customer->CustomerFeeback();
  EXPECT_EQ(tween->lerpState, LerpStateScale::GROW);
  EXPECT_EQ(tween->startScale, engine::Vector2(1.2f, 1.2f));
  // The target is the current scale plus 0.5 on each axis: 1.2 becomes 1.7. Starting from 1.2 and
  // not 1 shows that the scale is read from the transform.
  EXPECT_EQ(tween->endScale, engine::Vector2(1.7f, 1.7f));
  EXPECT_GE(voice->pitch, 0.7f);
  EXPECT_LE(voice->pitch, 1.3f);
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_TRUE(RigAnimator(*customer, 0)->GetBool("Tapped"));

  // A tap while the tween is still busy changes nothing.
  tween->startScale = {9, 9};
  // No frame has run since the last tap, so the tween is still in GROW. A restart would replace
  // the marker 9 with the transform's 1.2.
  customer->CustomerFeeback();
  EXPECT_EQ(tween->startScale, engine::Vector2(9, 9));
}

TEST_F(CustomerStateTest, TapFeedbackOnALeftFacingCustomerGrowsItWithoutNarrowingIt) {
  Customer* customer = MakeCustomer();
  Step();
  customer->state = S::WAVING;
  customer->transform->localScale = {-1, 1, 1};  // mirrored to face left, as seat 1 does
  customer->CustomerFeeback();
  EXPECT_EQ(customer->lerping->startScale, engine::Vector2(-1, 1));
  // The 0.5 goes on away from zero: -1 becomes -1.5. Adding it with its sign ignored would give
  // -0.5, a customer half as wide.
  EXPECT_EQ(customer->lerping->endScale, engine::Vector2(-1.5f, 1.5f));
}

TEST_F(CustomerStateTest, TappingAnEatingCustomerSetsTappedOnBothRigsUntilTheTweenRests) {
  Customer* customer = MakeCustomer();
  Step();
  // EATING is entered directly, so its countdown is started by hand. At 30 it outlasts the 4
  // seconds or so stepped below, and the customer is still eating when the tween rests.
  customer->StartTimer(false, 30);
  customer->SetState(S::EATING);
  customer->CustomerFeeback();
  engine::Animator* standard = RigAnimator(*customer, 0);
  engine::Animator* eating = RigAnimator(*customer, 1);
  EXPECT_TRUE(standard->GetBool("Tapped"));
  EXPECT_TRUE(eating->GetBool("Tapped"));
  StepSeconds(1);
  EXPECT_TRUE(standard->GetBool("Tapped"));  // still swelling
  ASSERT_TRUE(StepUntil([&] { return customer->lerping->lerpState == LerpStateScale::NONE; }, 3));
  // Gives the customer a frame in which to see the resting tween and clear the flag on both rigs.
  Step();
  EXPECT_FALSE(standard->GetBool("Tapped"));
  EXPECT_FALSE(eating->GetBool("Tapped"));
}

TEST_F(CustomerStateTest, APairPaysOnlyWhenBothHaveEatenEachOnceAtItsOwnSeat) {
  Table* table = MakeTable();
  Customer* quick = MakeCustomer();
  Customer* slow = MakeCustomer({70, 60, 0});
  quick->SetGroupedCustomer(slow);
  slow->SetGroupedCustomer(quick);
  quick->SetSeatIndex(0);
  slow->SetSeatIndex(1);
  quick->eatDuration = 1;
  slow->eatDuration = 4;
  Step();
  // Walk, menu and order are left out, and both start eating in the same frame, so only
  // eatDuration sets them apart: quick is done near 1, the check below falls near 3, slow is done
  // near 4.
  for (Customer* customer : {quick, slow}) {
    table->AddCustomer(customer);
    customer->AssignTable(table);
    customer->SetState(S::EATINGSTART);
  }
  ASSERT_TRUE(StepUntil([&] { return quick->state == S::EATINGFINISH; }, 2));
  StepSeconds(2);
  EXPECT_EQ(quick->state, S::EATINGFINISH);  // waits for its table-mate, no countdown running
  EXPECT_FALSE(quick->timer);
  EXPECT_TRUE(table->payments.empty());

  ASSERT_TRUE(StepUntil([&] { return quick->state == S::LEAVING && slow->state == S::LEAVING; }, 3));
  ASSERT_EQ(table->payments.size(), 2u);
  EXPECT_EQ(levelManager->customersServed, 2);
  // Children 0 and 1 of a table are its seats; 2 and 3 mark where the money for seats 0 and 1 is
  // laid.
  const engine::Vector3 places[] = {table->transform->GetChild(2)->Position(),
                                    table->transform->GetChild(3)->Position()};
  std::set<int> placesPaid;
  for (const auto& money : table->payments) {
    for (int seat = 0; seat < 2; ++seat) {
      // Collecting places in a set leaves the order of payment open, while two payments on one
      // spot give a single entry and fail.
      if ((money->transform->Position() - places[seat]).Magnitude() < 0.01f) placesPaid.insert(seat);
    }
  }
  EXPECT_EQ(placesPaid, (std::set<int>{0, 1}));
  StepSeconds(1);
  EXPECT_EQ(table->payments.size(), 2u);  // each paid once
}

TEST_F(CustomerStateTest, ACustomerDoneEatingLeavesUnpaidWhenItsTableMateRunsOutOfPatience) {
  Table* table = MakeTable();
  // Set by hand because no group was seated here. Without it the final check that the table is
  // free again would prove nothing.
  table->SetFilled(true);
  Customer* eater = MakeCustomer();
  Customer* waiting = MakeCustomer({70, 60, 0});
  eater->SetGroupedCustomer(waiting);
  waiting->SetGroupedCustomer(eater);
  waiting->SetSeatIndex(1);
  eater->eatDuration = 0.5f;
  Step();
  for (Customer* customer : {eater, waiting}) {
    table->AddCustomer(customer);
    customer->AssignTable(table);
  }
  eater->SetState(S::EATINGSTART);
  // Longer than the eater's 0.5, so the eater is already in EATINGFINISH, waiting for its mate,
  // when this patience runs out.
  waiting->StartTimer(true, 1);  // its dish patience
  waiting->SetState(S::ORDEREDWAITING);
  ASSERT_TRUE(StepUntil([&] { return eater->state == S::EATINGFINISH; }, 1));
  ASSERT_TRUE(StepUntil([&] { return eater->state == S::LEAVING; }, 6));
  EXPECT_EQ(waiting->state, S::LEAVING);
  EXPECT_TRUE(table->payments.empty());
  EXPECT_EQ(levelManager->customersServed, 0);
  // Only the one whose patience ran out counts as mad; the eater is neither served nor mad.
  EXPECT_EQ(levelManager->customersMad, 1);
  EXPECT_FALSE(table->filled);
  EXPECT_TRUE(table->customers.empty());
}

// Where a customer heads for when it leaves, by its x; and entering LEAVING twice walks out once.
TEST_F(CustomerStateTest, TheWalkOutHeadsForTheNearerExitAndHappensOnce) {
  struct Case {
    float x;
    engine::Vector3 exit;
  };
  // The exits lie at x -50 and 230, so the midpoint is 90. There both are 140 away and the left
  // one wins; at 90.5 the distances are 140.5 and 139.5 and the right one does.
  for (const Case& c : {Case{90, {-50, 15, 0}}, Case{90.5f, {230, 30, 0}}}) {
    SCOPED_TRACE(c.x);
    const int leftBefore = levelManager->customersLeft;
    engine::Ref<Customer> customer = MakeCustomer({c.x, 40, 0});
    Step();
    customer->SetState(S::LEAVING);
    Step();
    EXPECT_EQ(customer->leavePoint, c.exit);
    customer->SetState(S::LEAVING);  // again, as a table and the line might both do
    Step();
    ASSERT_TRUE(StepUntil([&] { return Gone(customer); }, 10));
    EXPECT_EQ(levelManager->customersLeft, leftBefore + 1);
  }
  // Two customers each entered LEAVING twice, so 2 events and not 4 show that the second entry was
  // ignored.
  EXPECT_EQ(Events("leave").size(), 2u);
}

TEST_F(CustomerStateTest, AWalkOutWhoseMoverStopsShortOfTheExitStillEnds) {
  engine::Ref<Customer> customer = MakeCustomer({60, 40, 0});
  Step();
  customer->SetState(S::LEAVING);
  Step();
  // The walk ends well away from the exit (a path that stops off to the side, or a new request).
  const engine::Vector3 here = customer->unit->transform->Position();
  // Replaces the path with one point 3 units away, over 100 units from the exit at x -50. The
  // customer can only be removed because its mover came to rest, not because it arrived.
  customer->unit->MoveOverride({here + engine::Vector3{3, 0, 0}});
  ASSERT_TRUE(StepUntil([&] { return Gone(customer); }, 2));
  EXPECT_EQ(levelManager->customersLeft, 1);
}

TEST_F(CustomerStateTest, AStateOutsideTheEnumerationIsLoggedEveryFrame) {
  Customer* customer = MakeCustomer();
  Step();
  customer->state = static_cast<S>(42);
  Step(3);
  // One entry for each of the three frames. The value also stays 42, so the machine does not fall
  // back to a known state.
  EXPECT_EQ(engine::Log::Count("NO STATE FOR CUSTOMER"), 3);
  EXPECT_EQ(customer->state, static_cast<S>(42));
  EXPECT_STREQ(CustomerStateName(customer->state), "UNKNOWN");
}

}  // namespace
}  // namespace cafe
