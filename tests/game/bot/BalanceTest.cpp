// The balance runner's sums: win rates and medians per row, the flags for a spike and for a row
// nobody wins, and what the shop's purchases bring; and a small run in worker processes giving the
// same days as the same run in this one.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/bot/Balance.h"

namespace cafe::testing {
namespace {

DayRecord Day(int row, bool won, int earned, int goal, int angry = 0, int level = 0) {
  DayRecord d;
  d.row = row;
  d.level = level ? level : row;
  d.won = won;
  d.earned = earned;
  d.goal = goal;
  d.angry = angry;
  return d;
}

TEST(BalanceSums, RowsInTableOrderWithWinRatesMediansAndFlags) {
  std::vector<DayRecord> days;
  // Row 1: won every time. Row 2: 7 of 10 (a fall of 30 points: a spike). Row 3: 6 of 10 (a fall
  // of 10: none). Row 4: never. Then days past the table's end of row 4.
  for (int i = 0; i < 4; ++i) days.push_back(Day(1, true, 50 + i, 40, i % 2));
  for (int i = 0; i < 10; ++i) days.push_back(Day(2, i < 7, 60 + i, 60));
  for (int i = 0; i < 10; ++i) days.push_back(Day(3, i < 6, 80, 80));
  days.push_back(Day(4, false, 90, 100, 3));
  days.push_back(Day(4, true, 130, 120, 0, 6));
  days.push_back(Day(4, true, 110, 100, 0, 5));
  std::reverse(days.begin(), days.end());  // the order days arrive in does not matter

  const std::vector<RowFigures> rows = SumUpRows(days);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].row, "1");
  EXPECT_DOUBLE_EQ(rows[0].winRate, 100);
  EXPECT_DOUBLE_EQ(rows[0].medianEarned, 51.5);  // the middle of 50, 51, 52, 53
  EXPECT_DOUBLE_EQ(rows[0].angryPerDay, 0.5);
  EXPECT_FALSE(rows[0].spike);
  EXPECT_EQ(rows[1].row, "2");
  EXPECT_DOUBLE_EQ(rows[1].winRate, 70);
  EXPECT_TRUE(rows[1].spike);
  EXPECT_FALSE(rows[2].spike);
  EXPECT_EQ(rows[3].row, "4");
  EXPECT_TRUE(rows[3].nobodyWins);
  EXPECT_TRUE(rows[3].spike);
  EXPECT_EQ(rows[4].row, "4+");
  EXPECT_EQ(rows[4].days, 2);
  EXPECT_DOUBLE_EQ(rows[4].medianGoal, 110);
  EXPECT_FALSE(rows[4].nobodyWins);
}

TEST(BalanceSums, WinRatesCarryTheirWilsonInterval) {
  struct Case {
    int won, days;
    double low, high;  // percent
  };
  for (const Case c : {Case{0, 10, 0, 27.75}, Case{10, 10, 72.25, 100}, Case{45, 50, 78.64, 95.65},
                       Case{5, 10, 23.66, 76.34}}) {
    SCOPED_TRACE(std::to_string(c.won) + " of " + std::to_string(c.days));
    const auto [low, high] = WilsonInterval(c.won, c.days);
    EXPECT_NEAR(low, c.low, 0.01);
    EXPECT_NEAR(high, c.high, 0.01);
  }
}

TEST(BalanceSums, ARowEasierThanTheOneBeforeAndDaysLostWithPerfectServiceAreFlagged) {
  std::vector<DayRecord> days;
  // Row 1: 10 of 40; row 2: 38 of 40, intervals apart (easier); row 3: 35 of 40, within noise.
  for (int i = 0; i < 40; ++i) days.push_back(Day(1, i < 10, 50, 60));
  for (int i = 0; i < 40; ++i) days.push_back(Day(2, i < 38, 70, 60));
  for (int i = 0; i < 40; ++i) days.push_back(Day(3, i < 35, 70, 60));
  // Two of row 3's lost days: everyone served, nobody angry, a mean rating of 9.
  int perfect = 0;
  for (DayRecord& d : days) {
    if (d.row == 3 && !d.won && perfect < 2) {
      d.served = 12;
      d.meanRating = 9;
      ++perfect;
    }
  }
  const std::vector<RowFigures> rows = SumUpRows(days);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(rows[0].easier);
  EXPECT_TRUE(rows[1].easier);
  EXPECT_FALSE(rows[2].easier);
  EXPECT_EQ(rows[1].lostWithPerfectService, 0);
  EXPECT_EQ(rows[2].lostWithPerfectService, 2);
  BalanceResult result;
  result.rows = rows;
  BalanceSetup setup;
  setup.compareShop = false;
  const std::string table = FormatBalance(setup, result);
  EXPECT_NE(table.find("row 2 is easier than the row before"), std::string::npos) << table;
  EXPECT_NE(table.find("2 days of row 3 lost with perfect service"), std::string::npos) << table;
  EXPECT_EQ(table.find("shop"), std::string::npos) << "no shop figures without the comparison";
}

TEST(BalanceSums, ARunIsStuckAfterTenDaysWithoutAWinOrAPurchase) {
  std::vector<DayRecord> stuck(kStuckDays, Day(5, false, 90, 100));
  std::vector<DayRecord> bought = stuck;
  bought[4].bought.push_back({"café 1 skates 1", 30});  // the run still moves on
  std::vector<DayRecord> short_(kStuckDays - 1, Day(5, false, 90, 100));
  short_.push_back(Day(5, true, 110, 100));
  EXPECT_EQ(StuckRuns({stuck}), 1);
  EXPECT_EQ(StuckRuns({bought, short_}), 0);
  EXPECT_EQ(StuckRuns({stuck, bought, stuck}), 2);
}

TEST(BalanceSums, CustomersSentHomeAtClosingAreCountedPerDayAndKeptThroughTheReport) {
  DayRecord a = Day(1, false, 50, 60), b = Day(1, true, 70, 60);
  a.sentHome = {{"tabby", 2}, {"grump", 1}};
  b.sentHome = {{"tabby", 1}};
  const std::vector<RowFigures> rows = SumUpRows({a, b});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_DOUBLE_EQ(rows[0].sentHomePerDay, 2);
  // The workers hand their days over as JSON: what was sent home, by kind, comes back.
  const std::optional<DayRecord> back = DayRecord::FromJson(nlohmann::json::parse(a.ToJson().dump()));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->sentHome, a.sentHome);
}

TEST(BalanceSums, WhereThePatienceRanOutIsCountedByStage) {
  DayRecord d = Day(1, false, 10, 40, 3);
  d.ranOut = {{5, "tabby", "line"}, {9, "tabby", "food"}, {12, "grump", "food"}};
  const RowFigures row = SumUpRows({d}).front();
  EXPECT_EQ(row.ranOutInLine, 1);
  EXPECT_EQ(row.ranOutWaving, 0);
  EXPECT_EQ(row.ranOutForFood, 2);
}

TEST(BalanceSums, APurchasePaysForItselfFromWhatTheDaysAfterItEarnMore) {
  // Two seeds: each buys one item for 100 after its first day, then earns 20 more a day than
  // the same seed without the shop; the day it was bought on does not count.
  std::vector<std::vector<DayRecord>> with(2), without(2);
  for (int s = 0; s < 2; ++s) {
    for (int d = 0; d < 4; ++d) {
      with[s].push_back(Day(1, true, d == 0 ? 70 : 90, 40));
      without[s].push_back(Day(1, true, 70, 40));
    }
    with[s][0].bought = {{"café 1 skates 1", 100}};
  }
  const ShopFigures shop = SumUpShop(with, without);
  EXPECT_EQ(shop.runs, 2);
  EXPECT_DOUBLE_EQ(shop.purchasesPerRun, 1);
  EXPECT_DOUBLE_EQ(shop.spentPerRun, 100);
  EXPECT_DOUBLE_EQ(shop.extraPerDay, 20);
  EXPECT_DOUBLE_EQ(shop.paybackDays, 5);

  // Nothing gained: no payback at all, rather than an endless or negative one.
  for (auto& run : with)
    for (auto& day : run) day.earned = 70;
  EXPECT_DOUBLE_EQ(SumUpShop(with, without).paybackDays, 0);
}

TEST(BalanceRun, WorkerProcessesPlayTheSameDaysAsOneProcess) {
  engine::Log::SetEcho(false);
  BalanceSetup setup;
  setup.cafe = 2;
  setup.days = 1;
  setup.seeds = 2;
  setup.compareShop = false;
  setup.workers = 1;
  const BalanceResult here = RunBalance(setup);
  setup.workers = 2;
  const BalanceResult forked = RunBalance(setup);
  engine::Log::SetEcho(true);
  ASSERT_EQ(here.error, "");
  ASSERT_EQ(forked.error, "");
  EXPECT_EQ(forked.workers, 2);
  ASSERT_EQ(here.runs.size(), 2u);
  ASSERT_EQ(forked.runs.size(), 2u);
  for (size_t s = 0; s < 2; ++s) {
    ASSERT_EQ(here.runs[s].size(), 1u);
    ASSERT_EQ(forked.runs[s].size(), 1u);
    EXPECT_EQ(here.runs[s][0].ToJson(), forked.runs[s][0].ToJson()) << "seed " << s + 1;
    EXPECT_EQ(here.runs[s][0].cafe, 2);
  }
  EXPECT_NE(here.runs[0][0].ToJson(), here.runs[1][0].ToJson()) << "two seeds, two different days";
  const std::string table = FormatBalance(setup, forked);
  EXPECT_NE(table.find("Café 2"), std::string::npos) << table;
  EXPECT_NE(table.find("    1 "), std::string::npos) << table;
}

}  // namespace
}  // namespace cafe::testing
