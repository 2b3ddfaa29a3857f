/*
 * Takes a café day from set-up to hand-over. Awake registers the instance and reads the save slot
 * into members; Start relies on them to choose the difficulty row and skates, then sets
 * dayStarted_, the gate for what follows. Update counts timeOpen down, closes the café, then polls
 * IsDayOver and asks for the end-of-day scene. `score` and `expenses` are references into the
 * static dayResult, so writing them is what hands the figures over. If SetDifficulty fails,
 * RefuseDay heads for the title screen and the gate stays shut.
 */
#include "game/day/LevelManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiElement.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/day/ClosedSign.h"
#include "game/trace/GameTrace.h"
#include "game/service/ScoreManager.h"
#include "game/saves/Accessibility.h"
#include "game/saves/ReplayDay.h"
#include "game/saves/SaveSlot.h"
#include "game/menus/PauseBehavior.h"
#include "game/saves/StoredValues.h"
#include "game/service/FoodItem.h"
#include "game/service/Player.h"
#include "game/service/Table.h"

namespace cafe {
namespace {

// The goal past the table's last row: drawn from [amount, amount + offset); no range, no draw.
int32_t GoalPastLastRow(int32_t amount, int32_t offset) {
  if (offset <= 0) return amount;
  // Summed in 64 bits and capped, since amount + offset could overflow an int32_t. For 200 and 50
  // the end is 250, so the goal is 200 to 249.
  const int64_t end = std::min<int64_t>(int64_t{amount} + offset, std::numeric_limits<int32_t>::max());
  return engine::Random::Range(amount, static_cast<int32_t>(end));
}

}  // namespace

void LevelManager::Awake() {
  // A second one removes its object; the remaining steps still run on it.
  if (RegisterInstance()) DayLedger::Instance = this;
  cafeOpen = true;
  sceneManagement = SceneManagement::Instance;
  const SaveSlot saved = SaveSlot::Current();
  slot = saved.Number();

  const int character = saved.Character();
  if (engine::GameObject* waiter = player.Get(); waiter && !characterOptions.empty()) {
    // The stored number is brought into the list's range before it indexes characterOptions, which
    // is why an empty list is ruled out first.
    const int index = StoredIndex(character, static_cast<int>(characterOptions.size()), "character");
    if (auto* sprite = waiter->GetComponent<engine::SpriteRenderer>())
      sprite->sprite = characterOptions[index];
  }

  replayDay = saved.IsReplay();
  currDay = ReplayDay::Played(saved.Day(), replayDay);
  currCafe = saved.Cafe();
  // Goes by the day being played, not the stored one, so replaying day 1 brings the starter
  // customer again.
  playStarterCustomer = currDay == 1;
}

void LevelManager::Start() {
  Accessibility::BeginDay();  // the end screen marks a day that a relaxed customer took part in
  scoreManager = ScoreManager::Instance;
  customerSpawner = CustomerSpawner::Instance;
  if (PauseBehavior* pause = PauseBehavior::Instance.Get()) pause->UnpauseGame();
  // Needs the spawner and score keeper fetched above. On failure Start leaves before dayStarted_
  // is set, so Update never counts down or ends this day.
  if (!SetDifficulty()) {
    RefuseDay();
    return;
  }
  SetSkate();
  if (engine::UiText* label = dayText.Get()) {
    label->text = "Day " + std::to_string(currDay);
    if (replayDay) {
      label->text += " · Replay";
      label->fontSize *= kReplayDayTextScale;
    }
  }
  if (engine::UiText* label = targetText.Get()) label->text = "Goal: " + std::to_string(expenses);
  // Resuming from the pause menu comes back to the day's own speed.
  engine::Time::timeScale = levelTestingSpeed;
  // Set before the focus check below may pause the day, so that a resume finds the right speed.
  PauseBehavior::resumeTimeScale = levelTestingSpeed;
  // Cleared once a table has loaded, so the title screen doesn't name one from an earlier attempt.
  brokenDifficultyTable.clear();
  dayStarted_ = true;
  // Looked away while the café opened (a hidden page, a phone turned upright): the day waits.
  if (PauseBehavior* pause = PauseBehavior::Instance.Get(); pause && !engine::Application::HasFocus()) {
    pause->PauseGame();
  }
}

bool LevelManager::SetDifficulty() {
  std::optional<std::vector<DayDifficulty>> rows = readCSV.ReadDifficulty(CafeDifficulty);
  // Both failure returns come before the slot is written, so a bad table leaves the stored level
  // alone.
  if (!rows) return false;  // the reader has written the one line that says what is wrong
  if (rows->empty()) {
    engine::Log::Write("Difficulty table " + CafeDifficulty + " has no rows");
    return false;
  }
  days = std::move(*rows);

  SaveSlot saved(slot);
  const int storedLevel = saved.Level(currCafe);
  if (storedLevel == 0) saved.SetLevel(currCafe, 1);
  // Must be at least 1, because the row is read as days[currCurve - 1].
  currCurve = ReplayDay::Played(StoredLevel(storedLevel, "difficulty level"), replayDay);

  CustomerSpawner* spawner = customerSpawner.Get();
  retriedDay = saved.RetryHandicap() == 1;
  // On a day that isn't a retry the spawner keeps the handicap it already has.
  if (spawner && retriedDay) {
    spawner->handicap = restartHandicap;
  }

  // With 10 rows, level 10 reads days[9]; level 11 reuses that last row for its pace and draws a
  // goal from its expenseAmount upwards.
  const bool pastLastRow = currCurve > static_cast<int32_t>(days.size());
  const DayDifficulty& row = pastLastRow ? days.back() : days[currCurve - 1];
  const int32_t goal =
      pastLastRow ? GoalPastLastRow(row.expenseAmount, difficultyLimitOffset) : row.expenseAmount;
  if (spawner) {
    spawner->groupProbability = row.groupProbability;
    spawner->spawnRate = row.spawnRate;
  }
  if (ScoreManager* keeper = scoreManager.Get()) {
    // The keeper and dayResult must hold the same goal: one is played against, the other goes to
    // the end screen. Without a keeper the goal still reaches dayResult.
    keeper->expenses = goal;
    expenses = keeper->expenses;
  } else {
    expenses = goal;
  }
  return true;
}

void LevelManager::SetSkate() {
  const SaveSlot saved(slot);
  const int stored = saved.Equipped(Upgrade::SKATES, currCafe);
  const int bought = saved.Bought(Upgrade::SKATES, currCafe);
  const int skates = EquippedIndex(stored, bought, 3, "skates");
  engine::GameObject* waiter = player.Get();
  if (Player* carrier = waiter ? waiter->GetComponentInParent<Player>() : nullptr) {
    // Skates are numbered across the cafés in blocks of three: pair 2 in café 1 gives 2 + 3 * 1 =
    // 5.
    carrier->SetSkate(skates + 3 * currCafe);
  }
}

// Leaves the members as a closed café with no time left, for components that read them.
// dayStarted_ is still false, so IsDayOver stays false and no end-of-day load competes with the
// title screen.
void LevelManager::RefuseDay() {
  cafeOpen = false;
  timeOpen = 0;
  playStarterCustomer = false;
  brokenDifficultyTable = CafeDifficulty;
  if (SceneManagement* scenes = sceneManagement.Get())
    scenes->StartRoutine(scenes->DelayLoadLevel(kTitleScene));
}

void LevelManager::Update() {
  if (!dayStarted_) return;
  if (cafeOpen) {
    if (timeOpen > 0) {
      // The last step may overshoot: 0.01 seconds left less a 0.016 frame gives -0.006. The next
      // frame sees that, resets it to 0 and closes the café.
      timeOpen -= engine::Time::deltaTime;
      return;
    }
    timeOpen = 0;
    cafeOpen = false;
    GameTrace::Emit("closed");
  }
  // Must come before the IsDayOver check, which waits for the sign to reach DONE; a sign left
  // inactive could hold the day open.
  if (engine::GameObject* sign = closingSign.Get()) sign->SetActive(true);
  if (!IsDayOver()) return;

  // NOTE: not latched: while the scene is still loaded this runs again every frame, copying the
  // score (so late money still counts) and asking for another load; the first load to finish wins.
  ScoreManager* keeper = scoreManager.Get();
  score = keeper ? keeper->score : 0;
  if (SceneManagement* scenes = sceneManagement.Get()) {
    scenes->StartRoutine(scenes->DelayLoadLevel(kEndOfDayScene));
  }
  // Latches just the log line and the trace event, so they give the score of the first frame the
  // day was over, while `score` itself goes on being refreshed.
  if (!dayOverReported_) {
    dayOverReported_ = true;
    engine::Log::Write("Day over: score " + std::to_string(score) + ", goal " + std::to_string(expenses));
    GameTrace::Emit("day_over", {{"score", score}, {"goal", expenses}});
  }
}

// Polled, with no state of its own. A missing score keeper, goal text or sign counts as a
// condition met, so a scene without them can still end its day.
bool LevelManager::IsDayOver() const {
  if (!dayStarted_ || cafeOpen) return false;
  const ScoreManager* keeper = scoreManager.Get();
  const bool moneyLanded = !keeper || keeper->MoneyInFlight() == 0;
  return !TablesFilled() && !CustomersInScene() && GoalAlertAway() && SignDone() && moneyLanded;
}

bool LevelManager::CustomersInScene() const {
  // The list may hold Refs whose customer is gone; those test false, so what counts is a live
  // customer, not the list's size.
  return std::any_of(customersList.begin(), customersList.end(),
                     [](const engine::Ref<Customer>& customer) { return static_cast<bool>(customer); });
}

bool LevelManager::GoalAlertAway() const {
  const ScoreManager* keeper = scoreManager.Get();
  const engine::GameObject* text = keeper ? keeper->goalReachedText.Get() : nullptr;
  const auto* element = text ? text->GetComponent<engine::UiElement>() : nullptr;
  // Strictly above the limit: at exactly 400 the text still counts as showing and the day waits.
  return !element || element->position.y > kGoalTextHiddenAbove;
}

bool LevelManager::SignDone() const {
  const engine::GameObject* sign = closingSign.Get();
  const auto* closed = sign ? sign->GetComponent<ClosedSign>() : nullptr;
  return !closed || closed->state == SignState::DONE;
}

void LevelManager::DeselectAllTables() {
  // A Ref that no longer points to a table tests false and is skipped; the two methods below do
  // the same.
  for (const engine::Ref<Table>& table : tableList) {
    if (table) table->selected = false;
  }
}

void LevelManager::DeselectAllCustomers() {
  for (const engine::Ref<Customer>& customer : customersList) {
    if (customer) customer->selected = false;
  }
}

void LevelManager::DeselectAllFoodItems() {
  for (const engine::Ref<FoodItem>& foodItem : foodItemList) {
    if (foodItem) foodItem->selected = false;
  }
}

bool LevelManager::TablesFilled() const {
  return std::any_of(tableList.begin(), tableList.end(),
                     [](const engine::Ref<Table>& table) { return table && table->filled; });
}

// The day waits while the player reads the help, and runs on when it closes.
void LevelManager::OpenToolTip() {
  engine::UiCanvas* overlay = toolTips.Get();
  if (!overlay) return;
  overlay->gameObject->SetActive(true);
  // An overlay without children has no front to scale, hence the count check.
  if (overlay->transform->ChildCount() > 0)
    overlay->transform->Children().front()->localScale = engine::Vector3::One();
  if (PauseBehavior* pause = PauseBehavior::Instance.Get()) pause->HoldUnderPage();
}

void LevelManager::CloseToolTip() {
  engine::UiCanvas* overlay = toolTips.Get();
  // Leaves early when the overlay is already closed, so ReleaseFromPage isn't called without an
  // open page to match OpenToolTip's HoldUnderPage.
  if (!overlay || !overlay->gameObject->ActiveSelf()) return;
  overlay->gameObject->SetActive(false);
  if (PauseBehavior* pause = PauseBehavior::Instance.Get()) pause->ReleaseFromPage();
}

}  // namespace cafe
