// The mark of a replay for stars in the save slot: its key beside the slot's properties, sent to
// no analytics; a hand-edited value read as no replay with one log line; a new game clearing it
// with the slot and no other slot's; and the day and level a replay plays, one back from the
// stored ones.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/saves/NewGame.h"
#include "game/saves/ReplayDay.h"
#include "game/saves/SaveSlot.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe {
namespace {

using ReplayDayTest = testing::ProgressionFixture;

TEST_F(ReplayDayTest, TheMarkIsKeptBesideTheSlotAndANewGameClearsIt) {
  EXPECT_EQ(ReplayDay::Key(0), "ReplayDay0");
  EXPECT_EQ(ReplayDay::Key(2), "ReplayDay2");
  EXPECT_FALSE(SaveSlot(0).IsReplay());  // never marked
  SaveSlot(0).SetReplay(true);
  SaveSlot(1).SetReplay(true);
  EXPECT_EQ(settings->GetInt("ReplayDay0", -1), 1);
  EXPECT_TRUE(SaveSlot(0).IsReplay());
  EXPECT_TRUE(analytics->Events().empty());  // no progress figure: no "Save" event

  StartNewGame(0, 1);
  EXPECT_FALSE(settings->HasKey("ReplayDay0"));
  EXPECT_TRUE(SaveSlot(1).IsReplay());  // another slot's game goes on

  SaveSlot(1).SetReplay(false);
  EXPECT_FALSE(settings->HasKey("ReplayDay1"));
}

TEST_F(ReplayDayTest, AMarkThatIsNeitherZeroNorOneReadsAsNoReplayWithOneLine) {
  for (int stored : {2, -1, 99}) {
    SCOPED_TRACE(stored);
    engine::Log::Clear();
    settings->SetInt("ReplayDay0", stored);
    EXPECT_FALSE(SaveSlot(0).IsReplay());
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_EQ(engine::Log::Lines().front(),
              "Stored ReplayDay0 " + std::to_string(stored) + " is out of range 0-1; using 0");
    EXPECT_EQ(settings->GetInt("ReplayDay0"), stored);  // read, never written back
  }
}

// A replay plays the day and the level before the stored ones (a win has moved both on), never
// below 1; any other day plays them as stored.
TEST_F(ReplayDayTest, AReplayPlaysTheDayAndLevelBeforeTheStoredOnes) {
  struct Case {
    int stored;
    bool replay;
    int played;
  };
  for (const Case& c : {Case{5, true, 4}, Case{2, true, 1}, Case{1, true, 1}, Case{0, true, 1}, Case{5, false, 5},
                        Case{0, false, 0}}) {
    SCOPED_TRACE(std::to_string(c.stored) + (c.replay ? " replay" : ""));
    EXPECT_EQ(ReplayDay::Played(c.stored, c.replay), c.played);
  }
}

}  // namespace
}  // namespace cafe
