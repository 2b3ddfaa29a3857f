// Whole café days on the real scenes, played by taps: the bot plays a day of each café, and single
// steps of the order chain are checked where a tap starts them.
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "engine/core/World.h"
#include "game/bot/Bot.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/day/LevelManager.h"
#include "game/service/ScoreManager.h"
#include "game/service/Player.h"
#include "game/service/Table.h"
#include "tests/game/scenes/CafeSceneFixture.h"

namespace cafe::testing {
namespace {

struct CafeDayTest : CafeSceneFixture {};

int Sum(const std::vector<nlohmann::ordered_json>& events, const char* field) {
  return std::accumulate(
      events.begin(), events.end(), 0,
      [field](int total, const nlohmann::ordered_json& e) { return total + e[field].get<int>(); });
}

TEST_F(CafeDayTest, TheBotPlaysAWholeDayInEachCafe) {
  for (int cafe = 0; cafe < 3; ++cafe) {
    SCOPED_TRACE("café " + std::to_string(cafe + 1));
    GameTrace::CaptureInMemory();
    OpenCafe(cafe, 2);
    engine::GameObject* player = world->CreateGameObject("Bot");
    player->AddComponent<Bot>()->skill = 0.7f;
    LevelManager* day = LevelManager::Instance.Get();
    ASSERT_NE(day, nullptr);
    const float hours = day->timeOpen;
    ASSERT_TRUE(StepUntil([] { return Happened("day_over"); }, hours + 240)) << "the day never ended";

    // Customers were served and paid; the score is exactly the money collected, which all landed.
    EXPECT_GT(Events("pay").size(), 2u);
    const int collected = Sum(Events("collect"), "amount");
    EXPECT_EQ(Sum(Events("pay"), "amount"), collected);
    const auto over = Events("day_over").front();
    EXPECT_EQ(over["score"].get<int>(), collected);
    EXPECT_EQ(ScoreManager::Instance->score, collected);
    EXPECT_TRUE(Happened("closed"));
    // Nobody is left: every customer walked out and no dish waits on the counter.
    for (const auto& c : day->customersList) EXPECT_FALSE(c) << "a customer is still registered";
    EXPECT_TRUE(world->FindObjectsOfType<Customer>(true).empty());
    for (const auto& t : day->tableList) EXPECT_FALSE(t->filled);
    engine::World::Current().Destroy(player);
    Step(1);
  }
}

TEST_F(CafeDayTest, ATapOnAFreeTableSeatsTheFrontGroupAndTheWaiterStays) {
  OpenCafe(0, 2);
  ASSERT_TRUE(StepUntil([] { return CustomerSpawner::Instance->CustomerQueueCount() > 0; }, 5));
  Step(2);
  const engine::Vector3 waiterBefore = Player::Instance->transform->Position();
  Table* table = LevelManager::Instance->tableList[0].Get();
  Tap({table->transform->Position().x, table->transform->Position().y + 5});
  ASSERT_EQ(Events("seat").size(), 1u);
  EXPECT_TRUE(table->filled);
  EXPECT_EQ(table->customers.size(), Events("group").front()["size"].get<size_t>());
  StepSeconds(1);
  EXPECT_NEAR(Player::Instance->transform->Position().x, waiterBefore.x, 0.01);
  EXPECT_NEAR(Player::Instance->transform->Position().y, waiterBefore.y, 0.01);
  // The seated customers walk to the table's chairs.
  ASSERT_TRUE(StepUntil(
      [table] {
        return !table->customers.empty() && table->customers[0]->state == CustomerState::WAVINGREADING;
      },
      15));
}

TEST_F(CafeDayTest, ATapOnAFreeTableWithNobodyWaitingOnlyWalksTheWaiter) {
  OpenCafe(0, 2);
  // Before the first group has come in, the line is empty.
  Table* table = LevelManager::Instance->tableList[2].Get();
  CustomerSpawner::Instance->DequeueCustomerGroup();  // send the first arrival away
  Step(1);
  ASSERT_EQ(CustomerSpawner::Instance->CustomerQueueCount(), 0);
  Tap({table->transform->Position().x, table->transform->Position().y + 5});
  EXPECT_FALSE(table->filled);
  EXPECT_TRUE(Player::Instance->unit->followingPath);
}

TEST_F(CafeDayTest, SameSeedSameTapsSameTrace) {
  auto play = [this] {
    engine::Random::InitState(42);
    GameTrace::CaptureInMemory();
    OpenCafe(1, 3);
    engine::GameObject* player = world->CreateGameObject("Bot");
    player->AddComponent<Bot>()->skill = 0.5f;
    StepSeconds(50);
    // Objects are named by creation serials, which run on across the two days in one process:
    // number them by first appearance instead.
    std::map<int64_t, int> names;
    std::string dump;
    for (auto e : GameTrace::Captured()) {
      for (const char* field : {"customer", "group", "table"}) {
        if (e.contains(field)) e[field] = names.emplace(e[field].get<int64_t>(), names.size()).first->second;
      }
      if (e.contains("tables")) {
        for (auto& t : e["tables"])
          t["id"] = names.emplace(t["id"].get<int64_t>(), names.size()).first->second;
      }
      if (e.contains("members")) {
        for (auto& m : e["members"])
          m["customer"] = names.emplace(m["customer"].get<int64_t>(), names.size()).first->second;
      }
      dump += e.dump() + "\n";
    }
    engine::World::Current().Destroy(player);
    engine::SceneManager::LoadNow(0);
    Step(1);
    return dump;
  };
  const std::string first = play();
  engine::Time::Reset();
  const std::string second = play();
  EXPECT_GT(first.size(), 1000u);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace cafe::testing
