/*
 * Builds one DayRecord per café day by watching the game, and turns records into JSON and back.
 * Each frame reads the new trace events first, then the level manager and the active scene decide
 * which step runs: InCafe opens and refreshes the record in open_, AtEndScreen completes it and
 * moves it to days_, and InShop adds purchases to the last finished day. The per-customer maps and
 * seen_, the position in the trace's store, carry the trace reading from frame to frame. A day
 * that never reaches the end screen is dropped and gets no entry.
 */
#include "game/bot/DayReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/day/EndScreen.h"
#include "game/trace/GameTrace.h"
#include "game/day/LevelManager.h"
#include "game/shop/CafeOption.h"
#include "game/shop/CafeSelect.h"
#include "game/saves/SaveSlot.h"
#include "game/shop/UpgradeController.h"
#include "game/service/Table.h"

namespace cafe {
namespace {

constexpr int kEndScene = 4, kShopScene = 5;
constexpr size_t kTraceKept = 4096;  // events held in memory before the recorder lets them go

double Milli(double seconds) {
  return std::round(seconds * 1000) / 1000;
}

// The stage whose patience ran out, from the state the customer was in.
std::string Stage(const std::string& state) {
  if (state == "QUEUEWAITING" || state == "QUEUEENTER") return "line";
  if (state == "WAVING") return "waving";
  if (state == "ORDEREDWAITING") return "food";
  // Any other state goes into the report under its own name.
  return state;
}

}  // namespace

// Takes the hash so far, so a digest can grow piece by piece: hashing "ab" gives the same as
// hashing "a" and then "b" with the first result. The cast to unsigned char matters for bytes from
// 0x80 up, as in "é": where char is signed they would otherwise be sign-extended and change the
// upper bits too.
uint64_t Fnv1a(uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string Hex(uint64_t value) {
  // Sixteen digits and the closing zero; small values are padded, so 255 becomes 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// ---- one day ----

int DayRecord::Spent() const {
  int total = 0;
  for (const Purchase& p : bought) total += p.price;
  return total;
}

// The ordered JSON type keeps the fields in the order they are set here, which the byte-for-byte
// equal report relies on. The mean rating is rounded to two places, so 7.456 is written, and later
// read back, as 7.46.
nlohmann::ordered_json DayRecord::ToJson() const {
  nlohmann::ordered_json out;
  out["day"] = day;
  out["cafe"] = cafe;
  out["row"] = row;
  out["level"] = level;
  out["retry"] = retry;
  out["goal"] = goal;
  out["earned"] = earned;
  out["won"] = won;
  out["served"] = served;
  out["angry"] = angry;
  out["gone"] = gone;
  out["mean_rating"] = std::round(meanRating * 100) / 100;
  // Set before the loop so that a day without such moments still writes an empty array instead of
  // leaving the field out.
  out["patience_ran_out"] = nlohmann::ordered_json::array();
  for (const PatienceRanOut& r : ranOut)
    out["patience_ran_out"].push_back({{"t", r.seconds}, {"kind", r.kind}, {"stage", r.stage}});
  out["sent_home_at_closing"] = nlohmann::ordered_json::object();
  for (const auto& [kind, count] : sentHome) out["sent_home_at_closing"][kind] = count;
  out["booked"] = booked;
  out["savings"] = savings;
  out["bought"] = nlohmann::ordered_json::array();
  for (const Purchase& p : bought) out["bought"].push_back({{"item", p.item}, {"price", p.price}});
  out["seconds"] = seconds;
  out["times"] = times.ToJson();
  out["left_over"] = {{"customers", leftCustomers},
                      {"registered", leftRegistered},
                      {"seated", leftSeated},
                      {"in_line", leftInLine},
                      {"dishes", leftDishes}};
  return out;
}

std::optional<DayRecord> DayRecord::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) return std::nullopt;
  // These nine fields must be present; the others read below fall back to a default when they are
  // absent.
  for (const char* field : {"day", "cafe", "row", "goal", "earned", "won", "served", "angry", "gone"}) {
    if (!json.contains(field)) return std::nullopt;
  }
  DayRecord r;
  // A field of the wrong type, such as a text for "day", throws inside this block and makes the
  // whole record none, optional fields included.
  try {
    r.day = json.at("day").get<int>();
    r.cafe = json.at("cafe").get<int>();
    r.row = json.at("row").get<int>();
    // Falls back to the row, so the row has to be read first.
    r.level = json.value("level", r.row);
    r.retry = json.value("retry", false);
    r.goal = json.at("goal").get<int>();
    r.earned = json.at("earned").get<int>();
    r.won = json.at("won").get<bool>();
    r.served = json.at("served").get<int>();
    r.angry = json.at("angry").get<int>();
    r.gone = json.at("gone").get<int>();
    r.meanRating = json.value("mean_rating", 0.0);
    r.booked = json.value("booked", 0);
    r.savings = json.value("savings", 0);
    r.seconds = json.value("seconds", 0.0);
    r.times = DayTimes::FromJson(json.value("times", nlohmann::json::object()));
    for (const auto& p : json.value("bought", nlohmann::json::array()))
      r.bought.push_back({p.value("item", ""), p.value("price", 0)});
    for (const auto& o : json.value("patience_ran_out", nlohmann::json::array()))
      r.ranOut.push_back({o.value("t", 0.0), o.value("kind", ""), o.value("stage", "")});
    // items() only refers to the object it is called on, so the copy needs a name to live through
    // the loop.
    const nlohmann::json sentHome = json.value("sent_home_at_closing", nlohmann::json::object());
    for (const auto& [kind, count] : sentHome.items()) r.sentHome[kind] = count.get<int>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  return r;
}

// ---- the recorder ----

DayRecorder::DayRecorder(bool digest) : digestOn_(digest), digest_(kFnvOffset) {
  GameTrace::CaptureInMemory();
}

// The trace has to be read before anything else: AtEndScreen empties the trace's store and saves
// the digest, and events not read by then would be missing from both the record and the digest.
void DayRecorder::Frame() {
  ReadTrace();
  const int scene = engine::SceneManager::ActiveSceneIndex();
  // Forgetting the counts outside the shop makes the next visit start from a fresh baseline, so a
  // change to the slot made elsewhere is not listed as a purchase.
  if (scene != kShopScene) shopCounts_.reset();
  LevelManager* day = LevelManager::Instance.Get();
  // A started day goes before the scene checks. A level manager that has not started its day,
  // outside the end and shop scenes, leaves the open record as it is.
  if (day && day->DayStarted()) {
    InCafe();
  } else if (scene == kEndScene) {
    AtEndScreen();
  } else if (scene == kShopScene) {
    InShop();
  } else if (!day) {
    // Left the café some other way (the pause menu's main menu): that day never ended.
    open_.reset();
  }
}

// Frame runs before the frame's input, so whatever the last frame traced is still unread here. A
// day still open is not added to the finished ones.
void DayRecorder::Finish() {
  ReadTrace();
}

void DayRecorder::ReadTrace() {
  const auto& events = GameTrace::Captured();
  for (size_t i = seen_; i < events.size(); ++i) {
    const nlohmann::ordered_json& e = events[i];
    // seen_ moves past each event once, so each enters the digest once; the line break marks where
    // one event's text ends.
    if (digestOn_) digest_ = Fnv1a(digest_, e.dump() + "\n");
    const std::string name = e.value("event", "");
    if (name == "group") {
      for (const auto& member : e.value("members", nlohmann::json::array()))
        kinds_[member.value("customer", int64_t{0})] = member.value("kind", "");
    } else if (name == "angry") {
      angry_[e.value("customer", int64_t{0})] = true;
    } else if (name == "state") {
      // A customer who walks out of the line with patience to spare was sent home at closing.
      const int64_t customer = e.value("customer", int64_t{0});
      std::string& last = lastState_[customer];
      const std::string state = e.value("state", "");
      if (open_ && state == "LEAVING" && last == "QUEUEWAITING" && !angry_[customer])
        ++open_->sentHome[kinds_[customer]];
      // Stored only after the comparison above, because last is a reference into the map and would
      // otherwise already hold the new state.
      last = state;
    }
    // The timeline gets events even while no record is open: the trace is read before InCafe opens
    // one, so a day's first events can arrive ahead of it.
    timeline_.Read(e);
    if (!open_) continue;
    if (name == "pay") {
      ratingSum_ += e.value("rating", 0);
      ++paid_;
    } else if (name == "angry") {
      // Time counts from the opening: a day opened at 12.5 with patience gone at 75.1234 gives
      // 62.623.
      open_->ranOut.push_back(
          {Milli(e.value("t", 0.0) - openedAt_), e.value("kind", ""), Stage(e.value("state", ""))});
    }
  }
  seen_ = events.size();
  if (seen_ > kTraceKept) {
    GameTrace::CaptureInMemory();  // lets the read events go; a file trace stays open
    seen_ = 0;
  }
}

void DayRecorder::InCafe() {
  LevelManager* day = LevelManager::Instance.Get();
  // A different level manager object is what marks a new day. The record is replaced even if the
  // old one is still open.
  if (recorded_.Get() != day) {
    // A new day (or the same one started again from the pause menu: the old one never ended).
    recorded_ = day;
    DayRecord record;
    record.day = day->currDay;
    record.cafe = day->currCafe + 1;
    record.level = day->currCurve;
    // The level may run past the table while the row stops at its last entry: level 15 with 12
    // rows gives row 12. The inner max keeps the limit at 1 when the table is empty.
    record.row = std::min<int>(day->currCurve, std::max<int>(1, static_cast<int>(day->days.size())));
    record.retry = SaveSlot::Current().RetryHandicap() == 1;
    record.goal = LevelManager::expenses;
    open_ = record;
    // The rounded time also goes to the timeline, so both measure the day from the same moment.
    openedAt_ = Milli(engine::Time::time);
    timeline_.Begin(openedAt_);
    ratingSum_ = paid_ = 0;
    leftOverTaken_ = false;
  }
  if (!open_) return;
  // Copied on each café frame because AtEndScreen takes these counts from the open record, not
  // from the level manager.
  open_->served = day->customersServed;
  open_->angry = day->customersMad;
  open_->gone = day->customersLeft;
  lastCafeTime_ = engine::Time::time;
  // The leftovers are counted once, on the first frame that finds the day over, so later changes
  // in the registries do not alter them.
  if (leftOverTaken_ || !day->IsDayOver()) return;
  // The day is over: whatever its registries still hold now is left over.
  leftOverTaken_ = true;
  open_->leftCustomers = static_cast<int>(engine::World::Current().FindObjectsOfType<Customer>(true).size());
  open_->leftRegistered = static_cast<int>(day->customersList.size());
  open_->leftSeated = 0;
  for (const auto& table : day->tableList) {
    if (const Table* t = table.Get()) open_->leftSeated += static_cast<int>(t->customers.size());
  }
  const CustomerSpawner* door = CustomerSpawner::Instance.Get();
  open_->leftInLine = door ? door->CustomerQueueCount() : 0;
  open_->leftDishes = static_cast<int>(day->foodItemList.size());
}

void DayRecorder::AtEndScreen() {
  if (!open_) return;
  const EndScreen* end = engine::World::Current().FindObjectOfType<EndScreen>();
  if (!end || !end->HasStarted()) return;  // it books the day on its first frame
  DayRecord& r = *open_;
  r.goal = LevelManager::expenses;
  r.earned = LevelManager::score;
  // Breaking even wins: 120 earned against a goal of 120 is a won day that books 0, while 150
  // books 30.
  r.won = r.earned - r.goal >= 0;
  r.booked = r.won && !end->replayDay ? r.earned - r.goal : 0;  // a replay for stars books nothing
  r.savings = SaveSlot::Current().Savings();
  r.meanRating = paid_ > 0 ? static_cast<double>(ratingSum_) / paid_ : 0;
  // The day ends at the last frame InCafe saw, so time spent on the way to the end screen does not
  // count.
  r.seconds = Milli(lastCafeTime_ - openedAt_);
  r.times = timeline_.End(lastCafeTime_);
  // r refers to the record inside open_, so it must be moved out before the reset.
  days_.push_back(std::move(r));
  open_.reset();
  recorded_.Reset();
  // The digest is never restarted, so each day's entry covers the whole trace up to that point.
  // With digests off it stays at kFnvOffset.
  dayDigests_.push_back(digest_);
  // The booked day's events are read: let them go, so that what a run holds between its days
  // does not depend on where the day ended in the trace's store.
  GameTrace::CaptureInMemory();
  // Must go back to zero together with the store, or ReadTrace would skip the next day's first
  // events.
  seen_ = 0;
  kinds_.clear();
  lastState_.clear();
  angry_.clear();
}

DayRecorder::Counts DayRecorder::ReadCounts() {
  const SaveSlot saved = SaveSlot::Current();
  Counts counts;
  counts.unlocks = saved.CafeUnlocks();
  for (int c = 0; c < 3; ++c) {
    counts.furniture[c] = saved.Bought(Upgrade::FURNITURE, c);
    counts.skates[c] = saved.Bought(Upgrade::SKATES, c);
  }
  return counts;
}

// Finds purchases by comparing the slot's counts with those of the frame before. The first frame
// in the shop only sets the baseline.
void DayRecorder::InShop() {
  const Counts now = ReadCounts();
  if (!shopCounts_ || now == *shopCounts_) {
    shopCounts_ = now;
    return;
  }
  const Counts before = *shopCounts_;
  shopCounts_ = now;
  // Before any day is finished there is no record to add to, so the purchases are kept apart.
  std::vector<Purchase>& into = days_.empty() ? boughtFirst_ : days_.back().bought;
  const engine::World& world = engine::World::Current();
  // The price each card showed: the shop's own figures for the item that was unlocked.
  if (now.unlocks > before.unlocks) {
    const CafeSelect* list = world.FindObjectOfType<CafeSelect>(true);
    // Going from 0 to 1 unlocks runs once with u = 0: the item is "café 2" and its price comes
    // from the list's first entry. Without an entry the price is 0.
    for (int u = before.unlocks; u < now.unlocks; ++u) {
      const CafeOption* option = list && u >= 0 && u < static_cast<int>(list->cafes.size())
                                     ? list->cafes[static_cast<size_t>(u)].Get()
                                     : nullptr;
      into.push_back({"café " + std::to_string(u + 2), option ? option->price : 0});
    }
  }
  const UpgradeController* shop = world.FindObjectOfType<UpgradeController>(true);
  for (int c = 0; c < 3; ++c) {
    // Starting one above the old count gives each level its own entry, even if two were bought
    // between frames. Prices are laid out three to a café, so café 2's second furniture (c = 1, k
    // = 2) is at index 5.
    for (int k = before.furniture[c] + 1; k <= now.furniture[c]; ++k) {
      const size_t at = static_cast<size_t>(3 * c + k);
      into.push_back({"café " + std::to_string(c + 1) + " furniture " + std::to_string(k),
                      shop && at < shop->furniturePrices.size() ? shop->furniturePrices[at] : 0});
    }
    for (int k = before.skates[c] + 1; k <= now.skates[c]; ++k) {
      const size_t at = static_cast<size_t>(3 * c + k);
      into.push_back({"café " + std::to_string(c + 1) + " skates " + std::to_string(k),
                      shop && at < shop->skatePrices.size() ? shop->skatePrices[at] : 0});
    }
  }
}

nlohmann::ordered_json DayRecorder::Report() const {
  nlohmann::ordered_json out;
  out["days"] = nlohmann::ordered_json::array();
  for (const DayRecord& d : days_) out["days"].push_back(d.ToJson());
  // The field appears only when something was bought before the first day ended.
  if (!boughtFirst_.empty()) {
    out["bought_before_the_first_day"] = nlohmann::ordered_json::array();
    for (const Purchase& p : boughtFirst_)
      out["bought_before_the_first_day"].push_back({{"item", p.item}, {"price", p.price}});
  }
  return out;
}

std::string DayRecorder::ReportText() const {
  return Report().dump(2) + "\n";
}

}  // namespace cafe
