// The save slot's state as the components ask it: each value reads and writes the key a saved
// game has always kept it under, the current slot follows "CurrentSlotNumber", the café reads as
// a café, and a café outside the three never reaches another key.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/saves/SaveSlot.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe {
namespace {

using testing::ProgressionFixture;
using SaveSlotStateTest = ProgressionFixture;

// One value of the slot: the key it lives under in slot 2, and how the slot writes and reads it.
struct Value {
  std::string key;
  std::function<void(SaveSlot&, int)> write;
  std::function<int(const SaveSlot&)> read;
};

const std::vector<Value> kValues = {
    {"DayNumber2", [](SaveSlot& s, int v) { s.SetDay(v); }, [](const SaveSlot& s) { return s.Day(); }},
    {"OverallScore2", [](SaveSlot& s, int v) { s.SetSavings(v); }, [](const SaveSlot& s) { return s.Savings(); }},
    {"Character2", [](SaveSlot& s, int v) { s.SetCharacter(v); },
     [](const SaveSlot& s) { return s.Character(); }},
    {"RetryHandicap2", [](SaveSlot& s, int v) { s.SetRetryHandicap(v); },
     [](const SaveSlot& s) { return s.RetryHandicap(); }},
    {"CafeUnlocks2", [](SaveSlot& s, int v) { s.SetCafeUnlocks(v); },
     [](const SaveSlot& s) { return s.CafeUnlocks(); }},
    {"CafeOneDifficulty2", [](SaveSlot& s, int v) { s.SetLevel(0, v); },
     [](const SaveSlot& s) { return s.Level(0); }},
    {"CafeThreeDifficulty2", [](SaveSlot& s, int v) { s.SetLevel(2, v); },
     [](const SaveSlot& s) { return s.Level(2); }},
    {"Cafe1FurnitureCount2", [](SaveSlot& s, int v) { s.SetBought(Upgrade::FURNITURE, 0, v); },
     [](const SaveSlot& s) { return s.Bought(Upgrade::FURNITURE, 0); }},
    {"Cafe2SkateCount2", [](SaveSlot& s, int v) { s.SetBought(Upgrade::SKATES, 1, v); },
     [](const SaveSlot& s) { return s.Bought(Upgrade::SKATES, 1); }},
    {"Cafe3Furniture2", [](SaveSlot& s, int v) { s.SetEquipped(Upgrade::FURNITURE, 2, v); },
     [](const SaveSlot& s) { return s.Equipped(Upgrade::FURNITURE, 2); }},
    {"Cafe1Skates2", [](SaveSlot& s, int v) { s.SetEquipped(Upgrade::SKATES, 0, v); },
     [](const SaveSlot& s) { return s.Equipped(Upgrade::SKATES, 0); }},
};

TEST_F(SaveSlotStateTest, EachValueLivesUnderItsOwnKey) {
  for (const Value& value : kValues) {
    SCOPED_TRACE(value.key);
    UseSettings(std::make_unique<engine::MemorySettings>());
    SaveSlot slot(2);
    value.write(slot, 5);
    EXPECT_EQ(settings->Values(), (std::map<std::string, int>{{value.key, 5}})) << "written there and only there";
    settings->SetInt(value.key, 9);  // as an older build or a hand edit left it
    EXPECT_EQ(value.read(slot), 9);
  }
}

TEST_F(SaveSlotStateTest, TheCurrentSlotIsTheStoredOneAndItsCafeReadsAsACafe) {
  EXPECT_EQ(SaveSlot::Current().Number(), 0) << "never chosen";
  settings->SetInt("CurrentSlotNumber", 1);
  settings->SetInt("Cafe1", 2);
  settings->SetInt("Cafe0", 1);
  EXPECT_EQ(SaveSlot::Current().Number(), 1);
  EXPECT_EQ(SaveSlot::Current().Cafe(), 2);

  EXPECT_EQ(SaveSlot::MakeCurrent(0).Cafe(), 1);
  EXPECT_EQ(settings->GetInt("CurrentSlotNumber"), 0);

  settings->SetInt("Cafe0", 7);  // no such café: the first, with one line
  engine::Log::Clear();
  EXPECT_EQ(SaveSlot::Current().Cafe(), 0);
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
}

TEST_F(SaveSlotStateTest, ACafeOutsideTheThreeReachesNoOtherKey) {
  // Café 3 past "CafeThreeDifficulty" would be "RetryHandicap", café -1 before it "Chairs".
  settings->SetInt("RetryHandicap0", 1);
  settings->SetInt("Chairs0", 4);
  const std::map<std::string, int> before = settings->Values();
  SaveSlot slot(0);
  for (int cafe : {-1, 3}) {
    SCOPED_TRACE(cafe);
    engine::Log::Clear();
    slot.SetLevel(cafe, 8);
    slot.SetBought(Upgrade::SKATES, cafe, 2);
    slot.SetEquipped(Upgrade::FURNITURE, cafe, 2);
    EXPECT_EQ(slot.Level(cafe), 0);
    EXPECT_EQ(slot.Bought(Upgrade::FURNITURE, cafe), 0);
    EXPECT_EQ(slot.Equipped(Upgrade::SKATES, cafe), 0);
    EXPECT_EQ(engine::Log::Lines().size(), 6u) << "one line for each";
  }
  EXPECT_EQ(settings->Values(), before);
}

TEST_F(SaveSlotStateTest, TheStarsAreTheSlotsOwnAndOnlyABetterDayIsKept) {
  SaveSlot slot(2);
  EXPECT_EQ(slot.KeepStars(1, 3, 2), 2);
  EXPECT_EQ(settings->GetInt("Cafe2Day3Stars2"), 2);
  EXPECT_EQ(slot.KeepStars(1, 3, 1), 2) << "a worse replay keeps the best";
  EXPECT_EQ(slot.Stars(1, 3), 2);
  slot.KeepStars(1, 1, 3);
  settings->SetInt("Cafe2Day2Stars0", 3);  // another slot's day of the same café
  EXPECT_EQ(slot.StarsOfCafe(1), 5);
  EXPECT_EQ(SaveSlot(0).StarsOfCafe(1), 3);
}

}  // namespace
}  // namespace cafe
