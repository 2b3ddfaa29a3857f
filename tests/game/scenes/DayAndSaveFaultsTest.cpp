// Café days on the real scenes, from the door to the end of the day and on: a lost day retried
// and won is on the disk at once and the shop leads to a day without the retry's handicap, the
// last tip still flying when the café empties counts, a difficulty table that cannot be read
// starts no day, stored values out of range read as the first entry, a day of no length closes
// at once, the pause menu resumes at the day's own speed, and the closing sign comes down.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/ui/Slider.h"
#include "game/bot/Bot.h"
#include "game/day/Clock.h"
#include "game/day/ClosedSign.h"
#include "game/day/EndScreen.h"
#include "game/service/ScoreManager.h"
#include "game/menus/PauseBehavior.h"
#include "game/service/FoodItem.h"
#include "game/service/Money.h"
#include "tests/game/scenes/PlayedDayFixture.h"

namespace cafe::testing {
namespace {

struct DayAndSaveFaultsTest : PlayedDayFixture {
  bool ToScene(int scene, double seconds) {
    return StepUntil([this, scene] { return Scene() == scene; }, seconds);
  }
  // Until café scene `scene` has set its day up.
  bool ToCafe(int scene, double seconds) {
    return StepUntil(
        [this, scene] {
          return Scene() == scene && LevelManager::Instance && LevelManager::Instance->DayStarted() &&
                 CustomerSpawner::Instance;
        },
        seconds);
  }
  void Play(float skill) { world->CreateGameObject("Bot")->AddComponent<Bot>()->skill = skill; }
  static FoodItem* DishOnCounter(int id) {
    for (const auto& ref : Day().foodItemList) {
      FoodItem* food = ref.Get();
      if (food && food->id == id && food->Selectable && !food->transform->Parent()) return food;
    }
    return nullptr;
  }
};

// Lose a day, retry it (with the retry's handicap), win it: the won day is on the disk before any
// button is pressed, and Upgrade, the shop and its start button lead to a day without the
// handicap, as Next Day would.
TEST_F(DayAndSaveFaultsTest, ARetriedDayWonIsOnTheDiskAtOnceAndTheShopLeadsToAnUnhandicappedDay) {
  UseSettingsFile();
  OpenCafe(0, 3);
  ASSERT_TRUE(ToScene(4, 400)) << "the unserved day never ended";
  Step(60);
  ASSERT_EQ(TextOf("Action Button"), "Restart Day");
  Tap("Action Button");
  ASSERT_TRUE(ToCafe(1, 10));
  EXPECT_FLOAT_EQ(Door().handicap, Day().restartHandicap);
  ASSERT_LT(Day().restartHandicap, 1);

  Play(0.7f);
  ASSERT_TRUE(ToScene(4, 400)) << "the retried day never ended";
  Step(1);
  ASSERT_EQ(TextOf("Action Button"), "Next Day");
  // The program killed now: a fresh start reads the won day from the disk.
  EXPECT_EQ(OnDisk("DayNumber0"), 4);
  EXPECT_EQ(OnDisk("CafeOneDifficulty0"), 2);
  EXPECT_EQ(OnDisk("OverallScore0"), LevelManager::score - LevelManager::expenses);

  Step(60);
  Tap("Upgrade Button");
  ASSERT_TRUE(ToScene(5, 10));
  Step(60);
  Tap("Café 1");
  Tap("Upgrade Page/Start");
  ASSERT_TRUE(ToCafe(1, 20));
  EXPECT_EQ(Stored("RetryHandicap0"), 0);
  EXPECT_FLOAT_EQ(Door().handicap, 1) << "the day after a win runs with the retry's handicap";
}

// One customer is served by taps; it pays and walks out and the café closes. The waiter picks
// up its money only when everything else is done, so the day can end only once the coin has
// reached the counter, and the tip counts on the end screen.
TEST_F(DayAndSaveFaultsTest, TheLastTipStillFlyingWhenTheCafeEmptiesCountsForTheDay) {
  EditAsset("tables/cafe1_difficulty.csv", "0,60,40");  // singles, one a minute
  OpenCafe(0, 2);
  StepSeconds(1);
  ASSERT_TRUE(WaitForGroups(1, 5));
  Customer* cat = Members(*Line().front()).front();
  const engine::Ref<Customer> visitor = cat;
  TapTable(1);
  ASSERT_TRUE(StepUntil([&] { return cat->state == CustomerState::WAVING; }, 20));
  TapCat(*cat);
  ASSERT_TRUE(StepUntil([&] { return cat->state == CustomerState::ORDEREDWAITING; }, 10));
  ASSERT_TRUE(StepUntil([&] { return DishOnCounter(cat->orderID); }, 20));
  StepSeconds(1);  // landed on its slot
  TapAt(DishOnCounter(cat->orderID)->transform->Position().XY());
  ASSERT_TRUE(StepUntil([] { return Happened("pickup"); }, 5));
  TapCat(*cat);
  ASSERT_TRUE(StepUntil([&] { return cat->state == CustomerState::EATING; }, 10));

  // It eats, pays and walks out; the café closes meanwhile and the sign comes down.
  Day().timeOpen = 0;
  ASSERT_TRUE(StepUntil([&] { return !visitor; }, 60)) << "the customer never walked out";
  ASSERT_TRUE(
      StepUntil([] { return Day().closingSign->GetComponent<ClosedSign>()->state == SignState::DONE; }, 10));
  ASSERT_EQ(TableAt(1).PaymentsListCount(), 1);
  const int tip = TableAt(1).payments.front()->amount;
  ASSERT_GT(tip, 0);
  EXPECT_FALSE(Happened("day_over"));

  TapAt(TableAt(1).payments.front()->transform->Position().XY());
  ASSERT_TRUE(StepUntil([] { return Happened("collect"); }, 10));
  ASSERT_TRUE(StepUntil([] { return Happened("day_over"); }, 10));
  EXPECT_EQ(Events("day_over").front()["score"].get<int>(), tip);
  ASSERT_TRUE(ToScene(4, 10));
  Step(1);
  EXPECT_EQ(LevelManager::score, tip);
  EXPECT_EQ(TextOf("Earned Text"), "$" + std::to_string(tip));
}

// While the end of the day is on its way the day goes on counting: money credited then still
// reaches the end screen (the check that ends the day runs every frame until the scene changes).
TEST_F(DayAndSaveFaultsTest, MoneyCreditedWhileTheEndOfTheDayLoadsStillCounts) {
  OpenCafe(0, 2, [] { Built<LevelManager>().timeOpen = 1; });  // too late for anybody to come in
  ASSERT_TRUE(StepUntil([] { return Happened("day_over"); }, 30));
  EXPECT_EQ(LevelManager::score, 0);
  ScoreManager::Instance->AddToScoreHelper(7);
  Step(2);
  EXPECT_EQ(LevelManager::score, 7);
  ASSERT_TRUE(ToScene(4, 10));
  EXPECT_EQ(LevelManager::score, 7);
}

// A café whose difficulty table cannot be read opens no day: one line says which line of which
// table is wrong, nobody comes in, the stored level is left as it was and the title screen says
// the café's table is broken.
TEST_F(DayAndSaveFaultsTest, ADifficultyTableThatCannotBeReadStartsNoDay) {
  struct Case {
    const char* table;
    const char* says;
  };
  const Case cases[] = {
      {"", "tables/cafe1_difficulty.csv, line 1: the line is empty"},
      {"10,-1,40", "tables/cafe1_difficulty.csv, line 1: spawnRate \"-1\""},
      {"10,12,40\n10,inf,40", "tables/cafe1_difficulty.csv, line 2: spawnRate \"inf\""},
      {"10,12,40\n15,11,60\n10,nan,40", "tables/cafe1_difficulty.csv, line 3: spawnRate \"nan\""},
      {"1000,12,40", "tables/cafe1_difficulty.csv, line 1: groupProbability \"1000\" is not a percentage"},
      {"10,12,40\n-5,12,40", "tables/cafe1_difficulty.csv, line 2: groupProbability \"-5\" is not a percentage"},
      {"10,12,40\n\x1b]0;owned\x07,12,40", "line 2: groupProbability \"\\x1b]0;owned\\x07\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("table \"") + c.table + "\"");
    GameTrace::CaptureInMemory();
    engine::Log::Clear();
    EditAsset("tables/cafe1_difficulty.csv", c.table);
    settings->SetInt("CafeOneDifficulty0", 3);
    OpenCafe(0, 2);
    EXPECT_EQ(Logged(c.says), 1);
    EXPECT_FALSE(Day().DayStarted());
    ASSERT_TRUE(ToScene(0, 5)) << "the title screen never came";
    Step(60);
    EXPECT_FALSE(Happened("group"));
    EXPECT_EQ(settings->GetInt("CafeOneDifficulty0"), 3);
    EXPECT_TRUE(Shown("Main Page/Broken Table"));
    EXPECT_EQ(TextOf("Main Page/Broken Table"),
              "Café 1's difficulty table is broken, so it cannot open (see the log).");
  }
  // A level never stored stays unstored.
  settings->DeleteKey("CafeOneDifficulty0");
  OpenCafe(0, 2);
  ASSERT_TRUE(ToScene(0, 5));
  EXPECT_FALSE(settings->HasKey("CafeOneDifficulty0"));
}

// A hand-edited settings file: every value that picks an entry of a list, a level or a café
// outside what exists reads as the first (level 1, café 1), says so in one line and is left as it
// was in the file.
TEST_F(DayAndSaveFaultsTest, StoredValuesOutOfRangeReadAsTheFirstAndAreLeftInTheFile) {
  struct Case {
    const char* key;
    int value;
    const char* says;
  };
  const Case cases[] = {
      {"Character0", 99, "Stored character 99 is out of range"},
      {"Character0", -1, "Stored character -1 is out of range"},
      {"Cafe1Skates0", 7, "Stored skates 7 is out of range"},
      {"Cafe1Furniture0", 5, "Stored furniture 5 is out of range"},
      {"Cafe1Skates0", 2, "Stored skates 2 is out of range 0-0"},        // never bought
      {"Cafe1Furniture0", 1, "Stored furniture 1 is out of range 0-0"},  // never bought
      {"Cafe1FurnitureCount0", 9, "Stored furniture count 9 is out of range"},
      {"CafeOneDifficulty0", -4, "Stored difficulty level -4 is below 1"},
      {"Cafe0", 3, "Stored café 3 is out of range"},
      {"Cafe0", -1, "Stored café -1 is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    for (const auto& [key, value] : std::map<std::string, int>(settings->Values())) settings->DeleteKey(key);
    GameTrace::CaptureInMemory();
    engine::Log::Clear();
    settings->SetInt("CurrentSlotNumber", 0);
    settings->SetInt("DayNumber0", 2);
    settings->SetInt("Cafe0", 0);
    settings->SetInt("RetryHandicap0", 0);
    settings->SetInt(c.key, c.value);
    OpenCafeAsStored(1);
    StepSeconds(1);

    EXPECT_GE(Logged(c.says), 1);
    EXPECT_EQ(settings->GetInt(c.key), c.value) << "the stored value was rewritten";
    EXPECT_EQ(settings->GetInt("RetryHandicap0"), 0);
    EXPECT_TRUE(Day().DayStarted());
    EXPECT_EQ(Day().currCafe, 0);
    EXPECT_EQ(Day().currCurve, 1);
    EXPECT_EQ(ScoreManager::Instance->expenses, 50) << "the goal of café 1's first row";
    EXPECT_EQ(Day().player->GetComponent<engine::SpriteRenderer>()->sprite, Day().characterOptions[0]);
    EXPECT_EQ(Player::Instance->skate, 0);
    for (const auto& table : Day().tableList)
      EXPECT_EQ(table->GetComponent<engine::SpriteRenderer>()->sprite, table->tableList[0]);
    ASSERT_FALSE(Line().empty());
    for (Customer* cat : Members(*Line().front())) EXPECT_EQ(cat->patienceIncrease, 0);
  }
}

// A won day stored for a café number out of range is booked for café 1: its level goes up, no
// other key takes the write (the café number plus the first level's key would name the retry
// handicap), and Next Day opens café 1. A character of -1 still picks one of the two looks.
TEST_F(DayAndSaveFaultsTest, AWonDayStoredForACafeOutOfRangeIsBookedForTheFirstCafe) {
  settings->SetInt("CurrentSlotNumber", 0);
  settings->SetInt("DayNumber0", 4);
  settings->SetInt("Cafe0", 3);
  settings->SetInt("Character0", -1);
  settings->SetInt("CafeOneDifficulty0", 2);
  settings->SetInt("RetryHandicap0", 0);
  LevelManager::expenses = 60;
  LevelManager::score = 75;
  Open(4);
  EXPECT_EQ(settings->GetInt("DayNumber0"), 5);
  EXPECT_EQ(settings->GetInt("CafeOneDifficulty0"), 3);
  EXPECT_EQ(settings->GetInt("RetryHandicap0"), 0);
  EXPECT_FALSE(settings->HasKey("CafeTwoDifficulty0"));
  EXPECT_FALSE(settings->HasKey("CafeThreeDifficulty0"));
  EXPECT_EQ(settings->GetInt("Cafe0"), 3);
  const auto* end = world->FindObjectOfType<EndScreen>();
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->endBackground->sprite, end->winBackgrounds[1]);

  Tap("Action Button");
  ASSERT_TRUE(ToCafe(1, 10));
  EXPECT_EQ(Day().currCafe, 0);
  EXPECT_EQ(Day().currCurve, 3);
}

// A day whose opening time is nothing: the clock shows a whole turn (hand and fill, no
// undefined angle), the café closes at once, nobody comes in and the day ends.
TEST_F(DayAndSaveFaultsTest, ADayOfNoLengthShowsAFullTurnAndClosesAtOnce) {
  OpenCafe(0, 2, [] { Built<LevelManager>().timeOpen = 0; });
  Step(2);
  const Clock* clock = world->FindObjectOfType<Clock>();
  ASSERT_NE(clock, nullptr);
  const engine::Quaternion hand = clock->handPivot->transform.localRotation;
  for (float part : {hand.x, hand.y, hand.z, hand.w}) EXPECT_FALSE(std::isnan(part));
  EXPECT_NEAR(std::abs(hand.w), 1, 1e-5) << "a whole turn";
  EXPECT_FLOAT_EQ(clock->timerFill->Value(), 360);
  EXPECT_EQ(clock->fishClock->sprite, clock->closingSprite);
  EXPECT_FALSE(Day().cafeOpen);
  EXPECT_TRUE(Happened("closed"));
  ASSERT_TRUE(ToScene(4, 30)) << "the day of no length never ended";
  EXPECT_FALSE(Happened("group"));
}

// A day played at twice the speed (the program's --speed) pauses to a standstill and resumes at
// twice the speed again, its clock running two seconds a second.
TEST_F(DayAndSaveFaultsTest, ThePauseMenuResumesAtTheDaysOwnSpeed) {
  OpenCafe(0, 2, [] { Built<LevelManager>().levelTestingSpeed = 2; });
  StepSeconds(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 2);
  Tap("Pause Button");
  ASSERT_TRUE(PauseBehavior::isPaused);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0);
  const float paused = Day().timeOpen;
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Day().timeOpen, paused);

  Tap("Main Page/Resume");
  EXPECT_FALSE(PauseBehavior::isPaused);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 2);
  const float resumed = Day().timeOpen;
  StepSeconds(1);
  EXPECT_NEAR(resumed - Day().timeOpen, 2, 0.05);
}

// The sign is put up in the frame after the one in which the opening time ran out; a sign whose
// speed cannot bring it down drops at once, and the day still ends.
TEST_F(DayAndSaveFaultsTest, TheSignComesTheFrameAfterClosingAndOneThatCannotFallStillEndsTheDay) {
  for (const float speed : {60.0f, 0.0f, -5.0f}) {
    SCOPED_TRACE("sign speed " + std::to_string(speed));
    GameTrace::CaptureInMemory();
    OpenCafe(0, 2, [speed] {
      LevelManager& day = Built<LevelManager>();
      day.timeOpen = 1;  // too late for anybody to come in
      day.closingSign->GetComponent<ClosedSign>()->speed = speed;
    });
    engine::GameObject* sign = Day().closingSign.Get();
    StepSeconds(0.5);
    Day().timeOpen = 0.5f / 60;
    Step(1);  // the opening time runs out in this frame
    EXPECT_LE(Day().timeOpen, 0);
    EXPECT_TRUE(Day().cafeOpen);
    EXPECT_FALSE(sign->ActiveSelf());
    Step(1);
    EXPECT_FALSE(Day().cafeOpen);
    EXPECT_TRUE(sign->ActiveSelf());
    ASSERT_TRUE(ToScene(4, 30)) << "the day never ended";
  }
}

}  // namespace
}  // namespace cafe::testing
