// The controller of one café day. When the café scene loads it reads the save slot, dresses the
// waiter in the chosen character and this café's skates, picks today's row of the café's
// difficulty table (on a replay for stars the won day's row, the one before the stored level) and
// hands the goal to the score keeper and the pace to the customer spawner.
// During the day it keeps the registries of customers, tables and counter dishes, counts the
// opening time down (the café's one clock: the day clock, the spawner and the window's tint read
// `timeOpen`), and once the café has closed and emptied, and no money is still flying to the
// counter, it carries the day's money and goal over to the end-of-day scene.
//
// Stored values that pick list entries or levels are clamped on reading (StoredValues.h). A
// difficulty table that cannot be read starts no day: one error line, the stored level is left as
// it was, `brokenDifficultyTable` names the table for the title screen, and the title screen is
// loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneSingleton.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiText.h"
#include "game/customers/DayLedger.h"
#include "game/day/DayResult.h"
#include "game/tables/DayDifficulty.h"
#include "game/tables/ReadCSV.h"
#include "game/saves/SceneManagement.h"

namespace cafe {

class Customer;
class CustomerSpawner;
class FoodItem;
class ScoreManager;
class Table;

// The day's ledger (opening time, tutorial flag, counts, registers) is the DayLedger base.
class LevelManager : public engine::SceneSingleton<LevelManager, DayLedger> {
 public:
  static constexpr int executionOrder = -500;  // its first frame sets the day up for the others
  static constexpr int kEndOfDayScene = 4;
  static constexpr int kTitleScene = 0;
  static constexpr float kGoalTextHiddenAbove = 400;  // the goal alert's text is away above this
  static constexpr float kReplayDayTextScale = 0.8f;  // "Day 12 · Replay" keeps to the day's place

  // other components of the day
  engine::Ref<SceneManagement> sceneManagement;  // taken when created
  engine::Ref<ScoreManager> scoreManager;        // taken on the first frame
  engine::Ref<CustomerSpawner> customerSpawner;  // taken on the first frame (it registers later)

  // the day's result, kept for the end-of-day scene; `expenses` and `score` are its goal and money
  static inline DayResult dayResult;
  static inline int32_t& expenses = dayResult.expenses;  // today's goal
  static inline int32_t& score = dayResult.score;        // money earned today, copied when the day is over
  // The difficulty table that could not be read (empty when the day started), for the title screen.
  static inline std::string brokenDifficultyTable;

  // the save slot
  int32_t slot = 0;      // "CurrentSlotNumber"
  int32_t currDay = 0;   // "DayNumber", from 1 (the day before it on a replay)
  int32_t currCafe = 0;  // "Cafe", 0-2

  // scene data
  std::vector<engine::SpriteRef> characterOptions;             // one waiter sprite per character
  engine::Ref<engine::GameObject> player;                      // the waiter's visible object
  engine::Ref<engine::UiCanvas> toolTips;                      // the help overlay
  std::string CafeDifficulty = "tables/cafe1_difficulty.csv";  // this café's difficulty table
  int32_t difficultyLimitOffset = 0;            // width of the goal's range past the table's last row
  engine::Ref<engine::GameObject> closingSign;  // inactive until the café closes
  float restartHandicap = 1;                    // customers' rating factor on a retried day
  engine::Ref<engine::UiText> dayText;          // "Day 3"
  engine::Ref<engine::UiText> targetText;       // "Goal: 50"
  std::vector<engine::Ref<Table>> tableList;    // every table of the café
  float levelTestingSpeed = 1;                  // the time scale the day runs at

  // the day's difficulty
  ReadCSV readCSV;                  // the table reader
  std::vector<DayDifficulty> days;  // the rows of CafeDifficulty
  int32_t currCurve = 1;            // the café's difficulty level: today's 1-based row (on a replay the row before it)

  bool cafeOpen = true;     // false from closing time on
  bool retriedDay = false;  // "RetryHandicap" was 1: today is played again after a lost day
  bool replayDay = false;   // "ReplayDay" was 1: the day just won is played again for its stars

  // lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;  // the opening time, closing, the end of the day

  // the registries' selections
  void DeselectAllTables();
  void DeselectAllCustomers();
  void DeselectAllFoodItems();
  bool TablesFilled() const;  // a table is taken

  // the help overlay, from the user interface; the day stands still while it is open
  void OpenToolTip();
  void CloseToolTip();

  // set-up steps of the first frame
  bool SetDifficulty();  // false when the table cannot be read (no day starts)
  void SetSkate();

  bool DayStarted() const { return dayStarted_; }  // the first frame set the day up
  bool IsDayOver() const;                          // the café is closed and every end condition holds

 private:
  bool CustomersInScene() const;
  bool GoalAlertAway() const;
  bool SignDone() const;
  void RefuseDay();  // a table that cannot be read: no day, back to the title screen
  bool dayStarted_ = false;
  bool closedTraced_ = false;
  bool dayOverReported_ = false;
};

}  // namespace cafe
