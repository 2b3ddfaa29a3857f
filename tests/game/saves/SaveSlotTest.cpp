// The save slots: the key schema, first launch, a new game's keys, the "Save" event sent on every
// write, and the whole-slot operations.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/DeviceInfo.h"
#include "game/saves/AnalyticsEvents.h"
#include "game/saves/SceneManagement.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe {
namespace {

using testing::ProgressionFixture;
using SM = SceneManagement;
using Values = std::map<std::string, int>;

// The stored-settings format: these keys are on players' devices and must never change.
const std::vector<std::string> kSlotZeroKeys = {"CurrentSlotNumber0",
                                                "DayNumber0",
                                                "DayScore0",
                                                "OverallScore0",
                                                "Music0",
                                                "SFX0",
                                                "Character0",
                                                "Cafe0",
                                                "Tables0",
                                                "Chairs0",
                                                "CafeOneDifficulty0",
                                                "CafeTwoDifficulty0",
                                                "CafeThreeDifficulty0",
                                                "RetryHandicap0",
                                                "CafeUnlocks0",
                                                "Cafe1FurnitureCount0",
                                                "Cafe2FurnitureCount0",
                                                "Cafe3FurnitureCount0",
                                                "Cafe1SkateCount0",
                                                "Cafe2SkateCount0",
                                                "Cafe3SkateCount0",
                                                "Cafe1Furniture0",
                                                "Cafe2Furniture0",
                                                "Cafe3Furniture0",
                                                "Cafe1Skates0",
                                                "Cafe2Skates0",
                                                "Cafe3Skates0"};

// The names in the order the figures follow "User" in a "Save" event: day, money, café, then three
// figures for each café in turn. The tests compare names and values as whole lists, so moving a
// name here means moving its number in each expected list too.
const std::vector<std::string> kFigureNames = {"Current Day",
                                               "Total Money",
                                               "Current Cafe",
                                               "Cafe 1 Difficulty",
                                               "Cafe 1 Furniture Upgrades",
                                               "Cafe 1 Skate Upgrades",
                                               "Cafe 2 Difficulty",
                                               "Cafe 2 Furniture Upgrades",
                                               "Cafe 2 Skate Upgrades",
                                               "Cafe 3 Difficulty",
                                               "Cafe 3 Furniture Upgrades",
                                               "Cafe 3 Skate Upgrades"};

// Starts at parameter 1 because parameter 0 is "User", which is text. The result keeps the event's
// order, so position 0 is the day, 1 the money and 2 the café.
std::vector<int> Figures(const engine::MemoryAnalyticsSink::Event& event) {
  std::vector<int> out;
  for (size_t i = 1; i < event.parameters.size(); ++i) {
    const int* value = std::get_if<int>(&event.parameters[i].value);
    // A parameter that isn't an int still takes its place, as a number no test expects. Skipping
    // it would shift the later figures and hide which one was wrong.
    out.push_back(value ? *value : -999999);
  }
  return out;
}

std::vector<std::string> FigureNames(const engine::MemoryAnalyticsSink::Event& event) {
  std::vector<std::string> out;
  for (size_t i = 1; i < event.parameters.size(); ++i) out.push_back(event.parameters[i].name);
  return out;
}

// Adds nothing to the fixture. Each test starts with an empty store and an empty list of events,
// which the exact event counts below depend on.
struct SaveSlotTest : ProgressionFixture {};

TEST_F(SaveSlotTest, KeysAreTheNameFollowedByTheSlotOrTheNameAlone) {
  struct Case {
    std::optional<int> slot;
    int n;
    std::string key;
  };
  // Without a slot the key is the bare name; with one, the number is appended as it stands, so 12
  // gives two digits and -1 keeps its sign: "Cafe-1". Property 26 is the last one.
  const Case cases[] = {{0, 1, "DayNumber0"},      {std::nullopt, 4, "Music"},
                        {std::nullopt, 5, "SFX"},  {std::nullopt, 0, "CurrentSlotNumber"},
                        {12, 26, "Cafe3Skates12"}, {-1, 7, "Cafe-1"}};
  for (const Case& c : cases) {
    EXPECT_EQ(SM::Key(c.slot, c.n), c.key);
    SM::SaveProperty(c.slot, c.n, 42);
    // Read straight from the store by the literal key, since a save and a load that shared a wrong
    // key would still agree with each other.
    EXPECT_EQ(settings->GetInt(c.key), 42) << c.key;
    EXPECT_EQ(SM::LoadProperty(c.slot, c.n), 42) << c.key;
  }
  // Every property of a slot lands under exactly its documented key.
  settings = UseSettings(std::make_unique<engine::MemorySettings>());
  // The store has just been replaced by an empty one: the keys written by the cases above would
  // otherwise turn up in the comparison of the whole map.
  std::vector<int> props(SM::kPropertyCount);
  // Each property gets a value of its own, so two swapped keys show up: property 1 must leave 101
  // under "DayNumber0" and property 26 must leave 126 under "Cafe3Skates0".
  for (int i = 0; i < SM::kPropertyCount; ++i) props[static_cast<size_t>(i)] = 100 + i;
  SM::SaveAllProperties(0, props);
  Values expected;
  // Relies on kSlotZeroKeys being listed in property order, with a key's index as its property
  // number.
  for (size_t i = 0; i < kSlotZeroKeys.size(); ++i) expected[kSlotZeroKeys[i]] = 100 + static_cast<int>(i);
  EXPECT_EQ(settings->Values(), expected);
}

TEST_F(SaveSlotTest, FirstLaunchReadsSlotZeroDayZero) {
  const int slot = SM::LoadProperty(std::nullopt, SM::CURRENT_SLOT_NUMBER);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(SM::LoadProperty(slot, SM::DAY_NUMBER), 0);
  for (int value : SM::LoadAllProperties(slot)) EXPECT_EQ(value, 0);
  EXPECT_TRUE(settings->Values().empty()) << "reading must not write";
  EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(SaveSlotTest, PropertyNumbersOutOfRangeLogAndChangeNothing) {
  // Valid numbers run from 0 to 26, so -1 and 27 are the nearest misses on either side.
  for (int n : {-1, 27, 1000}) {
    engine::Log::Clear();
    EXPECT_EQ(SM::Key(0, n), "");
    EXPECT_EQ(SM::LoadProperty(0, n), 0);
    SM::SaveProperty(0, n, 5);
    // Three calls have run since the log was cleared, yet two lines are expected, not one per
    // call.
    EXPECT_EQ(engine::Log::Count("SceneManagement: no property number " + std::to_string(n)), 2);
  }
  EXPECT_TRUE(settings->Values().empty());
  EXPECT_TRUE(analytics->Events().empty());
}

// A new game as the title screen makes it: the slot cleared, then the day, the three difficulty
// levels and the character written.
TEST_F(SaveSlotTest, NewGameClearsSlotZeroAndKeepsTheVolumes) {
  // Written to the store directly, which sends no event, so the events counted at the end come
  // from the new game's own writes.
  for (size_t i = 0; i < kSlotZeroKeys.size(); ++i)
    settings->SetInt(kSlotZeroKeys[i], 7 + static_cast<int>(i));
  settings->SetInt("Music", 40);
  settings->SetInt("SFX", 60);
  settings->SetInt("CurrentSlotNumber", 0);
  settings->SetInt("DayNumber1", 9);  // another slot stays as it was

  const int slot = SM::LoadProperty(std::nullopt, SM::CURRENT_SLOT_NUMBER);
  SM::ClearSlot(slot);
  for (const std::string& key : kSlotZeroKeys) EXPECT_FALSE(settings->HasKey(key)) << key;
  SM::SaveProperty(slot, SM::DAY_NUMBER, 1);
  // Counts on the three difficulty properties being consecutive: 10, 11 and 12.
  for (int c = 0; c < 3; ++c) SM::SaveProperty(slot, SM::CAFE_ONE_DIFFICULTY + c, 1);
  // Character 0 is stored as a real key, so it appears in the expected map, although a missing key
  // would also read as 0.
  SM::SaveProperty(slot, SM::CHARACTER, 0);

  const Values expected = {{"CafeOneDifficulty0", 1},
                           {"CafeThreeDifficulty0", 1},
                           {"CafeTwoDifficulty0", 1},
                           {"Character0", 0},
                           {"CurrentSlotNumber", 0},
                           {"DayNumber0", 1},
                           {"DayNumber1", 9},
                           {"Music", 40},
                           {"SFX", 60}};
  EXPECT_EQ(settings->Values(), expected);
  // One event for the day, three for the levels and one for the character; clearing the slot sends
  // none.
  ASSERT_EQ(analytics->Events().size(), 5u);
  EXPECT_EQ(Figures(analytics->Events().back()), (std::vector<int>{1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}));
}

TEST_F(SaveSlotTest, EverySlotWriteSendsOneSaveEventWithTheTwelveFigures) {
  // Each property n of slot 0 holds 100 + n, so each figure shows which property it was read from.
  for (size_t i = 0; i < kSlotZeroKeys.size(); ++i)
    settings->SetInt(kSlotZeroKeys[i], 100 + static_cast<int>(i));
  SM::SaveProperty(0, SM::OVERALL_SCORE, 103);

  ASSERT_EQ(analytics->Events().size(), 1u);
  const auto& event = analytics->Events()[0];
  EXPECT_EQ(event.name, "Save");
  ASSERT_EQ(event.parameters.size(), 13u);
  EXPECT_EQ(event.parameters[0].name, "User");
  EXPECT_EQ(FigureNames(event), kFigureNames);
  // Day, money, café, then per café: difficulty, equipped furniture, equipped skates.
  EXPECT_EQ(Figures(event), (std::vector<int>{101, 103, 107, 110, 121, 124, 111, 122, 125, 112, 123, 126}));
  EXPECT_EQ(engine::Log::Count("gaming"), 1);

  SM::SaveProperty(0, SM::DAY_NUMBER, 2);
  SM::SaveProperty(0, SM::CAFE, 1);
  ASSERT_EQ(analytics->Events().size(), 3u);
  EXPECT_EQ(engine::Log::Count("gaming"), 3);
  EXPECT_EQ(Figures(analytics->Events()[2])[0], 2);
  // The café held 107 until this write, so a 1 in the write's own event shows that the value is
  // stored before the figures are read.
  EXPECT_EQ(Figures(analytics->Events()[2])[2], 1);
}

TEST_F(SaveSlotTest, AVolumeWriteReportsTwelveZeros) {
  // Slot 0 is filled with fives so that figures read from it by mistake would show; a write
  // without a slot must report zeros instead.
  for (size_t i = 0; i < kSlotZeroKeys.size(); ++i) settings->SetInt(kSlotZeroKeys[i], 5);
  SM::SaveProperty(std::nullopt, SM::MUSIC, 50);
  SM::SaveProperty(std::nullopt, SM::SFX, 70);
  EXPECT_EQ(settings->GetInt("Music"), 50);
  EXPECT_EQ(settings->GetInt("SFX"), 70);
  ASSERT_EQ(analytics->Events().size(), 2u);
  for (const auto& event : analytics->Events()) {
    EXPECT_EQ(event.parameters.size(), 13u);
    EXPECT_EQ(Figures(event), std::vector<int>(12, 0));
  }
}

TEST_F(SaveSlotTest, UserIsTheModelAndTheInstallationIdentifier) {
  SM::SaveProperty(0, SM::DAY_NUMBER, 1);
  ASSERT_EQ(analytics->Events().size(), 1u);
  const std::string* user = std::get_if<std::string>(&analytics->Events()[0].parameters[0].value);
  ASSERT_NE(user, nullptr) << "User must be a text parameter";
  const std::string model = engine::DeviceModel();
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // It must hold before the text after the model and the three characters of " - " is cut out.
  ASSERT_EQ(user->rfind(model + " - ", 0), 0u) << *user;
  const std::string id = user->substr(model.size() + 3);
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
  // The identifier is the one kept for this installation, the same on the next write.
  EXPECT_NE(engine::testing::ReadFile(dataDir / "device-id").find(id), std::string::npos);
  EXPECT_EQ(AnalyticsEvents::GetUniqueUserID(), *user);
}

TEST_F(SaveSlotTest, SaveAllPropertiesWithTheWrongCountStoresNothing) {
  // None at all, one too few and one too many for the 27 properties.
  for (size_t count : {0u, 26u, 28u}) {
    engine::Log::Clear();
    std::vector<int> props(count, 3);
    SM::SaveAllProperties(0, props);
    EXPECT_EQ(engine::Log::Count("Incorrect number of properties"), 1) << count;
  }
  EXPECT_TRUE(settings->Values().empty());
  EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(SaveSlotTest, WholeSlotRoundTripsWithOneEventPerProperty) {
  std::array<int, SM::kPropertyCount> props{};
  // Runs from -50 to 626 without a repeat and never hits 0, so a property that was not stored, and
  // so reads as 0, can't pass unnoticed. It also covers negative values.
  for (int i = 0; i < SM::kPropertyCount; ++i) props[static_cast<size_t>(i)] = i * i - 50;
  SM::SaveAllProperties(2, props);
  EXPECT_EQ(SM::LoadAllProperties(2), props);
  EXPECT_EQ(analytics->Events().size(), 27u);
  EXPECT_EQ(engine::Log::Count("gaming"), 27);
  for (int value : SM::LoadAllProperties(0)) EXPECT_EQ(value, 0);  // slot 2 only

  SM::ClearSlot(2);
  for (int value : SM::LoadAllProperties(2)) EXPECT_EQ(value, 0);
  // Reading zeros would not tell a removed key from one set to 0; an empty store does.
  EXPECT_TRUE(settings->Values().empty());
}

TEST_F(SaveSlotTest, MismatchedListsSendOnlyThePairs) {
  AnalyticsEvents::SaveAllPropertiesEvent({"Current Day", "Total Money"}, {4});
  ASSERT_EQ(analytics->Events().size(), 1u);
  // "User" and "Current Day" with its 4; "Total Money" has no value to pair with and is left out.
  EXPECT_EQ(analytics->Events()[0].parameters.size(), 2u);
  EXPECT_EQ(Figures(analytics->Events()[0]), std::vector<int>{4});
}

}  // namespace
}  // namespace cafe
