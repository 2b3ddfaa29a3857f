// The best stars of the cafés' days in the save slot: their keys, the best kept when a day is
// played again, a hand-edited value read as no stars with one log line, a café's total counting
// only its own days of its own slot, and a new game clearing them with the slot.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "game/saves/KeptStars.h"
#include "game/saves/SceneManagement.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe {
namespace {

using KeptStarsTest = testing::ProgressionFixture;

TEST_F(KeptStarsTest, EachCafesDayHasAKeyOfItsOwnInTheSlot) {
  EXPECT_EQ(KeptStars::Key(0, 0, 3), "Cafe1Day3Stars0");
  EXPECT_EQ(KeptStars::Key(0, 2, 14), "Cafe3Day14Stars0");
  EXPECT_EQ(KeptStars::Key(1, 1, 1), "Cafe2Day1Stars1");
  EXPECT_EQ(KeptStars::Load(0, 0, 3), 0);  // never played
}

TEST_F(KeptStarsTest, PlayingADayAgainKeepsItsBest) {
  struct Case {
    int first, again, best;
  };
  for (const Case& c : {Case{1, 3, 3}, Case{3, 1, 3}, Case{2, 2, 2}, Case{2, 0, 2}, Case{0, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.again));
    settings->DeleteKey("Cafe1Day2Stars0");
    KeptStars::Keep(0, 0, 2, c.first);
    EXPECT_EQ(KeptStars::Keep(0, 0, 2, c.again), c.best);
    EXPECT_EQ(KeptStars::Load(0, 0, 2), c.best);
  }
  EXPECT_FALSE(settings->HasKey("Cafe1Day3Stars0"));  // another day untouched
}

TEST_F(KeptStarsTest, AValueOutOfRangeReadsAsNoStarsWithOneLine) {
  for (int stored : {4, -1, 99}) {
    SCOPED_TRACE(stored);
    engine::Log::Clear();
    settings->SetInt("Cafe2Day5Stars0", stored);
    EXPECT_EQ(KeptStars::Load(0, 1, 5), 0);
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_EQ(engine::Log::Lines().front(),
              "Stored Cafe2Day5Stars0 " + std::to_string(stored) + " is out of range 0-3; using 0");
    EXPECT_EQ(settings->GetInt("Cafe2Day5Stars0"), stored);  // read, never written back
    EXPECT_EQ(KeptStars::Keep(0, 1, 5, 1), 1);               // a played day puts it right
    EXPECT_EQ(settings->GetInt("Cafe2Day5Stars0"), 1);
  }
}

TEST_F(KeptStarsTest, ACafesTotalCountsItsOwnDaysInItsOwnSlot) {
  const std::map<std::string, int> stored = {
      {"Cafe1Day1Stars0", 3},    {"Cafe1Day2Stars0", 2},      {"Cafe1Day11Stars0", 1},  // café 1, slot 0
      {"Cafe1Day1Stars1", 3},    {"Cafe1Day1Stars10", 3},                               // other slots
      {"Cafe2Day1Stars0", 2},                                                           // another café
      {"Cafe1DayStars0", 3},     {"Cafe1DayXStars0", 3},                                // not a day's key
      {"Cafe1Day4Stars0", 9},                                                           // hand-edited
      {"CafeOneDifficulty0", 5}, {"Cafe1FurnitureCount0", 2},
  };
  for (const auto& [key, value] : stored) settings->SetInt(key, value);
  EXPECT_EQ(KeptStars::CafeTotal(0, 0), 6);
  EXPECT_EQ(KeptStars::CafeTotal(1, 0), 3);
  EXPECT_EQ(KeptStars::CafeTotal(0, 1), 2);
  EXPECT_EQ(KeptStars::CafeTotal(0, 2), 0);
}

TEST_F(KeptStarsTest, ClearingASlotClearsItsStarsOnly) {
  for (const char* key : {"Cafe1Day1Stars0", "Cafe2Day7Stars0", "Cafe3Day20Stars0", "Cafe1Day1Stars1",
                          "Cafe1DayXStars0", "Music"}) {
    settings->SetInt(key, 2);
  }
  SceneManagement::ClearSlot(0);
  const std::map<std::string, int> left = {{"Cafe1Day1Stars1", 2}, {"Cafe1DayXStars0", 2}, {"Music", 2}};
  EXPECT_EQ(settings->Values(), left);
}

}  // namespace
}  // namespace cafe
