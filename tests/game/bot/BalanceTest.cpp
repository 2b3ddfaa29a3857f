// The balance runner's sums: win rates and medians per row, the flags for a spike, for a row
// nobody wins and for a thin margin, where the time went, and what each shop item brings; and a
// small run in worker processes giving the same days as the same run in this one.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/bot/Balance.h"
#include "game/scenes/ShopPrices.h"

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
  // Two of row 3's lost days: everyone served, nobody angry, a mean rating of 9. A third served
  // all it reached as well, but sent a cat home from the line at closing: not perfect service.
  int perfect = 0;
  for (DayRecord& d : days) {
    if (d.row == 3 && !d.won && perfect < 3) {
      d.served = 12;
      d.meanRating = 9;
      if (perfect == 2) d.sentHome["tabby"] = 1;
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
  setup.compareItems = false;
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

DayRecord Booked(int booked) {
  DayRecord d = Day(1, booked > 0, 40 + booked, 40);
  d.booked = booked;
  return d;
}

TEST(BalanceSums, AnItemPaysBackFromTheBookedProfitItAddsOnTheSameSeeds) {
  const ShopItem skates{"skates 1", 60, {0, 1}, {0, 0}};
  // Two seeds: with the skates every day books 20 more; a lost day (booked 0) counts as 0.
  // The second seed's run with the skates went a day further: only paired days count.
  const std::vector<std::vector<DayRecord>> with = {{Booked(30), Booked(30), Booked(20)},
                                                    {Booked(25), Booked(20), Booked(20), Booked(50)}};
  const std::vector<std::vector<DayRecord>> without = {{Booked(10), Booked(10), Booked(0)},
                                                       {Booked(5), Booked(0), Booked(0)}};
  const ItemFigures f = SumUpItem(skates, with, without);
  EXPECT_EQ(f.item, "skates 1");
  EXPECT_EQ(f.days, 6);
  EXPECT_DOUBLE_EQ(f.extraPerDay, 20);
  EXPECT_DOUBLE_EQ(f.paybackDays, 3);
  EXPECT_DOUBLE_EQ(f.wonWith, 100);
  EXPECT_NEAR(f.wonWithout, 100.0 * 3 / 6, 1e-9);

  // An item that adds nothing, or costs wins, never pays back (no negative or endless figure).
  EXPECT_DOUBLE_EQ(SumUpItem(skates, without, without).paybackDays, 0);
  EXPECT_DOUBLE_EQ(SumUpItem(skates, without, with).paybackDays, 0);
  EXPECT_LT(SumUpItem(skates, without, with).extraPerDay, 0);
}

TEST(BalanceSums, EachCafeSellsTwoFurnitureSetsAndTwoSkatesEachComparedWithTheOneBefore) {
  const std::vector<ShopItem> items = ShopItems(2);
  ASSERT_EQ(items.size(), 4u);
  for (const ShopItem& item : items) {
    SCOPED_TRACE(item.name);
    EXPECT_GT(item.price, 0);
    // With it is one more of its kind than without it; the other kind stays as it was.
    EXPECT_EQ(item.with.furniture + item.with.skates, item.without.furniture + item.without.skates + 1);
  }
  // Café 2's own prices, each set at its place in the shop's list (3 x café + the item's number).
  EXPECT_EQ(items[0].price, kFurniturePrices[4]);
  EXPECT_EQ(items[1].price, kFurniturePrices[5]);
  EXPECT_EQ(items[3].price, kSkatePrices[5]);
  EXPECT_NE(ShopItems(1)[0].price, items[0].price) << "café 2's items have café 2's prices";
}

TEST(BalanceSums, AnItemDominatesWhenItAddsTwiceAsMuchADollarAsEveryOther) {
  struct Case {
    std::vector<std::pair<int, double>> items;  // price, extra a day
    std::vector<bool> dominates;
  };
  for (const Case& c : {Case{{{50, 10}, {50, 4}, {100, 9}}, {true, false, false}},
                        Case{{{50, 10}, {50, 6}}, {false, false}},
                        Case{{{50, 10}, {50, 5}}, {true, false}},
                        Case{{{50, -2}, {50, -5}}, {false, false}},
                        Case{{{50, 10}}, {false}}}) {
    std::vector<ItemFigures> items;
    for (const auto& [price, extra] : c.items) items.push_back({"item", price, 10, 0, 0, extra, 0, false});
    MarkDominant(items);
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].dominates, c.dominates[i]) << "item " << i;
  }
}

TEST(BalanceSums, ARowWhoseGoalLeavesLessThanAFifteenPercentMarginIsFlagged) {
  struct Case {
    int goal, couldPay;
    bool thin;
  };
  for (const Case c : {Case{85, 100, false}, Case{86, 100, true}, Case{40, 0, false}, Case{200, 120, true}}) {
    SCOPED_TRACE(std::to_string(c.goal) + " of " + std::to_string(c.couldPay));
    std::vector<DayRecord> days(3, Day(1, true, c.goal, c.goal));
    for (DayRecord& d : days) d.times.couldPay = c.couldPay;
    const RowFigures row = SumUpRows(days).front();
    EXPECT_DOUBLE_EQ(row.medianCouldPay, c.couldPay);
    EXPECT_EQ(row.thinMargin, c.thin);
    BalanceResult result;
    result.rows = {row};
    const std::string table = FormatBalance(BalanceSetup{}, result);
    EXPECT_EQ(table.find("of what its arrivals could pay") != std::string::npos, c.thin) << table;
  }
}

TEST(BalanceSums, DaysWhoseOwnArrivalsLeaveAThinMarginAreCounted) {
  // Row 1's median margin is wide, but one day's arrivals could pay little: that day is counted.
  std::vector<DayRecord> days(4, Day(1, true, 60, 60));
  for (DayRecord& d : days) d.times.couldPay = 100;
  days[0].times.couldPay = 70;  // 60 is 86 % of it
  days[1].times.couldPay = 0;   // nothing known: not counted
  const std::vector<RowFigures> rows = SumUpRows(days);
  EXPECT_FALSE(rows.front().thinMargin);
  EXPECT_EQ(rows.front().thinDays, 1);
  BalanceResult result;
  result.rows = rows;
  const std::string table = FormatBalance(BalanceSetup{}, result);
  EXPECT_NE(table.find("days whose goal was above 85 % of what that day's arrivals could pay: 1 of 4 (1: 1)"),
            std::string::npos)
      << table;
}

TEST(BalanceSums, WhereTheTimeWentIsAveragedPerCustomerTablePercentAndDay) {
  DayRecord a = Day(1, true, 50, 40), b = Day(1, false, 30, 40);
  a.times.kinds["tabby"] = {3, {30, 0, 0, 0, 0, 15, 0}};  // line and eating
  b.times.kinds["grump"] = {1, {10, 0, 0, 0, 0, 0, 0}};
  a.times.tableFullSeconds = 300;
  a.times.tableEmptySeconds = 100;
  b.times.tableEmptySeconds = 400;
  a.times.orders = 3;
  a.times.kitchenSeconds = 24;
  a.times.pickups = 2;
  a.times.counterSeconds = 5;
  a.times.waiterWalked = 900;
  a.times.waiterWalkingSeconds = 100;
  a.times.waiterIdleSeconds = 100;
  b.times.waiterWalked = 100;
  b.times.waiterIdleSeconds = 200;
  const RowFigures row = SumUpRows({a, b}).front();
  EXPECT_DOUBLE_EQ(row.stageSeconds[0], 10) << "40 s in the line over four customers";
  EXPECT_DOUBLE_EQ(row.stageSeconds[5], 3.75);
  EXPECT_DOUBLE_EQ(row.tablesFull, 37.5);
  EXPECT_DOUBLE_EQ(row.kitchenSeconds, 8);
  EXPECT_DOUBLE_EQ(row.counterSeconds, 2.5);
  EXPECT_DOUBLE_EQ(row.walkedPerDay, 500);
  EXPECT_DOUBLE_EQ(row.waiterIdle, 75);
}

TEST(BalanceSums, TheDaysTimesComeBackThroughTheReport) {
  DayRecord d = Day(2, true, 90, 80);
  d.times.kinds = {{"tabby", {2, {12.5, 0, 0, 0, 20, 0, 0}}}, {"grump", {1, {0, 0, 0, 0, 0, 0, 1.25}}}};
  d.times.tableFullSeconds = 120.5;
  d.times.tableEmptySeconds = 240;
  d.times.orders = 3;
  d.times.kitchenSeconds = 18.75;
  d.times.pickups = 3;
  d.times.counterSeconds = 4.5;
  d.times.waiterWalked = 812.25;
  d.times.waiterWalkingSeconds = 60;
  d.times.waiterIdleSeconds = 70;
  d.times.couldPay = 130;
  const std::optional<DayRecord> back = DayRecord::FromJson(nlohmann::json::parse(d.ToJson().dump()));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->times, d.times);
}

TEST(BalanceRun, WorkerProcessesPlayTheSameDaysAsOneProcess) {
  engine::Log::SetEcho(false);
  BalanceSetup setup;
  setup.cafe = 2;
  setup.days = 1;
  setup.seeds = 2;
  setup.compareItems = false;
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
