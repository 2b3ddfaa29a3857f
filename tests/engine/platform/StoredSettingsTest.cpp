// The memory store and the current-store switch.
#include <gtest/gtest.h>

#include "engine/platform/StoredSettings.h"

namespace engine {
namespace {

TEST(MemorySettings, IntegersByKey) {
  MemorySettings settings;
  EXPECT_EQ(settings.GetInt("DayNumber0"), 0);
  EXPECT_EQ(settings.GetInt("Music", 100), 100);
  // Reading with a fallback of 100 must not store it, so the key is still absent here.
  EXPECT_FALSE(settings.HasKey("Music"));
  settings.SetInt("Music", 30);
  EXPECT_TRUE(settings.HasKey("Music"));
  EXPECT_EQ(settings.GetInt("Music", 100), 30);
  settings.DeleteKey("Music");
  // Deleting a key that was never set must be harmless.
  settings.DeleteKey("never there");
  EXPECT_FALSE(settings.HasKey("Music"));
  EXPECT_TRUE(settings.Flush());
}

TEST(MemorySettings, KeysStartingWithAPrefixInOrder) {
  MemorySettings settings;
  for (const char* key :
       {"Cafe1Day2Stars0", "Cafe1Day10Stars0", "Cafe1", "Cafe2Day1Stars0", "Cafe1Dax", "Music"}) {
    settings.SetInt(key, 1);
  }
  // Keys come back in text order, not numeric: "Day10" precedes "Day2" because '1' sorts before
  // '2'. "Cafe1Dax" sorts right beside the matches but differs in its last letter, so it must be
  // left out.
  EXPECT_EQ(settings.KeysStartingWith("Cafe1Day"),
            (std::vector<std::string>{"Cafe1Day10Stars0", "Cafe1Day2Stars0"}));
  EXPECT_EQ(settings.KeysStartingWith("Cafe").size(), 5u);
  EXPECT_TRUE(settings.KeysStartingWith("Cafe9").empty());
  EXPECT_EQ(settings.KeysStartingWith("").size(), 6u);
}

TEST(Settings, DefaultIsAMemoryStoreAndUseReplacesIt) {
  // The current store is shared by the whole process, so start from a fresh default.
  Settings::Use(nullptr);
  EXPECT_NE(dynamic_cast<MemorySettings*>(&Settings::Current()), nullptr);
  Settings::Current().SetInt("DayNumber0", 2);
  auto store = std::make_unique<MemorySettings>();
  // Taken before the move, which leaves `store` null.
  MemorySettings* installed = store.get();
  Settings::Use(std::move(store));
  EXPECT_EQ(&Settings::Current(), installed);
  // Values written to the previous store do not carry over.
  EXPECT_FALSE(Settings::Current().HasKey("DayNumber0"));
  Settings::Use(nullptr);
  EXPECT_NE(dynamic_cast<MemorySettings*>(&Settings::Current()), nullptr);
}

}  // namespace
}  // namespace engine
