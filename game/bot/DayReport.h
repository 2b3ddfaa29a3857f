// The record of the days played, for `--report FILE` and the balance runner: per café day the café
// and its difficulty row, the goal, the money earned, won or lost, the customers served, angry and
// gone, their mean rating, every moment a customer's patience ran out (with its kind and the stage:
// in the line, waving, or waiting for the dish), the customers sent home from the line at closing
// (by kind), the profit booked into the savings, the savings
// after the day, what was bought in the shop before the next day, where the day's time went (see
// DayTimeline) and what its arrivals could have paid, and what was left over in the
// day's registries when it ended (the customers still registered, seated or in the line, and the
// dishes on the counter).
//
// The recorder only watches: once a frame, before the frame's input, it reads the day's level
// manager, the end screen's verdict, the stored slot and the shop, and the game's trace (which it
// keeps in memory, see GameTrace), so a run played by a person, by the bot or from a replay is
// recorded the same way, and the same run gives the same report byte for byte. It also keeps a
// digest of the whole trace and of the trace at the end of each day, which a replay compares.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/bot/DayTimeline.h"

namespace cafe {

class LevelManager;

struct PatienceRanOut {
  double seconds = 0;  // into the day
  std::string kind;    // the customer kind ("tabby")
  std::string stage;   // "line", "waving" or "food"
};

struct Purchase {
  std::string item;  // "café 2", "café 1 furniture 2", "café 1 skates 1"
  int price = 0;     // as the shop's card showed it
};

struct DayRecord {
  int day = 0;         // the slot's day number
  int cafe = 0;        // 1-3
  int row = 0;         // the difficulty table's row the day played, from 1
  int level = 0;       // the café's difficulty level: the row, or more once past the table's end
  bool retry = false;  // a lost day played again, with the handicap
  int goal = 0;
  int earned = 0;
  bool won = false;
  int served = 0, angry = 0, gone = 0;
  double meanRating = 0;  // 0-9, over the customers who paid
  std::vector<PatienceRanOut> ranOut;
  std::map<std::string, int> sentHome;  // by kind: customers still in the line when the café closed
  int booked = 0;                // profit added to the savings (0 for a lost day)
  int savings = 0;               // in the slot once the day was booked
  std::vector<Purchase> bought;  // in the shop after this day
  double seconds = 0;            // from the doors opening to the day's end, game time
  DayTimes times;                // where the day's time went, and what its arrivals could pay
  // left in the registries when the day ended
  int leftCustomers = 0;   // customer objects in the scene
  int leftRegistered = 0;  // entries in the level manager's customer list, gone ones included
  int leftSeated = 0;      // entries in the tables' lists
  int leftInLine = 0;      // groups in the line
  int leftDishes = 0;      // dishes on the counter

  int Spent() const;
  nlohmann::ordered_json ToJson() const;
  static std::optional<DayRecord> FromJson(const nlohmann::json& json);  // none when a field is missing
};

class DayRecorder {
 public:
  // Takes the game's trace into memory (keeping a file trace open as it is); call before the
  // first scene loads. `digest`: keep the trace digests a replay needs.
  explicit DayRecorder(bool digest = false);
  DayRecorder(const DayRecorder&) = delete;
  DayRecorder& operator=(const DayRecorder&) = delete;

  void Frame();   // once a frame, before the frame's input
  void Finish();  // the run ends: the trace's last events

  const std::vector<DayRecord>& Days() const { return days_; }               // finished days (booked)
  const std::vector<Purchase>& BoughtFirst() const { return boughtFirst_; }  // before the first day
  nlohmann::ordered_json Report() const;                                     // {"days": [...]}
  std::string ReportText() const;  // the report as written: indented, a final line break
  uint64_t TraceDigest() const { return digest_; }
  const std::vector<uint64_t>& DayDigests() const { return dayDigests_; }  // the trace at each day's end

 private:
  void ReadTrace();
  void InCafe();
  void AtEndScreen();
  void InShop();
  struct Counts {
    int unlocks = 0;
    int furniture[3] = {0, 0, 0};
    int skates[3] = {0, 0, 0};
    bool operator==(const Counts&) const = default;
  };
  static Counts ReadCounts();

  bool digestOn_;
  uint64_t digest_;
  std::vector<uint64_t> dayDigests_;
  size_t seen_ = 0;  // trace events already read
  std::vector<DayRecord> days_;
  std::vector<Purchase> boughtFirst_;
  // the café day under way
  std::optional<DayRecord> open_;
  engine::Ref<LevelManager> recorded_;  // its level manager
  double openedAt_ = 0;
  double lastCafeTime_ = 0;
  int ratingSum_ = 0, paid_ = 0;
  bool leftOverTaken_ = false;
  bool dayOver_ = false;  // the level manager asked for the end of the day
  std::map<int64_t, std::string> kinds_;      // customers by serial: their kind
  std::map<int64_t, std::string> lastState_;  // the state they were last in
  std::map<int64_t, bool> angry_;             // and whether their patience ran out
  DayTimeline timeline_;
  // the shop
  std::optional<Counts> shopCounts_;
};

// 64-bit FNV-1a, the digest of the trace; written as 16 hex digits.
uint64_t Fnv1a(uint64_t hash, std::string_view bytes);
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
std::string Hex(uint64_t value);

}  // namespace cafe
