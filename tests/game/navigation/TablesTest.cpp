// The café's comma-separated tables: the obstacle table (accepted and refused forms, and what
// SetLevelObstacles blocks from it) and the difficulty table (rows, line endings, and refusals
// with the file and line named). Broken tables are written to a scratch assets folder; the
// tables the game ships are read from the real one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/tables/DayDifficulty.h"
#include "game/navigation/GridObject.h"
#include "game/navigation/PathFinding.h"
#include "game/tables/ReadCSV.h"
#include "game/navigation/SetLevelObstacles.h"

namespace cafe {
namespace {

using Numbers = std::vector<int32_t>;

TEST(ObstacleTable, AcceptedForms) {
  struct Case {
    const char* text;
    Numbers numbers;
  };
  const Case cases[] = {
      {"3,4,10,2", {3, 4, 10, 2}},  // a row may hold several pairs
      {"3 , 4", {3, 4}},
      {"\n\n3,4", {3, 4}},                  // blank lines hold no numbers
      {"3,4,\n10,2", {3, 4, 10, 2}},        // a line may end after a comma
      {"3,4,\r\n10,2\r\n", {3, 4, 10, 2}},  // or at the end of the text
      {"-1,0,2,2", {-1, 0, 2, 2}},
      {"+7,\t-0", {7, 0}},
      {"2147483647,-2147483648", {2147483647, -2147483647 - 1}},
  };
  for (const Case& c : cases) {
    std::string message;
    const auto numbers = ReadCSV::ParseObstacles(c.text, "test.csv", &message);
    ASSERT_TRUE(numbers) << c.text << ": " << message;
    EXPECT_EQ(*numbers, c.numbers) << c.text;
    EXPECT_EQ(message, "") << c.text;
  }
}

TEST(ObstacleTable, AnOddCountIsReadWithANoteOnTheLastNumber) {
  struct Case {
    const char* text;
    Numbers numbers;
    const char* note;  // a part of the note
  };
  const Case cases[] = {
      {"3,4,5", {3, 4, 5}, "line 1, the last number 5 has no partner and is ignored"},
      {"7", {7}, "line 1, the last number 7"},
      {"3,4,\n10,2,\n7", {3, 4, 10, 2, 7}, "line 3, the last number 7"},
      {"3,4,\n5,\n6,7", {3, 4, 5, 6, 7}, "line 3, the last number 7"},  // pairs run across lines
  };
  for (const Case& c : cases) {
    std::string message;
    const auto numbers = ReadCSV::ParseObstacles(c.text, "tables/cafe9_obstacles.csv", &message);
    ASSERT_TRUE(numbers) << c.text;
    EXPECT_EQ(*numbers, c.numbers) << c.text;
    EXPECT_NE(message.find("tables/cafe9_obstacles.csv"), std::string::npos) << message;
    EXPECT_NE(message.find(c.note), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
  }
}

TEST(ObstacleTable, RefusedFormsNameTheFileAndTheFault) {
  struct Case {
    const char* text;
    const char* fault;  // a part of the log line
  };
  const Case cases[] = {
      {"3,4,", "line 1, number 3 is missing"},
      {",3,4", "number 1 is missing"},
      {"3,,4", "number 2 is missing"},
      {"", "number 1 is missing"},
      {"3,4\n10,2", "line 1, number 2 \"4\\n10\" is not a whole"},  // no comma between the lines
      {"3 4", "\"3 4\" is not a whole"},
      {"1,2,\n3,x", "line 2, number 4 \"x\" is not a whole"},
      {"1.5,2", "\"1.5\" is not"},
      {"2147483648,0", "\"2147483648\" is not a whole 32-bit number"},
      {"0x10,1", "\"0x10\""},
      {"+-3,1", "number 1 \"+-3\" is not a whole"},  // one sign at most
      {"3,-+1", "number 2 \"-+1\" is not a whole"},
      {"3,+", "number 2 \"+\" is not a whole"},
      {"3,4,5,x", "line 1, number 4 \"x\" is not a whole"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadCSV::ParseObstacles(c.text, "tables/cafe9_obstacles.csv", &error)) << c.text;
    EXPECT_NE(error.find("tables/cafe9_obstacles.csv"), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

TEST(DifficultyTable, RowsInFileOrder) {
  struct Case {
    const char* text;
    std::vector<DayDifficulty> rows;
  };
  const Case cases[] = {
      {"30,10,50", {{30, 10, 50}}},
      {"30,7.5,50\n40,6,80", {{30, 7.5f, 50}, {40, 6, 80}}},
      {"30,7.5,50\r\n40,6,80", {{30, 7.5f, 50}, {40, 6, 80}}},  // CR LF reads as LF
      {"30,10,50,fourth,fifth", {{30, 10, 50}}},                // fields after the third are ignored
      {" 12.25 ,\t.5 , 3 \r", {{12.25f, 0.5f, 3}}},
      {"0,10.,+7", {{0, 10, 7}}},
      {"30,0,0", {{30, 0, 0}}},  // arrivals without a pause, and no goal, are the designer's choice
      {"30,-0,-0", {{30, 0, 0}}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto rows = ReadCSV::ParseDifficulty(c.text, "test.csv", &error);
    ASSERT_TRUE(rows) << c.text << ": " << error;
    EXPECT_EQ(*rows, c.rows) << c.text;
    EXPECT_EQ(error, "") << c.text;
  }
}

// A table ends at its last number, so one cut inside it reads as whole: "10,12,70" as "10,12,7".
// Where the last goal falls below the one before, the table is used with a note saying so.
TEST(DifficultyTable, ALastGoalBelowTheOneBeforeIsReadWithANote) {
  std::string note;
  const auto rows = ReadCSV::ParseDifficulty("30,10,50\n40,6,80\n10,12,7", "tables/cafe9_difficulty.csv", &note);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->back(), (DayDifficulty{10, 12, 7}));
  EXPECT_EQ(note,
            "Difficulty table tables/cafe9_difficulty.csv, line 3: the last goal 7 is below the one before it (80); "
            "is the table cut short?");
  note.clear();
  ASSERT_TRUE(ReadCSV::ParseDifficulty("30,10,50\n40,6,50\n10,12,7000", "t.csv", &note));
  EXPECT_EQ(note, "") << "an equal goal, then a rise, is no sign of a cut";
}

TEST(DifficultyTable, RefusedFormsNameTheFileAndTheLine) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {"30,10,50\n", "line 2: the line is empty"},  // a line break after the last line
      {"30,10,50\n\n40,6,80", "line 2: the line is empty"},
      {"", "line 1: the line is empty"},
      {"30,10", "line 1: has 2 fields"},
      {"30,10,50\n40", "line 2: has 1 field,"},
      {"30,10,50\n40,6,80\nabc,6,80", "line 3: groupProbability \"abc\" is not a decimal"},
      {"30,,50", "spawnRate \"\" is not a decimal"},
      {"30,1e3,50", "spawnRate \"1e3\""},
      {"30,nan,50", "spawnRate \"nan\""},
      {"30,1.2.3,50", "spawnRate \"1.2.3\""},
      {"30,10,50.5", "expenseAmount \"50.5\" is not a whole"},
      {"30,10,99999999999", "expenseAmount \"99999999999\""},
      {"+-30,10,50", "groupProbability \"+-30\" is not a decimal"},  // one sign at most
      {"30,+-7.5,50", "spawnRate \"+-7.5\""},
      {"30,10,+-50", "expenseAmount \"+-50\""},
      {"30,-0.5,50", "line 1: spawnRate \"-0.5\" is not a finite number of seconds, 0 or more"},
      {"30,10,50\n40,-6,80", "line 2: spawnRate \"-6\""},
      {"30,10,-3", "line 1: expenseAmount \"-3\" is a negative money goal"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadCSV::ParseDifficulty(c.text, "tables/cafe9_difficulty.csv", &error)) << c.text;
    EXPECT_NE(error.find("Difficulty table tables/cafe9_difficulty.csv, "), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

TEST(ShippedTables, EveryCafeTableReads) {
  ReadCSV reader;
  engine::Log::Clear();
  for (int cafe = 1; cafe <= 3; ++cafe) {
    const std::string n = std::to_string(cafe);
    const auto obstacles = reader.ReadObstacles("tables/cafe" + n + "_obstacles.csv");
    ASSERT_TRUE(obstacles) << "café " << n;
    EXPECT_GT(obstacles->size(), 20u);
    EXPECT_EQ(obstacles->size() % 2, 0u);
    for (size_t i = 0; i < obstacles->size(); i += 2) {
      EXPECT_TRUE((*obstacles)[i] >= 0 && (*obstacles)[i] < 40 && (*obstacles)[i + 1] >= 0 &&
                  (*obstacles)[i + 1] < 20);
    }
    const auto days = reader.ReadDifficulty("tables/cafe" + n + "_difficulty.csv");
    ASSERT_TRUE(days) << "café " << n;
    EXPECT_GE(days->size(), 5u);
    for (size_t i = 1; i < days->size(); ++i) {
      EXPECT_GT((*days)[i].expenseAmount, (*days)[i - 1].expenseAmount);  // goals rise day by day
      EXPECT_GT((*days)[i].spawnRate, 0);
    }
  }
  EXPECT_TRUE(engine::Log::Lines().empty());
}

// A floor with its obstacle component, reading tables from a scratch assets folder.
class ObstaclesOnTheFloor : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    folder = std::filesystem::temp_directory_path() / ("catcafe-nav-tables-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "tables");
    ::setenv("CATCAFE_ASSET_DIR", folder.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("CATCAFE_ASSET_DIR");
    std::filesystem::remove_all(folder);
    engine::Log::SetEcho(true);
  }
  // Builds a 12 x 8 café floor, applies the table with this text, and lists the blocked cells.
  std::vector<std::pair<int, int>> BlockedAfter(const std::string* text) {
    if (text) std::ofstream(folder / "tables" / "floor.csv", std::ios::binary) << *text;
    engine::World world;
    engine::FixedStepDriver driver(world);
    {
      engine::World::BuildScope scope(world);
      engine::GameObject* floor = world.CreateGameObject("Floor");
      GridObject* grid = floor->AddComponent<GridObject>();
      grid->width = 12;
      grid->height = 8;
      floor->AddComponent<SetLevelObstacles>()->obstacleFile = "tables/floor.csv";
    }
    driver.Step();
    std::vector<std::pair<int, int>> blocked;
    PathFinding* finder = PathFinding::Instance();
    for (int x = 0; x < 12; ++x) {
      for (int y = 0; y < 8; ++y) {
        if (!finder->GetNode(x, y)->isWalkable) blocked.emplace_back(x, y);
      }
    }
    return blocked;
  }
  std::filesystem::path folder;
};

using Cells = std::vector<std::pair<int, int>>;

TEST_F(ObstaclesOnTheFloor, ListedCellsOnTheGridAreBlocked) {
  struct Case {
    std::string text;
    Cells blocked;
  };
  const Case cases[] = {
      {"3,4,10,2", {{3, 4}, {10, 2}}}, {"3 , 4", {{3, 4}}}, {"-1,0,2,2", {{2, 2}}}, {"5,5", {{5, 5}}},
      {"12,0,0,8,11,7", {{11, 7}}},  // cells off the 12 x 8 grid are skipped
      {"1,1,\n1,1", {{1, 1}}},       // listed twice: simply blocked
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlockedAfter(&c.text), c.blocked) << c.text;
  }
  EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(ObstaclesOnTheFloor, ALastNumberWithoutAPartnerBlocksNothingAndIsLoggedOnce) {
  const std::string text = "3,4,5";
  EXPECT_EQ(BlockedAfter(&text), (Cells{{3, 4}}));
  ASSERT_EQ(engine::Log::Lines().size(), 1u);
  EXPECT_EQ(engine::Log::Lines()[0],
            "Obstacle table tables/floor.csv: line 1, the last number 5 has no partner and is ignored (the numbers "
            "are column, row pairs)");
}

TEST_F(ObstaclesOnTheFloor, BrokenOrMissingTableBlocksNothingAndSaysWhy) {
  for (const std::string broken : {"3,4,", "3,4,\n5,"}) {  // a number missing, at a line's end or not
    engine::Log::Clear();
    EXPECT_TRUE(BlockedAfter(&broken).empty()) << broken;
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find("tables/floor.csv"), std::string::npos);
    EXPECT_NE(engine::Log::Lines()[0].find("no cell blocked"), std::string::npos);
  }

  engine::Log::Clear();
  std::filesystem::remove(folder / "tables" / "floor.csv");
  EXPECT_TRUE(BlockedAfter(nullptr).empty());
  ASSERT_EQ(engine::Log::Lines().size(), 1u);
  EXPECT_NE(engine::Log::Lines()[0].find("floor.csv"), std::string::npos);
}

TEST_F(ObstaclesOnTheFloor, BrokenDifficultyTableIsReportedToTheCallerInOneLine) {
  std::ofstream(folder / "tables" / "days.csv", std::ios::binary) << "30,10,50\n40,6,80\n";
  ReadCSV reader;
  EXPECT_FALSE(reader.ReadDifficulty("tables/days.csv"));
  ASSERT_EQ(engine::Log::Lines().size(), 1u);
  EXPECT_EQ(
      engine::Log::Lines()[0],
      "Difficulty table tables/days.csv, line 3: the line is empty (a table has no empty lines, and no line "
      "break after its last line)");
  engine::Log::Clear();
  EXPECT_FALSE(reader.ReadDifficulty("tables/none.csv"));
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
}

}  // namespace
}  // namespace cafe
