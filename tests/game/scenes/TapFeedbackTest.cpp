// Every tap on the café floor shows that it was heard: a cat still reading the menu shakes its
// menu (and the tap does nothing more), and a tap on bare floor leaves a ring where the waiter
// walks to, which fades away.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/day/ActionController.h"
#include "game/day/WalkMark.h"
#include "game/service/Table.h"
#include "tests/game/scenes/CafeSceneFixture.h"

namespace cafe::testing {
namespace {

struct TapFeedbackTest : CafeSceneFixture {
  static ActionController& Taps() {
    return *engine::World::Current().FindObjectOfType<ActionController>();
  }
};

TEST_F(TapFeedbackTest, ACatReadingTheMenuShakesItsMenuAndTakesNoOrder) {
  OpenCafe(0, 1);  // the tutorial's single customer
  ASSERT_TRUE(StepUntil([] { return CustomerSpawner::Instance->CustomerQueueCount() > 0; }, 10));
  Table* table = LevelManager::Instance->tableList.front().Get();
  Tap(table->transform->Position().XY());
  ASSERT_FALSE(table->customers.empty());
  engine::Ref<Customer> cat = table->customers.front();
  ASSERT_TRUE(StepUntil([&] { return cat->state == CustomerState::WAVINGREADING; }, 20));

  engine::GameObject* bubble = cat->thoughtBubble.Get();
  ASSERT_NE(bubble, nullptr);
  const engine::Quaternion rest = bubble->transform.localRotation;
  Tap(bubble->transform.Position().XY());
  ASSERT_EQ(Events("not_ready").size(), 1u);
  // The menu swings about, and comes back to rest.
  float largest = 0;
  for (int frame = 0; frame < 20; ++frame) {
    largest = std::max(largest, engine::Quaternion::Angle(rest, bubble->transform.localRotation));
    Step(1);
  }
  EXPECT_GT(largest, 2) << "the menu never shook";
  StepSeconds(0.6);
  EXPECT_NEAR(engine::Quaternion::Angle(rest, bubble->transform.localRotation), 0, 0.01);
  EXPECT_EQ(cat->state, CustomerState::WAVINGREADING) << "the tap did more than answer";
  EXPECT_FALSE(Happened("order"));
}

TEST_F(TapFeedbackTest, ATapOnBareFloorLeavesARingWhereTheWaiterGoes) {
  OpenCafe(0, 2);
  WalkMark* mark = Taps().walkMark.Get();
  ASSERT_NE(mark, nullptr);
  const auto* ring = mark->GetComponent<engine::SpriteRenderer>();
  Step(1);
  EXPECT_FALSE(ring->enabled) << "a ring before any walk";

  const engine::Vector2 floor{30, 12};
  Tap(floor);
  EXPECT_TRUE(ring->enabled);
  EXPECT_NEAR(mark->transform->Position().x, floor.x, 0.2);
  EXPECT_NEAR(mark->transform->Position().y, floor.y, 0.2);
  StepSeconds(mark->seconds);
  EXPECT_FALSE(ring->enabled) << "the ring never faded";

  // A tap that does something else (on a table nobody waits for is a walk too; the bin is not).
  Tap(engine::World::Current().Find("Bin")->transform.Position().XY());
  EXPECT_FALSE(ring->enabled) << "a ring for a tap on the bin";
}

}  // namespace
}  // namespace cafe::testing
