// Each column of the customer kinds and of a café layout reaches the objects of a real café: a
// scratch copy of assets/ holds a kind and a café whose every number is different from the
// others, the café is opened as the player opens it, and each number is looked for where it acts.
// Two columns read into each other's place, or one left out, fail here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/Art.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/day/LevelManager.h"
#include "game/service/FoodItem.h"
#include "game/service/OrderManager.h"
#include "game/service/Table.h"
#include "game/service/TicketSpawner.h"
#include "tests/game/scenes/CafeSceneFixture.h"

namespace cafe {
namespace {

// kind, name, look, speed, patience in line, waving, for the dish, reading, eating, cooking, tip, grace
constexpr const char* kKind = "kind, pouncer, 3, 21, 41, 26, 37, 3.5, 5.5, 4.5, 17, 2.5\n";
constexpr const char* kCafe =
    "name, The Column Café\n"
    "timeOpen, 77\n"
    "restartHandicap, 0.7\n"
    "difficultyLimitOffset, 13\n"
    "door, 189, 71\n"
    "line, 161, 72\n"
    "line, 147, 74\n"
    "table, 53, 41\n"
    "table, 97, 52\n"
    "counter, 33, 63, 2\n"
    "bin, 61, 64\n"
    "rail, 34, 93, 4\n"
    "menu, 1, 2\n"
    "kinds, 0\n"
    "furniturePatience, 1, 6, 11, 16\n"
    "dishRange, 190\n";

struct CafeColumnsTest : testing::CafeSceneFixture {
  std::filesystem::path folder;

  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("catcafe-columns-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::copy(CATCAFE_ASSET_DIR, folder, std::filesystem::copy_options::recursive);
    std::ofstream(folder / "cafes" / "customers.csv", std::ios::binary) << kKind;
    std::ofstream(folder / "cafes" / "cafe1.csv", std::ios::binary) << kCafe;
    ::setenv("CATCAFE_ASSET_DIR", folder.c_str(), 1);
    CafeSceneFixture::SetUp();
  }
  void TearDown() override {
    CafeSceneFixture::TearDown();
    ::unsetenv("CATCAFE_ASSET_DIR");
    std::filesystem::remove_all(folder);
  }
  static engine::Vector2 At(const engine::GameObject* object) { return object->transform.Position().XY(); }
};

TEST_F(CafeColumnsTest, EveryCustomerColumnReachesTheCat) {
  OpenCafe(0, 2);  // a day after the tutorial: the spawner sends its own customers
  Customer* cat = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        const auto& list = LevelManager::Instance->customersList;
        cat = list.empty() ? nullptr : list.front().Get();
        return cat != nullptr;
      },
      30));
  EXPECT_EQ(cat->kind, "pouncer");
  const engine::SpriteRenderer* rig = cat->standardRig->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(rig->sprite, Art::Get("cat/3/standard"));  // look
  EXPECT_FLOAT_EQ(cat->speed, 21);
  // The patiences carry the bonus of no furniture bought, the café's first: 1 second.
  EXPECT_FLOAT_EQ(cat->queuePatience, 41 + 1);
  EXPECT_FLOAT_EQ(cat->wavePatience, 26 + 1);
  EXPECT_FLOAT_EQ(cat->orderPatience, 37 + 1);
  EXPECT_FLOAT_EQ(cat->waveDuration, 3.5f);
  EXPECT_FLOAT_EQ(cat->eatDuration, 5.5f);
  EXPECT_FLOAT_EQ(cat->orderComplexity, 4.5f);
  EXPECT_EQ(cat->maxTip, 17);
  EXPECT_FLOAT_EQ(cat->angerThreshold, 2.5f);
}

TEST_F(CafeColumnsTest, EveryLayoutColumnReachesTheCafe) {
  OpenCafe(0, 2);
  const LevelManager& day = *LevelManager::Instance;
  const CustomerSpawner& door = *CustomerSpawner::Instance;
  const OrderManager& kitchen = *OrderManager::Instance;
  const struct {
    const char* column;
    std::function<bool()> holds;
  } cases[] = {
      {"timeOpen", [&] { return day.timeOpen <= 77 && day.timeOpen > 76; }},
      {"restartHandicap", [&] { return day.restartHandicap == 0.7f; }},
      {"difficultyLimitOffset", [&] { return day.difficultyLimitOffset == 13; }},
      {"door", [&] { return At(door.spawnPosition.Get()) == engine::Vector2(189, 71); }},
      {"line",
       [&] {
         const engine::Transform& places = door.gameObject->transform;
         return places.ChildCount() == 3 && At(places.Children()[1]->gameObject) == engine::Vector2(161, 72) &&
                At(places.Children()[2]->gameObject) == engine::Vector2(147, 74);
       }},
      {"table",
       [&] {
         return day.tableList.size() == 2 && At(day.tableList[0]->gameObject) == engine::Vector2(53, 41) &&
                At(day.tableList[1]->gameObject) == engine::Vector2(97, 52);
       }},
      {"counter",
       [&] {
         return kitchen.orderPositions.size() == 2 &&
                kitchen.orderPositions[0]->transform.Parent()->Position().XY() == engine::Vector2(33, 63);
       }},
      {"bin", [&] { return At(world->Find("Bin")) == engine::Vector2(61, 64); }},
      {"rail", [&] { return TicketSpawner::Instance->ticketPositionsList.size() == 4; }},
      {"menu", [&] { return kitchen.Menu.size() == 2; }},
      {"dishRange",
       [&] {
         engine::GameObject* dish = engine::Instantiate(kitchen.Menu[0], {0, 0, 0});
         return dish->GetComponent<FoodItem>()->range == 190;
       }},
      {"kinds", [&] { return door.customerList.size() == 1; }},
      {"furniturePatience",
       [&] { return door.furniturePatienceIncreases == std::vector<float>{1, 6, 11, 16}; }},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.holds()) << c.column;
}

}  // namespace
}  // namespace cafe
