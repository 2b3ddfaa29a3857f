// The accessibility settings in a real café, each one's effect on what the player sees or does:
// a generous tap beside a waving cat reaches it (and walks the waiter without the setting), the
// relaxed mode makes every customer half as patient again and nothing else, and the end screen
// says so, the colour-safe cues give the patience meter and a chosen dish shapes of their own,
// and reduced motion keeps a tapped cat from swelling and the money's coin free of glitter.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEmitter.h"
#include "game/art/Art.h"
#include "game/customers/CafeLooks.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/day/ActionController.h"
#include "game/navigation/Unit.h"
#include "game/saves/Accessibility.h"
#include "game/scenes/CafeTemplates.h"
#include "game/service/FoodItem.h"
#include "game/service/Player.h"
#include "game/service/Table.h"
#include "tests/game/scenes/CafeSceneFixture.h"

namespace cafe::testing {
namespace {

// Each test sets an option, opens a real café and watches the customers, taps or effects it should
// change, mostly running once with the option and once without so that the plain behaviour is
// pinned too. The option is set before the café opens. Options outlive a single test, so TearDown
// reloads them after the fixture has gone, or one test's choice would reach the next.
struct AccessibilityCafeTest : CafeSceneFixture {
  void TearDown() override {
    CafeSceneFixture::TearDown();
    Accessibility::Reload();
  }
  // The first group seated at table 0 and its first customer waving for the waiter.
  Customer* WavingCustomer() {
    // These are EXPECT and not ASSERT because the function returns a value, which ASSERT does not
    // allow. A failed wait is recorded and the steps go on.
    EXPECT_TRUE(StepUntil([] { return CustomerSpawner::Instance->CustomerQueueCount() > 0; }, 10));
    Step(2);
    Table* table = LevelManager::Instance->tableList[0].Get();
    // The tap on the table, a little above its origin, is what seats the waiting group.
    Tap({table->transform->Position().x, table->transform->Position().y + 5});
    EXPECT_TRUE(StepUntil([table] { return !table->customers.empty(); }, 2));
    // Null when nobody sat down; the wait below checks for that, and callers must check the result
    // before using it.
    Customer* customer = table->customers.empty() ? nullptr : table->customers[0].Get();
    EXPECT_TRUE(StepUntil([customer] { return customer && customer->state == CustomerState::WAVING; }, 30));
    return customer;
  }
  // The customer first registered once one has come in.
  Customer* FirstCustomer() {
    EXPECT_TRUE(StepUntil([] { return !LevelManager::Instance->customersList.empty(); }, 10));
    Step(1);
    // Null if nobody came in within the limit, so callers assert on it first.
    return LevelManager::Instance->customersList.empty() ? nullptr
                                                         : LevelManager::Instance->customersList[0].Get();
  }
};

TEST_F(AccessibilityCafeTest, AGenerousTapBesideAWavingCatSelectsItAndWithoutItWalksTheWaiter) {
  for (bool generous : {true, false}) {
    SCOPED_TRACE(generous ? "generous taps" : "as designed");
    Accessibility::Set(Assist::GENEROUS_TAPS, generous);
    OpenCafe(0, 2);
    Customer* customer = WavingCustomer();
    ASSERT_NE(customer, nullptr);
    Table* table = customer->table.Get();
    ASSERT_FALSE(table->selected);

    // 30 px beside the cat, on its side away from the table, level with its middle.
    const engine::Camera& camera = *engine::Camera::Main();
    const auto* body = customer->gameObject->GetComponent<engine::BoxCollider2D>();
    const engine::Vector2 centre = body->WorldCentre();
    // Seat 0 is on the table's left and the other seat on its right, so the tap moves outwards and
    // cannot land on the table.
    const float away = customer->seatIndex == 0 ? -1.f : 1.f;
    // Asking for the closest point to a spot 100 units out gives the collider's outer edge at the
    // height of its middle.
    const engine::Vector2 edge = body->ClosestPoint({centre.x + away * 100, centre.y});
    const engine::Vector3 edgeOnScreen = camera.WorldToScreenPoint({edge.x, edge.y, 0});
    // The offset is added in screen pixels and then turned back into world units, because the
    // reach of a generous tap is a matter of pixels. At the scale noted in the next test, 30 px is
    // under 4.4 units.
    const engine::Vector3 tapOnScreen{edgeOnScreen.x + away * 30, edgeOnScreen.y, 0};
    const engine::Vector3 tap = camera.ScreenToWorldPoint(tapOnScreen);
    // With no collider under the point itself, a selected cat can only be due to the wider reach.
    ASSERT_TRUE(engine::Physics2D::OverlapPointAll(tap.XY()).empty()) << "the tap misses every collider";

    Tap(tap.XY());
    ActionController* taps = world->FindObjectsOfType<ActionController>().front();
    if (generous) {
      EXPECT_EQ(taps->action, ActionController::CUSTOMER);
      EXPECT_TRUE(table->selected) << "the waiter is sent to the cat's table";
    } else {
      EXPECT_EQ(taps->action, ActionController::WALK);
      EXPECT_FALSE(table->selected);
      // Without the setting the waiter's last walk request must be the tapped point itself, not
      // one pulled towards the cat.
      const engine::Vector3 walkTo = Player::Instance->unit->previousPointerRequest;
      EXPECT_NEAR(walkTo.x, tap.x, 0.5f);
      EXPECT_NEAR(walkTo.y, tap.y, 0.5f);
    }
  }
}

TEST_F(AccessibilityCafeTest, AGenerousTapFarFromEverythingStillWalks) {
  Accessibility::Set(Assist::GENEROUS_TAPS, true);
  OpenCafe(0, 2);
  Step(10);
  // The middle of the floor, well clear of every collider (48 px is under 7 units here).
  engine::Vector2 open{90, 20};
  // Checks the premise before the tap: if the café's layout changes and something comes within 8
  // units of the spot, the test says so here instead of failing for an unclear reason.
  for (engine::Collider2D* c : world->FindObjectsOfType<engine::Collider2D>()) {
    const engine::Vector2 near = c->ClosestPoint(open);
    ASSERT_GT((near - open).Magnitude(), 8) << c->gameObject->name << " is too close to the test's tap";
  }
  Tap(open);
  EXPECT_EQ(world->FindObjectsOfType<ActionController>().front()->action, ActionController::WALK);
  EXPECT_NEAR(Player::Instance->unit->previousPointerRequest.x, open.x, 0.5f);
}

TEST_F(AccessibilityCafeTest, RelaxedModeMakesCustomersHalfAsPatientAgainAndNothingElse) {
  struct Seen {
    float queue, wave, order, anger, waveDuration, eatDuration, complexity, speed;
    int maxTip;
  };
  Seen seen[2];
  for (int relaxed = 0; relaxed < 2; ++relaxed) {
    Accessibility::Set(Assist::RELAXED_MODE, relaxed == 1);
    // The same seed before each opening makes both runs draw the same first customer. Without it
    // the random differences between two cats would drown the factor of 1.5.
    engine::Random::InitState(7);
    OpenCafe(0, 2);
    // Turning the setting on does not mark the day by itself; the mark comes with the first
    // customer, as the check after FirstCustomer shows.
    EXPECT_FALSE(Accessibility::DayWasRelaxed()) << "nobody has come in yet";
    const Customer* c = FirstCustomer();
    ASSERT_NE(c, nullptr);
    // The values are copied in the order of the fields of Seen, since the next OpenCafe replaces
    // the scene this customer lives in.
    seen[relaxed] = {c->queuePatience,   c->wavePatience, c->orderPatience,
                     c->angerThreshold,  c->waveDuration, c->eatDuration,
                     c->orderComplexity, c->speed,        c->maxTip};
    EXPECT_EQ(Accessibility::DayWasRelaxed(), relaxed == 1);
  }
  const Seen& as = seen[0];
  const Seen& relaxed = seen[1];
  // A patience of 20 would become 30. Only the three patience values are scaled.
  EXPECT_FLOAT_EQ(relaxed.queue, as.queue * 1.5f);
  EXPECT_FLOAT_EQ(relaxed.wave, as.wave * 1.5f);
  EXPECT_FLOAT_EQ(relaxed.order, as.order * 1.5f);
  // Compared exactly: equal draws must give equal numbers, so this would also catch relaxed mode
  // taking an extra random number and shifting the later ones.
  EXPECT_EQ(relaxed.anger, as.anger);
  EXPECT_EQ(relaxed.waveDuration, as.waveDuration);
  EXPECT_EQ(relaxed.eatDuration, as.eatDuration);
  EXPECT_EQ(relaxed.complexity, as.complexity);
  EXPECT_EQ(relaxed.speed, as.speed);
  EXPECT_EQ(relaxed.maxTip, as.maxTip);
}

TEST_F(AccessibilityCafeTest, TheEndScreenMarksARelaxedDayOnly) {
  // The relaxed day comes first on purpose: the second pass then shows that BeginDay clears the
  // note it left.
  for (bool relaxed : {true, false}) {
    SCOPED_TRACE(relaxed ? "relaxed" : "as designed");
    Accessibility::BeginDay();
    if (relaxed) Accessibility::NoteRelaxedCustomer();
    engine::SceneManager::LoadNow(4);
    Step(2);
    engine::GameObject* mark = nullptr;
    // Skips objects already waiting for removal, so that the mark from the first pass's end screen
    // is not taken for the new one.
    for (const auto& object : world->Objects()) {
      if (object->name == "Relaxed Mark" && !object->IsPendingRemoval()) mark = object.get();
    }
    // The mark has to exist on both days; only whether it is active tells them apart.
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->ActiveSelf(), relaxed);
  }
}

TEST_F(AccessibilityCafeTest, ColourSafeCuesGiveThePatienceMeterAShapeForEachLevel) {
  for (bool safe : {false, true}) {
    SCOPED_TRACE(safe ? "colour-safe cues" : "as designed");
    Accessibility::Set(Assist::COLOUR_SAFE_CUES, safe);
    OpenCafe(0, 2);
    Customer* customer = FirstCustomer();
    ASSERT_NE(customer, nullptr);
    // The meter is read while the cat waits in the queue, because the stages below are shares of
    // its queue patience.
    ASSERT_TRUE(StepUntil([customer] { return customer->state == CustomerState::QUEUEWAITING; }, 20));
    Step(2);
    PatienceMeter* meter = customer->gameObject->GetComponentInChildren<PatienceMeter>();
    engine::SpriteRenderer* badge = meter->cue.Get();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(meter->Level(), 0);
    EXPECT_EQ(badge->enabled, safe);
    if (!safe) {
      EXPECT_EQ(badge->sprite, nullptr) << "nothing drawn for the cue without the setting";
      // The shapes exist only with the setting on, so there are no stages to go through.
      continue;
    }
    struct Stage {
      float share;
      int level;
      const char* badge;
    } stages[] = {
        {0.9f, 0, "effect/cue/calm"}, {0.4f, 1, "effect/cue/worried"}, {0.1f, 2, "effect/cue/urgent"}};
    for (const Stage& stage : stages) {
      // Sets the time left directly instead of waiting for it to run down: with a patience of 20
      // the stages would be 18, 8 and 2. The single step after it lets the meter take the new
      // value up.
      customer->remainingTime = customer->queuePatience * stage.share;
      Step(1);
      EXPECT_EQ(meter->Level(), stage.level);
      EXPECT_EQ(badge->sprite, Art::Get(stage.badge)) << stage.badge;
      // Compared in world positions, since a cat that is mirrored to face the other way would flip
      // a local offset.
      EXPECT_LT(badge->transform->Position().x, meter->transform->Position().x)
          << "on the bar's left end as seen, whichever way the cat faces";
    }
  }
}

TEST_F(AccessibilityCafeTest, ColourSafeCuesTickADishTheWaiterIsSentFor) {
  for (bool safe : {false, true}) {
    SCOPED_TRACE(safe ? "colour-safe cues" : "as designed");
    Accessibility::Set(Assist::COLOUR_SAFE_CUES, safe);
    OpenCafe(0, 2);
    // The dish is placed straight from its template, so no order or kitchen is needed.
    engine::GameObject* dish = engine::Instantiate(DishTemplate(0, 0, 100), {100, 60, 0});
    Step(1);
    auto* cue = dish->GetComponent<DishCue>();
    EXPECT_FALSE(cue->Shown());
    // Set by hand in place of a tap. The cue follows the flag on the next frame, in both
    // directions.
    dish->GetComponent<FoodItem>()->selected = true;
    Step(1);
    EXPECT_EQ(cue->Shown(), safe);
    dish->GetComponent<FoodItem>()->selected = false;
    Step(1);
    EXPECT_FALSE(cue->Shown());
  }
}

TEST_F(AccessibilityCafeTest, ReducedMotionKeepsATappedCatStillAndTheCoinWithoutGlitter) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "as designed");
    Accessibility::Set(Assist::REDUCED_MOTION, reduced);
    OpenCafe(0, 2);
    Customer* customer = WavingCustomer();
    ASSERT_NE(customer, nullptr);
    // Taken before the tap, as the size that any swelling is measured from.
    const float rest = customer->transform->localScale.x;
    Tap(customer->gameObject->GetComponent<engine::BoxCollider2D>()->WorldCentre());
    float swell = 0;
    for (int i = 0; i < 20; ++i) {
      // Keeps the largest difference over 20 frames, so the test does not depend on the frame in
      // which the swelling peaks.
      swell = std::max(swell, std::abs(customer->transform->localScale.x - rest));
      Step(1);
    }
    if (reduced) {
      // Exactly 0, not merely small: with reduced motion the scale may not change at all.
      EXPECT_EQ(swell, 0);
    } else {
      EXPECT_GT(swell, 0.05f) << "a tapped cat swells as designed";
    }
    EXPECT_TRUE(LevelManager::Instance->tableList[0]->selected) << "the tap itself still counts";
    // Created after the setting is chosen and checked without a step, so the glitter must already
    // be off when the coin appears, not a frame later.
    engine::GameObject* coin = engine::Instantiate(MoneyGlitterTemplate(), {60, 40, 0});
    auto* trail = coin->GetComponentInChildren<engine::ParticleEmitter>();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->emitting, !reduced);
  }
}

}  // namespace
}  // namespace cafe::testing
