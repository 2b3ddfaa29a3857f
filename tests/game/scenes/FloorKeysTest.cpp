// The café day by keys: the arrows move the focus among what a tap could reach on the floor (and
// the buttons), and Return acts as a tap on it. The tutorial's customer is seated and its order
// taken with keys alone; Tab goes round every free table and the buttons; nothing under the
// pause shade keeps the focus.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/Input.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiSystem.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/menus/PauseBehavior.h"
#include "game/service/Table.h"
#include "tests/game/scenes/CafeSceneFixture.h"

namespace cafe::testing {
namespace {

struct FloorKeysTest : CafeSceneFixture {
  engine::Key key = engine::Key::UNKNOWN;

  void SetUp() override {
    CafeSceneFixture::SetUp();
    engine::UiSystem::Reset();
    engine::UiFocus::Reset();
    engine::UiSystem::Install(nullptr);
    world->inputPhase = [this] {
      engine::Input::BeginFrame();
      if (key != engine::Key::UNKNOWN) engine::Input::PressKey(key);
      engine::UiSystem::ProcessInput();
    };
  }
  void TearDown() override {
    engine::UiFocus::Reset();
    engine::UiSystem::Reset();
    CafeSceneFixture::TearDown();
  }
  // The café, with its opening fade cleared: the fade runs on real time, which a fixed-step test
  // does not pass, and until it clears it covers every spot, as it should.
  void Open(int day) {
    OpenCafe(0, day);
    if (engine::GameObject* fade = engine::World::Current().Find("TransitionCanvas")) fade->SetActive(false);
  }
  void Press(engine::Key pressed) {
    key = pressed;
    Step(1);
    key = engine::Key::UNKNOWN;
    engine::Input::ReleaseKey(pressed);
    Step(1);
  }
  // Arrows toward `object` until it has the focus; false if it never does.
  bool FocusOn(const engine::GameObject& object) {
    const engine::Vector3 target = engine::Camera::Main()->WorldToScreenPoint(object.transform.Position());
    if (!engine::UiFocus::RingShown()) Press(engine::Key::DOWN);
    for (int tries = 0; tries < 12; ++tries) {
      if (engine::UiFocus::FocusedSpot() == object.Serial()) return true;
      const engine::Vector2 from = RingMiddle();
      const float dx = target.x - from.x, dy = target.y - from.y;
      Press(std::abs(dx) > std::abs(dy) ? (dx > 0 ? engine::Key::RIGHT : engine::Key::LEFT)
                                        : (dy > 0 ? engine::Key::DOWN : engine::Key::UP));
    }
    return engine::UiFocus::FocusedSpot() == object.Serial();
  }
  // The middle of what has the focus, on the screen.
  static engine::Vector2 RingMiddle() {
    if (engine::UiElement* element = engine::UiFocus::Focused()) {
      const engine::ScreenRect r = element->Rect();
      return {r.x + r.w / 2, r.y + r.h / 2};
    }
    for (const engine::FocusSpot& spot : engine::UiFocus::spotSource()) {
      if (spot.id == engine::UiFocus::FocusedSpot()) return {spot.rect.x + spot.rect.w / 2, spot.rect.y + spot.rect.h / 2};
    }
    return {0, 0};
  }
};

TEST_F(FloorKeysTest, ATableIsSeatedAndAnOrderTakenWithKeysAlone) {
  Open(1);
  ASSERT_TRUE(engine::UiFocus::spotSource) << "the café offers no spots";
  ASSERT_TRUE(StepUntil([] { return CustomerSpawner::Instance->CustomerQueueCount() > 0; }, 10));
  Table* table = LevelManager::Instance->tableList.front().Get();
  ASSERT_TRUE(FocusOn(*table->gameObject)) << "the free table never took the focus";
  EXPECT_TRUE(engine::UiFocus::RingShown());
  Press(engine::Key::RETURN);
  Step(2);
  ASSERT_TRUE(table->filled) << "Return did not seat the group";
  ASSERT_FALSE(table->customers.empty());

  engine::Ref<Customer> cat = table->customers.front();
  ASSERT_TRUE(StepUntil([&] { return cat->state == CustomerState::WAVING; }, 20));
  ASSERT_TRUE(FocusOn(*cat->gameObject)) << "the waving cat never took the focus";
  Press(engine::Key::RETURN);
  ASSERT_TRUE(StepUntil([&] { return cat->state == CustomerState::ORDEREDWAITING; }, 15))
      << "the waiter never took the order";
  EXPECT_TRUE(Happened("order"));
}

TEST_F(FloorKeysTest, TabReachesEveryFreeTableAndRoundToTheButtons) {
  Open(2);
  ASSERT_TRUE(StepUntil([] { return CustomerSpawner::Instance->CustomerQueueCount() > 0; }, 20));
  // Someone waits: the free tables are spots, beside the screen's buttons.
  std::set<uint64_t> tables;
  for (const engine::Ref<Table>& table : LevelManager::Instance->tableList) tables.insert(table->gameObject->Serial());
  std::set<uint64_t> reached;
  bool button = false;
  Press(engine::Key::TAB);  // shows the focus
  for (int i = 0; i < 12; ++i) {
    if (tables.count(engine::UiFocus::FocusedSpot())) reached.insert(engine::UiFocus::FocusedSpot());
    button = button || engine::UiFocus::Focused();
    Press(engine::Key::TAB);
  }
  EXPECT_EQ(reached, tables) << "Tab passed over a free table";
  EXPECT_TRUE(button) << "Tab never came round to a button";
}

TEST_F(FloorKeysTest, TheFloorTakesNoFocusUnderThePauseShade) {
  Open(2);
  ASSERT_TRUE(StepUntil([] { return CustomerSpawner::Instance->CustomerQueueCount() > 0; }, 20));
  ASSERT_FALSE(engine::UiFocus::spotSource().empty());
  PauseBehavior* pause = engine::World::Current().FindObjectOfType<PauseBehavior>();
  ASSERT_NE(pause, nullptr);
  pause->PauseGame();
  Step(2);
  Press(engine::Key::DOWN);
  Press(engine::Key::DOWN);
  EXPECT_EQ(engine::UiFocus::FocusedSpot(), 0u) << "a spot under the shade took the focus";
}

}  // namespace
}  // namespace cafe::testing
