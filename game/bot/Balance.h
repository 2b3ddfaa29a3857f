// The balance runner: how winnable a café's days are. It plays K seeds of D days of one café with
// the bot at one skill (or starting there and getting better with practice), headless, on every
// core (one worker process per core, each playing its share of the seeds in turn and sending each
// run's days back as one JSON line), and sums them up per difficulty row: the days played there,
// the share won with its 95 % Wilson interval, the median money earned against the goal and
// against what the day's arrivals could pay at a perfect rating, the angry customers per day,
// where their patience ran out, the customers sent home from the line at closing, and where the
// day's time went (each stage of a visit, the tables, the kitchen, the waiter). It flags a spike
// (a row whose win rate falls more than 20 points below the row before), a row nobody wins, a row
// easier than the one before beyond noise (the intervals apart), days lost with perfect service
// (nobody angry, no patience run out, nobody sent home at closing, a mean rating of 9), a row
// whose goal leaves too thin a margin (above 85 % of what its arrivals could pay) and runs stuck
// (ten days running without a win or a purchase), and counts the days whose goal was above 85 %
// of what that day's own arrivals could pay.
// Unless told not to, each seed is also played without the shop, from the café's first row, once
// for each furniture set and pair of skates with it and once without it (owning what comes before
// it in both), so the table says what each item adds to a day's booked profit and in how many
// days it pays for itself.
#pragma once

#include <map>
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
  bool practice = false;    // the bot gets better with every day it plays, from `skill`
  int workers = 0;          // processes; 0: one per core
  bool compareItems = true;  // also play the seeds with and without each shop item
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
  double medianCouldPay = 0;  // what the day's arrivals could pay at a perfect rating
  bool thinMargin = false;    // the median goal above kMargin of it
  int thinDays = 0;           // days whose goal was above kMargin of what their own arrivals could pay
  // where the time went: seconds a customer spends in each visit stage, on average
  StageSeconds stageSeconds{};
  double tablesFull = 0;       // percent of table time someone sat there
  double kitchenSeconds = 0;   // an order's wait for its dish on the counter, on average
  double counterSeconds = 0;   // a dish's wait on the counter for the waiter, on average
  double walkedPerDay = 0;     // the waiter's, world units
  double waiterIdle = 0;       // percent of the day it stood still
};

// A goal above this share of what the day's arrivals could pay at a perfect rating leaves too
// little room for a slip.
constexpr double kMargin = 0.85;

// A run is stuck once this many days in a row bring no win and no purchase.
constexpr int kStuckDays = 10;
// The runs (by seed) that got stuck.
int StuckRuns(const std::vector<std::vector<DayRecord>>& runs);
// The 95 % Wilson score interval of `won` out of `days`, in percent.
std::pair<double, double> WilsonInterval(int won, int days);

// What the slot owns of the café's furniture sets and skates (beyond the first of each).
struct Owned {
  int furniture = 0, skates = 0;
  auto operator<=>(const Owned&) const = default;
};

// One shop item of the café, and what owning it is compared against.
struct ShopItem {
  std::string name;  // "furniture 1", "skates 2"
  int price = 0;
  Owned with, without;
};
std::vector<ShopItem> ShopItems(int cafe);

// What one item brings, from the same seeds played with it and without it.
struct ItemFigures {
  std::string item;
  int price = 0;
  int days = 0;                         // paired days compared
  double wonWith = 0, wonWithout = 0;   // percent of those days won
  double extraPerDay = 0;               // booked profit a day with it minus without
  double paybackDays = 0;               // price / extraPerDay; 0 when it adds nothing
  bool dominates = false;               // adds at least twice as much a dollar as any other item
};

struct BalanceResult {
  std::vector<std::vector<DayRecord>> runs;       // by seed, with the shop
  std::map<Owned, std::vector<std::vector<DayRecord>>> ownedRuns;  // by seed, without the shop
  std::vector<RowFigures> rows;
  std::vector<ItemFigures> items;
  std::string error;  // empty when every run played its days
  double wallSeconds = 0;
  int workers = 0;
  int stuckRuns = 0;
};

// Plays every seed (seeds 1..K) and sums up. Runs in worker processes unless `workers` is 1.
BalanceResult RunBalance(const BalanceSetup& setup);

// The sums, from days already played (any order).
std::vector<RowFigures> SumUpRows(const std::vector<DayRecord>& days);
ItemFigures SumUpItem(const ShopItem& item, const std::vector<std::vector<DayRecord>>& with,
                      const std::vector<std::vector<DayRecord>>& without);
void MarkDominant(std::vector<ItemFigures>& items);
// The table as printed, with its flags, one line per row.
std::string FormatBalance(const BalanceSetup& setup, const BalanceResult& result);
// The report file: the setup, the rows, the items' figures and every run's days.
nlohmann::ordered_json BalanceJson(const BalanceSetup& setup, const BalanceResult& result);

}  // namespace cafe
