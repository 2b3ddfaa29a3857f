// The balance runner: how winnable a café's days are. It plays K seeds of D days of one café with
// the bot at one skill, headless, on every core (one worker process per core, each playing its
// share of the seeds in turn and sending each run's days back as one JSON line), and sums them up
// per difficulty row: the days played there, the share won with its 95 % Wilson interval, the
// median money earned against the goal, the angry customers per day, where their patience ran
// out, and the customers sent home from the line at closing. It flags a spike (a row whose win rate falls more than 20 points below the row before), a
// row nobody wins, a row easier than the one before beyond noise (the intervals apart), days lost
// with perfect service (nobody angry, no patience run out, a mean rating of 9: the goal is above
// what the day's arrivals can pay) and runs stuck (ten days running without a win or a purchase).
// Unless told not to, the same seeds are played a second time without the shop, so the table also
// says how much more a day earns with what was bought, and in how many days the purchases pay for
// themselves.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/bot/DayReport.h"

namespace cafe {

struct BalanceSetup {
  int cafe = 1;  // 1-3
  int days = 10;
  int seeds = 20;
  float skill = 0.5f;
  int workers = 0;          // processes; 0: one per core
  bool compareShop = true;  // also play the seeds without the shop
};

struct RowFigures {
  std::string row;  // "3", or "10+" for the days past the table's last row
  int days = 0;
  int won = 0;
  double winRate = 0;  // 0-100
  double winLow = 0, winHigh = 0;  // its 95 % Wilson interval, 0-100
  double medianEarned = 0;
  double medianGoal = 0;
  double angryPerDay = 0;
  int ranOutInLine = 0, ranOutWaving = 0, ranOutForFood = 0;
  double sentHomePerDay = 0;  // customers still in the line at closing
  bool spike = false;       // more than 20 points below the row before
  bool nobodyWins = false;  // played and never won
  bool easier = false;      // won more often than the row before, beyond noise
  int lostWithPerfectService = 0;
};

// A run is stuck once this many days in a row bring no win and no purchase.
constexpr int kStuckDays = 10;
// The runs (by seed) that got stuck.
int StuckRuns(const std::vector<std::vector<DayRecord>>& runs);
// The 95 % Wilson score interval of `won` out of `days`, in percent.
std::pair<double, double> WilsonInterval(int won, int days);

struct ShopFigures {
  int runs = 0;
  double purchasesPerRun = 0;
  double spentPerRun = 0;
  double extraPerDay = 0;  // earned with the shop minus without, per day once something was bought
  double paybackDays = 0;  // spent / extra per day (0 when nothing was bought or nothing gained)
};

struct BalanceResult {
  std::vector<std::vector<DayRecord>> runs;       // by seed, with the shop
  std::vector<std::vector<DayRecord>> plainRuns;  // by seed, without it
  std::vector<RowFigures> rows;
  ShopFigures shop;
  std::string error;  // empty when every run played its days
  double wallSeconds = 0;
  int workers = 0;
  int stuckRuns = 0;
};

// Plays every seed (seeds 1..K) and sums up. Runs in worker processes unless `workers` is 1.
BalanceResult RunBalance(const BalanceSetup& setup);

// The sums, from days already played (any order).
std::vector<RowFigures> SumUpRows(const std::vector<DayRecord>& days);
ShopFigures SumUpShop(const std::vector<std::vector<DayRecord>>& withShop,
                      const std::vector<std::vector<DayRecord>>& without);
// The table as printed, with its flags, one line per row.
std::string FormatBalance(const BalanceSetup& setup, const BalanceResult& result);
// The report file: the setup, the rows, the shop figures and every run's days.
nlohmann::ordered_json BalanceJson(const BalanceSetup& setup, const BalanceResult& result);

}  // namespace cafe
