// Where a café day's time went, read from the game's trace: how long each kind of customer spent
// in each stage of its visit (in the line, walking to its table, reading the menu, waving, waiting
// for its dish, eating, paying), how long the tables stood taken and empty, how long orders waited
// in the kitchen and dishes on the counter, how far the waiter walked and how long it stood, and
// what the day's arrivals could have paid at a perfect rating. The day report keeps one per day.
//
// It only reads events, every trace event in order: a café's "layout" (its scene has loaded)
// starts a new day's timeline, with the layout's tables; Begin marks the doors' opening and End
// the day's end. Events carry their game time `t`; a stage still under way at End counts up to End.
#pragma once

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cafe {

// The stages of a visit, in order.
constexpr std::array<const char*, 7> kVisitStages = {"line", "walking", "reading", "waving",
                                                     "food", "eating",  "paying"};
using StageSeconds = std::array<double, kVisitStages.size()>;  // by stage, in that order

// The stage a customer state belongs to ("QUEUEWAITING" is "line", 0); none for leaving.
std::optional<size_t> VisitStage(const std::string& state);

struct KindTimes {
  int customers = 0;         // who came in
  StageSeconds seconds{};    // added over them all
  bool operator==(const KindTimes&) const = default;
};

struct DayTimes {
  std::map<std::string, KindTimes> kinds;  // by customer kind
  double tableFullSeconds = 0;   // added over the tables: someone seated there
  double tableEmptySeconds = 0;  // and nobody
  int orders = 0;                // cooked
  double kitchenSeconds = 0;     // from the order taken to its dish on the counter, added up
  int pickups = 0;
  double counterSeconds = 0;     // from a dish on the counter to the waiter picking it up, added up
  double waiterWalked = 0;       // world units
  double waiterWalkingSeconds = 0;
  double waiterIdleSeconds = 0;  // standing still while the café was open or still had customers
  int couldPay = 0;              // every arrival's money for a perfect visit, added up

  nlohmann::ordered_json ToJson() const;
  static DayTimes FromJson(const nlohmann::json& json);  // missing fields read as 0
  bool operator==(const DayTimes&) const = default;
};

class DayTimeline {
 public:
  void Begin(double t);
  void Read(const nlohmann::json& event);
  DayTimes End(double t);

 private:
  void CloseStage(int64_t customer, double t);

  double begunAt_ = 0;
  int tables_ = 0;
  DayTimes times_;
  struct Visit {
    std::string kind;
    std::optional<size_t> stage;  // none once gone
    double since = 0;
  };
  std::map<int64_t, Visit> visits_;                   // by customer serial
  std::map<int64_t, std::vector<int64_t>> groups_;    // group serial: its members
  std::map<int64_t, std::set<int64_t>> seated_;       // table serial: who sits there
  std::map<int64_t, double> takenSince_;              // table serial: taken since
  std::map<int, std::vector<double>> ordered_;        // dish id: when each open order was taken
  std::map<int, std::vector<double>> onCounter_;      // dish id: when each waiting dish landed
  std::optional<double> walkingSince_;
};

}  // namespace cafe
