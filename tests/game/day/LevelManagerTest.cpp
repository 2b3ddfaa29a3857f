// The level manager: the day's set-up from the save slot and the café's difficulty table (rows,
// levels past the last row, the retry handicap, a replay for stars, skates, character), stored values clamped on
// reading, a table that cannot be read, the opening time and closing, the four end conditions and
// money still in flight, the day's speed kept through the pause menu, and the registries.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/Art.h"
#include "game/customers/Customer.h"
#include "game/service/FoodItem.h"
#include "tests/game/day/DayFixture.h"

namespace cafe {
namespace {

using testing::DayFixture;

struct LevelManagerTest : DayFixture {
  CustomerSpawner* spawner = nullptr;
  ScoreManager* keeper = nullptr;

  void SetUp() override {
    DayFixture::SetUp();
    spawner = MakeSpawner();
    keeper = MakeScoreManager();
  }
  // A day that has opened: the first frame has run.
  template <class Setup>
  LevelManager* OpenDay(Setup setup) {
    LevelManager* day = MakeLevelManager(setup);
    driver->Step();
    return day;
  }
  LevelManager* OpenDay() {
    return OpenDay([](LevelManager&) {});
  }
};

TEST_F(LevelManagerTest, FirstFrameSetsTheDayUpFromTheSlot) {
  Store("DayNumber0", 3);
  Store("CafeOneDifficulty0", 2);
  LevelManager* day = OpenDay([](LevelManager& d) { d.levelTestingSpeed = 1.5f; });
  EXPECT_TRUE(day->DayStarted());
  EXPECT_EQ(day->currDay, 3);
  EXPECT_FALSE(day->playStarterCustomer);
  EXPECT_EQ(day->currCurve, 2);
  EXPECT_EQ(keeper->expenses, 60);
  EXPECT_EQ(LevelManager::expenses, 60);
  EXPECT_FLOAT_EQ(spawner->groupProbability, 20);
  EXPECT_FLOAT_EQ(spawner->spawnRate, 11);
  EXPECT_FLOAT_EQ(spawner->handicap, 1);
  EXPECT_EQ(day->dayText->text, "Day 3");
  EXPECT_EQ(day->targetText->text, "Goal: 60");
  EXPECT_EQ(keeper->expenseText->text, "60");  // the score keeper's first frame came after
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.5f);
  EXPECT_TRUE(day->cafeOpen);
}

TEST_F(LevelManagerTest, OnlyTheSlotsFirstDayPlaysTheStarterCustomer) {
  for (const int dayNumber : {0, 1, 2, 7}) {
    SCOPED_TRACE(dayNumber);
    Store("DayNumber0", dayNumber);
    LevelManager* day = MakeLevelManager();
    EXPECT_EQ(day->playStarterCustomer, dayNumber == 1);
    world->Destroy(day->gameObject);
    driver->Step();
  }
}

TEST_F(LevelManagerTest, DifficultyLevelPicksTheRowAndPastTheLastRowDrawsTheGoal) {
  struct Case {
    int storedLevel;
    int offset;
    int lowestGoal, highestGoal;  // inclusive
    float pairs, rate;
  };
  const Case cases[] = {
      {1, 10, 40, 40, 10, 12},   {3, 10, 80, 80, 30, 10}, {5, 10, 120, 120, 50, 8}, {6, 10, 120, 129, 50, 8},
      {40, 25, 120, 144, 50, 8}, {6, 0, 120, 120, 50, 8},  // no range: the last row's own goal, nothing drawn
      {6, -5, 120, 120, 50, 8},                            // likewise for a range below nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.storedLevel) + ", offset " + std::to_string(c.offset));
    Store("CafeOneDifficulty0", c.storedLevel);
    std::set<int> goals;
    for (int day = 0; day < 12; ++day) {
      LevelManager* manager = OpenDay([&](LevelManager& d) { d.difficultyLimitOffset = c.offset; });
      EXPECT_EQ(manager->currCurve, c.storedLevel);
      EXPECT_FLOAT_EQ(spawner->groupProbability, c.pairs);
      EXPECT_FLOAT_EQ(spawner->spawnRate, c.rate);
      goals.insert(keeper->expenses);
      EXPECT_EQ(LevelManager::expenses, keeper->expenses);
      world->Destroy(manager->gameObject);
      driver->Step();
    }
    EXPECT_GE(*goals.begin(), c.lowestGoal);
    EXPECT_LE(*goals.rbegin(), c.highestGoal);
    if (c.lowestGoal != c.highestGoal) {
      EXPECT_GT(goals.size(), 1u);  // drawn, not fixed
    }
    EXPECT_EQ(Stored("CafeOneDifficulty0"), c.storedLevel);  // never rewritten
  }
}

TEST_F(LevelManagerTest, LevelNeverWrittenIsStoredAsOneAndPlaysTheFirstRow) {
  Store("Cafe0", 1);
  LevelManager* day = OpenDay();
  EXPECT_EQ(day->currCurve, 1);
  EXPECT_EQ(keeper->expenses, 40);
  EXPECT_EQ(Stored("CafeTwoDifficulty0"), 1);
  EXPECT_EQ(Stored("CafeOneDifficulty0"), -12345);
  EXPECT_EQ(analytics->Events().size(), 1u);  // the write is a save, reported once
}

TEST_F(LevelManagerTest, RetryHandicapReplacesTheSpawnersOnlyWhenItIsOne) {
  for (const int stored : {1, 0, 2, -1}) {
    SCOPED_TRACE(stored);
    spawner->handicap = 1;
    Store("RetryHandicap0", stored);
    LevelManager* day = OpenDay([](LevelManager& d) { d.restartHandicap = 1.4f; });
    EXPECT_FLOAT_EQ(spawner->handicap, stored == 1 ? 1.4f : 1);
    world->Destroy(day->gameObject);
    driver->Step();
  }
}

// A replay for stars plays the day just won again: the row before the stored level (the win has
// moved the café on) with its goal and pace, and the day before the stored day (day 1 with its
// tutorial customer), marked on the screen; the stored figures stay. A mark that is neither 0 nor
// 1 reads as no replay, with one log line.
TEST_F(LevelManagerTest, AReplayPlaysTheWonDayAgain) {
  struct Case {
    int mark, storedDay, storedLevel;
    int day, row, goal;
    float rate;
    const char* shown;
    int logLines;
  };
  const Case cases[] = {
      {1, 5, 3, 4, 2, 60, 11, "Day 4 · Replay", 0},  {1, 2, 2, 1, 1, 40, 12, "Day 1 · Replay", 0},
      {1, 9, 7, 8, 6, 120, 8, "Day 8 · Replay", 0},  // past the last row still: its pace, a drawn goal
      {0, 5, 3, 5, 3, 80, 10, "Day 5", 0},           {2, 5, 3, 5, 3, 80, 10, "Day 5", 1},
      {-1, 5, 3, 5, 3, 80, 10, "Day 5", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mark " + std::to_string(c.mark) + ", day " + std::to_string(c.storedDay) + ", level " +
                 std::to_string(c.storedLevel));
    Store("ReplayDay0", c.mark);
    Store("DayNumber0", c.storedDay);
    Store("CafeOneDifficulty0", c.storedLevel);
    Store("RetryHandicap0", 0);
    spawner->handicap = 1;
    engine::Log::Clear();
    LevelManager* day = OpenDay();
    EXPECT_EQ(day->replayDay, c.mark == 1);
    EXPECT_EQ(day->currDay, c.day);
    EXPECT_EQ(day->playStarterCustomer, c.day == 1);
    EXPECT_EQ(day->currCurve, c.row);
    EXPECT_GE(keeper->expenses, c.goal);
    EXPECT_LE(keeper->expenses, c.row > 5 ? c.goal + day->difficultyLimitOffset : c.goal);
    EXPECT_FLOAT_EQ(spawner->spawnRate, c.rate);
    EXPECT_FLOAT_EQ(spawner->handicap, 1);
    EXPECT_EQ(day->dayText->text, c.shown);
    EXPECT_EQ(LinesMentioning("ReplayDay0"), c.logLines);
    EXPECT_EQ(Stored("DayNumber0"), c.storedDay);
    EXPECT_EQ(Stored("CafeOneDifficulty0"), c.storedLevel);
    world->Destroy(day->gameObject);
    driver->Step();
  }
}

TEST_F(LevelManagerTest, SkatesAndCharacterFromTheSlotClampedWhenOutOfRange) {
  struct Case {
    int cafe, skates, character;
    int skateNumber, sprite;
    int logLines;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},  {2, 2, 1, 8, 1, 0},
      {1, 1, 2, 4, 2, 0},  {1, 5, 0, 3, 0, 1},  // skates beyond the three of a café: none
      {0, -2, 9, 0, 0, 2},                      // and a character the list does not have: the first
      {3, 1, -1, 1, 0, 2},                      // a café beyond the third reads as the first
  };
  const std::vector<engine::SpriteRef> looks{Art::Get("waiter/0/standard"), Art::Get("waiter/1/standard"),
                                             Art::Get("waiter/2/standard")};
  for (const Case& c : cases) {
    SCOPED_TRACE("café " + std::to_string(c.cafe) + ", skates " + std::to_string(c.skates) + ", character " +
                 std::to_string(c.character));
    engine::Log::Clear();
    Store("Cafe0", c.cafe);
    const int storedCafe = c.cafe > 2 ? 0 : c.cafe;
    Store("Cafe" + std::to_string(storedCafe + 1) + "Skates0", c.skates);
    Store("Cafe" + std::to_string(storedCafe + 1) + "SkateCount0", 2);  // all three bought
    Store("Character0", c.character);
    Store("CafeOneDifficulty0", 1);
    Store("CafeTwoDifficulty0", 1);
    Store("CafeThreeDifficulty0", 1);
    Player* waiter = MakeWaiter();
    LevelManager* day = OpenDay([&](LevelManager& d) {
      d.player = waiter->gameObject;
      d.characterOptions = looks;
    });
    EXPECT_EQ(day->currCafe, storedCafe);
    EXPECT_EQ(waiter->skate, c.skateNumber);
    EXPECT_EQ(waiter->GetComponent<engine::SpriteRenderer>()->sprite, looks[c.sprite]);
    EXPECT_EQ(LinesMentioning("Stored "), c.logLines);
    EXPECT_EQ(Stored("RetryHandicap0"), -12345);  // a café number never shifts onto other keys
    world->Destroy(day->gameObject);
    world->Destroy(waiter->gameObject);
    driver->Step();
  }
}

TEST_F(LevelManagerTest, LevelBelowOneReadsAsOneWithoutWritingIt) {
  Store("CafeOneDifficulty0", -4);
  LevelManager* day = OpenDay();
  EXPECT_EQ(day->currCurve, 1);
  EXPECT_EQ(keeper->expenses, 40);
  EXPECT_EQ(Stored("CafeOneDifficulty0"), -4);
  EXPECT_EQ(LinesMentioning("Stored difficulty level -4"), 1);
}

// A table that cannot be read starts no day: one line naming the table, the level left unwritten,
// no door opened (not even the tutorial's), and back to the title screen.
struct RefusedDayTest : LevelManagerTest {
  void ExpectNoDay(const std::string& file) {
    Store("DayNumber0", 1);
    LevelManager* day = OpenDay([&](LevelManager& d) { d.CafeDifficulty = file; });
    EXPECT_FALSE(day->DayStarted());
    EXPECT_FALSE(day->cafeOpen);
    EXPECT_EQ(day->timeOpen, 0);
    EXPECT_FALSE(day->playStarterCustomer);
    EXPECT_EQ(Stored("CafeOneDifficulty0"), -12345);
    EXPECT_EQ(LevelManager::brokenDifficultyTable, file);
    EXPECT_EQ(LinesMentioning(file), 1);
    EXPECT_FALSE(day->IsDayOver());
    driver->RunFor(1.1);
    EXPECT_EQ(Scene(), 0);  // the title screen, never the end of a day
  }
};

TEST_F(RefusedDayTest, TableEndingInALineBreak) {
  WriteTable("broken.csv", "10,12,40\n20,11,60\n");
  ExpectNoDay("tables/broken.csv");
}

TEST_F(RefusedDayTest, LineWithTooFewFields) {
  WriteTable("broken.csv", "10,12");
  ExpectNoDay("tables/broken.csv");
}

TEST_F(RefusedDayTest, NoSuchTable) {
  ExpectNoDay("tables/missing.csv");
}

TEST_F(RefusedDayTest, TheNextGoodDayClearsTheReport) {
  LevelManager::brokenDifficultyTable = "tables/broken.csv";
  OpenDay();
  EXPECT_TRUE(LevelManager::brokenDifficultyTable.empty());
}

TEST_F(LevelManagerTest, CafeClosesTheFrameAfterTheOpeningTimeRunsOut) {
  engine::GameObject* sign = MakeSign();
  LevelManager* day = OpenDay([&](LevelManager& d) {
    d.timeOpen = 0.5f;
    d.closingSign = sign;
  });
  int frames = 1;
  while (day->timeOpen > 0 && frames < 100) {
    driver->Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 31, 1);
  EXPECT_TRUE(day->cafeOpen);  // the crossing frame itself still counts as open
  EXPECT_FALSE(sign->ActiveSelf());
  EXPECT_EQ(Traced("closed"), 0);
  driver->Step();
  EXPECT_FALSE(day->cafeOpen);
  EXPECT_EQ(day->timeOpen, 0);
  EXPECT_TRUE(sign->ActiveSelf());
  EXPECT_EQ(Traced("closed"), 1);
  driver->Step(5);
  EXPECT_EQ(Traced("closed"), 1);
}

TEST_F(LevelManagerTest, DaysSpeedRunsEveryWaitFasterAndSurvivesThePauseMenu) {
  LevelManager* day = OpenDay([](LevelManager& d) {
    d.levelTestingSpeed = 2;
    d.timeOpen = 10;
  });
  driver->RunFor(1);
  EXPECT_NEAR(day->timeOpen, 8, 0.05f);
  PauseBehavior* pause = PauseBehavior::Instance.Get();
  pause->PauseGame();
  driver->RunFor(1);
  EXPECT_NEAR(day->timeOpen, 8, 0.05f);
  pause->UnpauseGame();
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 2);  // the day resumes at its own speed, not at 1
  driver->RunFor(1);
  EXPECT_NEAR(day->timeOpen, 6, 0.05f);
}

TEST_F(LevelManagerTest, ADayOpenedWhileThePlayerLooksAwayWaitsBehindThePauseMenu) {
  engine::Application::SetFocus(false);
  LevelManager* day = OpenDay([](LevelManager& d) { d.timeOpen = 10; });
  EXPECT_EQ(engine::Time::timeScale, 0);
  engine::Application::SetFocus(true);
  driver->RunFor(1);
  EXPECT_EQ(engine::Time::timeScale, 0);  // the player resumes when ready
  EXPECT_FLOAT_EQ(day->timeOpen, 10);
  PauseBehavior::Instance.Get()->UnpauseGame();
  driver->RunFor(1);
  EXPECT_NEAR(day->timeOpen, 9, 0.05f);
}

// The end of the day: the café has closed; each case holds back one of the end conditions.
struct DayEndTest : LevelManagerTest {
  LevelManager* day = nullptr;
  engine::GameObject* sign = nullptr;
  Table* table = nullptr;

  void SetUp() override {
    LevelManagerTest::SetUp();
    sign = MakeSign();
    table = MakeTable({40, 30, 0});
    day = OpenDay([&](LevelManager& d) {
      d.timeOpen = 0.1f;
      d.closingSign = sign;
      d.tableList = {table};
    });
    keeper->score = 55;
  }
  void StepUntilClosed() {
    while (day->cafeOpen) driver->Step();
  }
  int DayOverLines() { return LinesMentioning("Day over: "); }
};

TEST_F(DayEndTest, EndsOnceTheSignIsDownAndTheRoomIsEmpty) {
  StepUntilClosed();
  EXPECT_FALSE(day->IsDayOver());  // the sign is still falling
  int frames = 0;
  while (!day->IsDayOver() && frames < 200) {
    driver->Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 61, 2);  // a second's fall, the landing frame, then DONE as the bounce starts
  EXPECT_EQ(sign->GetComponent<ClosedSign>()->state, SignState::DONE);
  driver->Step();
  EXPECT_EQ(LevelManager::score, 55);
  EXPECT_EQ(engine::Log::Count("Day over: score 55, goal 40"), 1);
  EXPECT_EQ(Traced("day_over"), 1);
  const auto& over = GameTrace::Captured().back();
  EXPECT_EQ(over["score"], 55);
  EXPECT_EQ(over["goal"], 40);

  // Not latched: every frame until the scene changes copies the score and asks for the load
  // again, so money that lands late still counts; the first load to finish wins.
  const int loads = transition->TriggerCount("Start");
  keeper->score = 60;
  driver->Step(3);
  EXPECT_EQ(transition->TriggerCount("Start"), loads + 3);
  EXPECT_EQ(LevelManager::score, 60);
  EXPECT_EQ(DayOverLines(), 1);
  EXPECT_EQ(Traced("day_over"), 1);
  driver->RunFor(1.1);
  EXPECT_EQ(Scene(), 4);
}

TEST_F(DayEndTest, EachEndConditionAloneHoldsTheDayOpen) {
  engine::Ref<engine::GameObject> guest;
  auto* goalText = keeper->goalReachedText->GetComponent<engine::UiText>();
  struct Condition {
    const char* what;
    std::function<void(bool)> hold;  // true: holds the day open
  };
  const Condition conditions[] = {
      {"a table still taken", [&](bool on) { table->filled = on; }},
      {"a customer still inside",
       [&](bool on) {
         if (!on) {
           if (guest) world->Destroy(guest.Get());
           return;
         }
         if (guest) return;
         guest = world->CreateGameObject("Customer");
         auto* customer = guest->AddComponent<Customer>();
         customer->enabled = false;
         day->AddCustomer(customer);
       }},
      {"the goal alert showing (its text at 400 or below)",
       [&](bool on) { goalText->position.y = on ? 400.f : 400.5f; }},
  };
  auto holdAllBut = [&](int free) {
    for (int i = 0; i < 3; ++i) conditions[i].hold(i != free);
    driver->Step();  // a customer's removal takes effect at the end of the frame
  };
  holdAllBut(-1);
  StepUntilClosed();
  driver->Step(70);  // the sign is down
  for (int held = 0; held < 3; ++held) {
    SCOPED_TRACE(conditions[held].what);
    for (int i = 0; i < 3; ++i) conditions[i].hold(i == held);
    driver->Step(2);
    EXPECT_FALSE(day->IsDayOver());
    holdAllBut(-1);
  }
  EXPECT_EQ(DayOverLines(), 0);
  holdAllBut(0);
  holdAllBut(1);
  EXPECT_EQ(DayOverLines(), 0);
  for (const Condition& c : conditions) c.hold(false);
  driver->Step(2);
  EXPECT_TRUE(day->IsDayOver());
  EXPECT_EQ(DayOverLines(), 1);
}

TEST_F(DayEndTest, MoneyStillFlyingHoldsTheDayUntilItLands) {
  // The coin stands for a flying-money effect: it removes itself when it reaches the counter.
  engine::Ref<engine::GameObject> coin;
  keeper->moneyGlitterObject = {"Coin", [&] {
                                  engine::GameObject* made = engine::CreateGameObject("Coin");
                                  coin = made;
                                  return made;
                                }};
  StepUntilClosed();
  // The last tip is collected just as the room empties, while the sign falls.
  keeper->AddToScore(12, {40, 30, 0});
  EXPECT_EQ(keeper->MoneyInFlight(), 1);
  driver->Step(90);
  EXPECT_EQ(sign->GetComponent<ClosedSign>()->state, SignState::DONE);
  EXPECT_FALSE(day->IsDayOver());
  EXPECT_EQ(DayOverLines(), 0);
  world->Destroy(coin.Get());  // it lands
  driver->Step(3);
  EXPECT_EQ(keeper->MoneyInFlight(), 0);
  EXPECT_EQ(engine::Log::Count("Day over: score 67, goal 40"), 1);
  EXPECT_EQ(DayOverLines(), 1);
  EXPECT_EQ(LevelManager::score, 67);
}

// The registries and the help overlay.
TEST_F(LevelManagerTest, RegistriesRemoveTheFirstOccurrenceAndTreatRemovedEntriesAsGone) {
  LevelManager* day = OpenDay();
  auto customerAt = [&](const char* name) {
    auto* customer = world->CreateGameObject(name)->AddComponent<Customer>();
    customer->enabled = false;
    return customer;
  };
  Customer* a = customerAt("A");
  Customer* b = customerAt("B");
  day->AddCustomer(a);
  day->AddCustomer(b);
  day->AddCustomer(a);
  day->RemoveCustomer(a);
  ASSERT_EQ(day->customersList.size(), 2u);
  EXPECT_EQ(day->customersList[0].Get(), b);
  EXPECT_EQ(day->customersList[1].Get(), a);
  day->RemoveCustomer(nullptr);  // absent: no effect
  EXPECT_EQ(day->customersList.size(), 2u);

  a->selected = b->selected = true;
  day->DeselectAllCustomers();
  EXPECT_FALSE(a->selected);
  EXPECT_FALSE(b->selected);

  auto* dish = world->CreateGameObject("Dish")->AddComponent<FoodItem>();
  dish->enabled = false;
  day->AddFoodItem(dish);
  dish->selected = true;
  world->Destroy(b->gameObject);
  driver->Step();
  day->DeselectAllFoodItems();  // dishes and customers that have gone are skipped
  day->DeselectAllCustomers();
  EXPECT_FALSE(dish->selected);
  day->RemoveFoodItem(dish);
  EXPECT_TRUE(day->foodItemList.empty());
}

TEST_F(LevelManagerTest, TablesFilledAndDeselectAllTables) {
  Table* first = MakeTable({40, 30, 0});
  Table* second = MakeTable({80, 30, 0});
  LevelManager* day = OpenDay();
  EXPECT_FALSE(day->TablesFilled());  // no tables at all
  day->tableList = {first, second};
  EXPECT_FALSE(day->TablesFilled());
  second->filled = true;
  EXPECT_TRUE(day->TablesFilled());
  world->Destroy(second->gameObject);
  driver->Step();
  EXPECT_FALSE(day->TablesFilled());  // a table that has gone holds nobody
  first->selected = true;
  day->DeselectAllTables();
  EXPECT_FALSE(first->selected);
}

TEST_F(LevelManagerTest, ToolTipsOpenAtFullSizeAndClose) {
  engine::GameObject* overlay = world->CreateGameObject("ToolTips");
  auto* canvas = overlay->AddComponent<engine::UiCanvas>();
  engine::GameObject* page = world->CreateGameObject("Page", &overlay->transform);
  page->transform.localScale = {0.2f, 0.2f, 1};
  overlay->SetActive(false);
  LevelManager* day = OpenDay([&](LevelManager& d) { d.toolTips = canvas; });
  day->OpenToolTip();
  EXPECT_TRUE(overlay->ActiveSelf());
  EXPECT_EQ(page->transform.localScale, engine::Vector3::One());
  day->CloseToolTip();
  EXPECT_FALSE(overlay->ActiveSelf());
}

}  // namespace
}  // namespace cafe
