// The bot at work in a real café, by taps: it gets rid of dishes nobody wants even when the
// waiter's mover will not take a second request for the spot it was last sent to, and it resumes
// a day it finds paused, by the pause menu or under the help.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/bot/Bot.h"
#include "game/customers/CustomerSpawner.h"
#include "game/day/LevelManager.h"
#include "game/menus/PauseBehavior.h"
#include "game/navigation/Unit.h"
#include "game/service/FoodItem.h"
#include "game/service/OrderManager.h"
#include "game/service/Player.h"
#include "game/service/TrashCan.h"
#include "tests/game/scenes/CafeSceneFixture.h"

namespace cafe::testing {
namespace {

struct BotInCafeTest : CafeSceneFixture {
  std::optional<BotPlayer> bot;

  // Café 1 on its second day with nobody coming in: only what the test puts there happens.
  void OpenQuietCafe() {
    OpenCafe(0, 2);
    CustomerSpawner::Instance->StopAllRoutines();
    while (CustomerSpawner::Instance->CustomerQueueCount() > 0)
      CustomerSpawner::Instance->DequeueCustomerGroup();
    Step(1);
  }
  void StartBot(float skill) {
    bot.emplace(BotOptions{skill, 5, false, false});
    world->inputPhase = [this] {
      bot->Frame();
      engine::Input::BeginFrame();
      engine::UiSystem::ProcessInput();
    };
  }
  // A dish of the café's menu straight into a free hand of the waiter.
  void Carry(int dish) {
    Player* waiter = Player::Instance.Get();
    const auto& menu = OrderManager::Instance->Menu;
    engine::GameObject* made =
        engine::Instantiate(menu[static_cast<size_t>(dish)], waiter->transform->Position(), {});
    made->GetComponent<FoodItem>()->Selectable = false;
    made->transform.SetParent(
        waiter->currentHold == 0 ? &waiter->HoldDefault->transform : &waiter->HoldAlt->transform, true);
    ++waiter->currentHold;
  }
};

TEST_F(BotInCafeTest, BinsWhatNobodyWantsThoughTheWaiterWasLastSentToTheBin) {
  OpenQuietCafe();
  Player* waiter = Player::Instance.Get();
  Carry(0);
  Carry(1);
  Step(2);
  ASSERT_EQ(waiter->currentHold, 2);
  // The waiter was last sent to the bin's spot without the bin chosen, and then stood elsewhere:
  // the mover takes no second request for that spot.
  const TrashCan* bin = engine::World::Current().FindObjectOfType<TrashCan>();
  const engine::Vector3 binSpot = bin->transform->Position() + engine::Vector3{0, 3, 0};
  waiter->unit->RequestPath(binSpot);
  ASSERT_TRUE(StepUntil([waiter] { return !waiter->unit->followingPath; }, 10));
  waiter->unit->SetPosition(Player::kStartPosition);
  Step(2);

  StartBot(1);
  EXPECT_TRUE(StepUntil([waiter] { return waiter->currentHold == 0; }, 20))
      << "the bot's last tap: " << bot->LastIntent();
  EXPECT_EQ(Events("trash").size(), 2u);
}

TEST_F(BotInCafeTest, ResumesADayPausedAsItOpens) {
  // Paused in the day's first frames, while the scene's cover still fades out: the cover clears
  // all the same and the pause menu can be reached by a tap.
  OpenQuietCafe();
  StartBot(0);
  PauseBehavior::Instance->PauseGame();
  Step(2);
  ASSERT_TRUE(PauseBehavior::isPaused);
  EXPECT_TRUE(StepUntil([] { return !PauseBehavior::isPaused; }, 10));
  EXPECT_EQ(bot->LastIntent(), "press Resume");
}

TEST_F(BotInCafeTest, ClosesTheHelpItFindsOpen) {
  OpenQuietCafe();
  StartBot(0);
  LevelManager::Instance->OpenToolTip();
  Step(2);
  ASSERT_TRUE(PauseBehavior::isPaused) << "the day waits under the help";
  EXPECT_TRUE(StepUntil([] { return !PauseBehavior::isPaused; }, 10));
  EXPECT_EQ(bot->LastIntent(), "press Close");
  EXPECT_FALSE(LevelManager::Instance->toolTips->gameObject->ActiveSelf());
}

}  // namespace
}  // namespace cafe::testing
