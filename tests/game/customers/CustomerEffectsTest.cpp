// The customer's visible signals: the thought bubble's three looks, the delayed sprite effect and
// the flashes that follow the rigs.
#include <gtest/gtest.h>

#include "game/customers/CameraFlash.h"
#include "game/customers/DelayCustomerEffect.h"
#include "tests/game/customers/CustomerFixture.h"

namespace cafe {
namespace {

using S = CustomerState;

// Adds nothing to the fixture; the derived type gives these tests their own suite name, and the
// fixture's SetUp and TearDown run around each one.
struct CustomerEffectsTest : testing::CustomerFixture {};

TEST_F(CustomerEffectsTest, TheBubbleReadsThenIsReadyThenDrawsTheOrderedDishOverItself) {
  MakeKitchen(2);
  Table* table = MakeTable();
  Customer* customer = MakeCustomer();
  Step();
  // The fixture's template puts the bubble at child index 3 and keeps it inactive at first.
  engine::GameObject* bubbleObject = Child(*customer, 3);
  auto* bubble = bubbleObject->GetComponent<ThoughtBubble>();
  engine::Animator* look = bubbleObject->GetComponent<engine::Animator>();
  table->AddCustomer(customer);
  customer->AssignTable(table);
  ASSERT_TRUE(StepUntil([&] { return customer->state == S::WAVINGREADING; }, 10));
  // StepUntil returns as soon as the state holds, so this extra frame gives the bubble a step of
  // its own before its fields are read.
  Step();
  EXPECT_EQ(bubble->parentCustomer.Get(), customer->gameObject);
  EXPECT_TRUE(look->GetBool("Waving"));
  EXPECT_NE(bubbleObject->tag, "Ready Thought Bubble");

  ASSERT_TRUE(StepUntil([&] { return customer->state == S::WAVING; }, 3));
  EXPECT_FALSE(look->GetBool("Waving"));
  EXPECT_TRUE(look->GetBool("Ready"));
  EXPECT_EQ(bubbleObject->tag, "Ready Thought Bubble");
  EXPECT_EQ(bubbleObject->GetComponent<engine::SpriteRenderer>()->sprite, readySprite);

  // No step follows, so the look, the tag and the dish icon must all be in place when TakeOrder
  // returns.
  customer->TakeOrder();
  EXPECT_FALSE(look->GetBool("Ready"));
  EXPECT_TRUE(look->GetBool("Waiting"));
  EXPECT_EQ(bubbleObject->tag, "Ready Thought Bubble");  // kept after the order
  ASSERT_TRUE(customer->foodIcon);
  // The template gives the bubble sorting order 30; the dish needs a higher one to draw in front
  // of it.
  EXPECT_EQ(customer->foodIcon->GetComponent<engine::SpriteRenderer>()->sortingOrder, 30 + 10);
}

TEST_F(CustomerEffectsTest, ABubbleWhoseCustomerOrDishIconIsGoneOnlyChangesItsOwnLook) {
  // A bubble on an object that is no customer, and one whose customer has no dish icon.
  engine::GameObject* stranger = world->CreateGameObject("NotACustomer");
  engine::GameObject* loose = world->CreateGameObject("Bubble", &stranger->transform);
  loose->AddComponent<engine::Animator>();
  auto* lonely = loose->AddComponent<ThoughtBubble>();
  Customer* customer = MakeCustomer();
  Step();
  engine::GameObject* bubbleObject = Child(*customer, 3);
  // Switched on by hand, because this customer is never seated and takes no order, which also
  // leaves it without a dish icon.
  bubbleObject->SetActive(true);
  Step();
  for (ThoughtBubble* bubble : {lonely, bubbleObject->GetComponent<ThoughtBubble>()}) {
    bubble->Ready();
    bubble->Activate();
    EXPECT_TRUE(bubble->animator->GetBool("Waiting"));
  }
  world->Destroy(stranger);
  Step();
}

TEST_F(CustomerEffectsTest, ADelayedEffectStaysHiddenForDelayByFromItsFirstFrame) {
  struct Case {
    float delayBy;
  };
  for (const Case& c : {Case{10}, Case{0.5f}}) {
    SCOPED_TRACE(c.delayBy);
    engine::GameObject* object = world->CreateGameObject("Sparkle");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    auto* effect = object->AddComponent<DelayCustomerEffect>();
    // Only the 0.5 case writes the field, so the 10 case checks the component's own default.
    if (c.delayBy != 10) effect->delayBy = c.delayBy;
    EXPECT_FLOAT_EQ(effect->delayBy, c.delayBy);  // 10 when left alone
    Step();
    EXPECT_FALSE(sprite->enabled);
    // The two checks bracket the delay. For 0.5 the sprite is still hidden after 1 + 24 frames
    // (about 0.42 s) and must show after 12 more (about 0.62 s).
    StepSeconds(c.delayBy - 0.1);
    EXPECT_FALSE(sprite->enabled);
    StepSeconds(0.2);
    EXPECT_TRUE(sprite->enabled);
  }
}

TEST_F(CustomerEffectsTest, TheFlashesFollowTheRigsOnceTheCustomerEats) {
  Customer* customer = MakeCustomer();
  engine::GameObject* standardFlash = world->CreateGameObject("StandardFlash", customer->transform);
  engine::GameObject* eatingFlash = world->CreateGameObject("EatingFlash", customer->transform);
  auto* flash = customer->gameObject->AddComponent<CameraFlash>();
  flash->standardFlash = standardFlash;
  flash->eatingFlash = eatingFlash;
  Step();

  // Until it eats, the flashes stay as the template has them (both on here).
  for (S state : {S::QUEUEWAITING, S::WAVING, S::ORDEREDWAITING}) {
    // Written straight to the field, so nothing that SetState does on a change takes part here.
    customer->state = state;
    Step();
    EXPECT_TRUE(standardFlash->ActiveSelf());
    EXPECT_TRUE(eatingFlash->ActiveSelf());
  }
  // Thirty seconds far outlast the single step below, so the countdown cannot run out before the
  // flashes are checked.
  customer->StartTimer(false, 30);
  customer->SetState(S::EATING);
  Step();
  EXPECT_FALSE(standardFlash->ActiveSelf());
  EXPECT_TRUE(eatingFlash->ActiveSelf());
  customer->SetState(S::EATINGFINISH);
  flash->Update();  // the customer's own step would hide its children and walk out
  EXPECT_TRUE(standardFlash->ActiveSelf());
  EXPECT_FALSE(eatingFlash->ActiveSelf());
}

}  // namespace
}  // namespace cafe
