/*
 * Adds up where a café day's time went by following the trace events one by one. A layout event
 * clears everything, Begin sets the moment the day counts from, Read opens and closes stretches of
 * time for customers, tables, dishes and the waiter, and End closes what is still running and
 * works out the empty and idle time. Events must come in time order, since each stretch is the
 * difference between two event times. The totals are written to and read from JSON at the bottom.
 */
#include "game/bot/DayTimeline.h"

#include <algorithm>
#include <cmath>

namespace cafe {
namespace {

double Centi(double value) {
  return std::round(value * 100) / 100;
}

// The oldest time in a dish's queue, taken out; none when nothing waits.
std::optional<double> TakeOldest(std::map<int, std::vector<double>>& queues, int dish) {
  auto found = queues.find(dish);
  if (found == queues.end() || found->second.empty()) return std::nullopt;
  // Read appends times in trace order, so the front is the oldest. Equal dishes are not told
  // apart: with orders at 10 and 14, a dish cooked at 20 counts as a wait of 10 and leaves 14
  // queued.
  const double t = found->second.front();
  found->second.erase(found->second.begin());
  return t;
}

}  // namespace

// Sorts the customer states into seven stages, whose numbers index both the seconds of a kind and
// kVisitStages, so the orders must agree. A state not listed gives none, which Read takes as the
// customer having gone.
std::optional<size_t> VisitStage(const std::string& state) {
  static const std::map<std::string, size_t> kStages = {
      {"QUEUEENTER", 0},  {"QUEUEWAITING", 0}, {"QUEUEWALKING", 1},   {"SEATED", 1},
      {"WAVINGREADING", 2}, {"WAVINGSTART", 3}, {"WAVING", 3},        {"ORDERED", 4},
      {"ORDEREDWAITING", 4}, {"EATINGSTART", 5}, {"EATING", 5},       {"EATINGFINISH", 6}};
  const auto found = kStages.find(state);
  if (found == kStages.end()) return std::nullopt;
  return found->second;
}

// Moves only the start of the day; what was read since the layout event stays.
void DayTimeline::Begin(double t) {
  begunAt_ = t;
}

// Adds the running stage to the customer's kind and starts the next stretch at t. Clearing the
// stage means a second close adds nothing, and time before a customer's first stage is not
// counted.
void DayTimeline::CloseStage(int64_t customer, double t) {
  Visit& visit = visits_[customer];
  if (visit.stage && t > visit.since) times_.kinds[visit.kind].seconds[*visit.stage] += t - visit.since;
  visit.stage.reset();
  visit.since = t;
}

void DayTimeline::Read(const nlohmann::json& event) {
  const std::string name = event.value("event", "");
  const double t = event.value("t", 0.0);
  if (name == "layout") {
    *this = DayTimeline();
    // The reset above wipes the start time as well, so it is set afterwards.
    begunAt_ = t;
    tables_ = static_cast<int>(event.value("tables", nlohmann::json::array()).size());
  } else if (name == "group") {
    // The members are kept because the seat event names only the group.
    std::vector<int64_t>& members = groups_[event.value("group", int64_t{0})];
    for (const auto& member : event.value("members", nlohmann::json::array())) {
      const int64_t customer = member.value("customer", int64_t{0});
      const std::string kind = member.value("kind", "");
      members.push_back(customer);
      visits_[customer] = {kind, std::nullopt, t};
      ++times_.kinds[kind].customers;
      times_.couldPay += member.value("max_tip", 0);
    }
  } else if (name == "state") {
    const int64_t customer = event.value("customer", int64_t{0});
    if (!visits_.contains(customer)) return;  // came in before this café's scene
    const std::optional<size_t> stage = VisitStage(event.value("state", ""));
    // States of one stage run on as a single stretch, as from ORDERED to ORDEREDWAITING. A
    // customer without a stage yet never compares equal, so the first state gets through.
    if (stage && *stage == visits_[customer].stage) return;
    CloseStage(customer, t);
    if (stage) {
      visits_[customer].stage = stage;
      return;
    }
    // Gone: the table stands empty once its last customer has left it.
    for (auto& [table, sitting] : seated_) {
      // erase tells whether the customer sat here. A table taken at 20 whose cats leave at 50 and
      // 55 was full for 35 seconds.
      if (sitting.erase(customer) && sitting.empty() && takenSince_.contains(table)) {
        times_.tableFullSeconds += std::max(0.0, t - takenSince_[table]);
        takenSince_.erase(table);
      }
    }
  } else if (name == "seat") {
    const int64_t table = event.value("table", int64_t{0});
    for (int64_t member : groups_[event.value("group", int64_t{0})]) seated_[table].insert(member);
    // A table already taken keeps its earlier time.
    if (!seated_[table].empty() && !takenSince_.contains(table)) takenSince_[table] = t;
  } else if (name == "order") {
    ordered_[event.value("dish", -1)].push_back(t);
  } else if (name == "cooked") {
    const int dish = event.value("dish", -1);
    // A dish with no order on record adds no kitchen time but still goes onto the counter below.
    if (const std::optional<double> since = TakeOldest(ordered_, dish)) {
      ++times_.orders;
      times_.kitchenSeconds += t - *since;
    }
    onCounter_[dish].push_back(t);
  } else if (name == "pickup") {
    if (const std::optional<double> since = TakeOldest(onCounter_, event.value("dish", -1))) {
      ++times_.pickups;
      times_.counterSeconds += t - *since;
    }
  } else if (name == "waiter") {
    if (event.value("moving", false)) {
      // A repeated moving event does not restart the walk.
      if (!walkingSince_) walkingSince_ = t;
    } else {
      times_.waiterWalked += event.value("walked", 0.0);
      if (walkingSince_) times_.waiterWalkingSeconds += t - *walkingSince_;
      walkingSince_.reset();
    }
  }
}

DayTimes DayTimeline::End(double t) {
  // Each customer is already in the map, so the lookup in CloseStage adds nothing to it while this
  // loop runs.
  for (auto& [customer, visit] : visits_) CloseStage(customer, t);
  for (const auto& [table, since] : takenSince_) times_.tableFullSeconds += std::max(0.0, t - since);
  takenSince_.clear();
  if (walkingSince_) times_.waiterWalkingSeconds += t - *walkingSince_;
  walkingSince_.reset();
  const double span = std::max(0.0, t - begunAt_);
  // Counted in table-seconds: 4 tables over 60 seconds make 240, so 90 full leaves 150 empty. The
  // max keeps the result from going negative when tables were taken before the counted start.
  times_.tableEmptySeconds = std::max(0.0, tables_ * span - times_.tableFullSeconds);
  times_.waiterIdleSeconds = std::max(0.0, span - times_.waiterWalkingSeconds);
  return times_;
}

nlohmann::ordered_json DayTimes::ToJson() const {
  nlohmann::ordered_json out;
  out["kinds"] = nlohmann::ordered_json::object();
  for (const auto& [kind, k] : kinds) {
    nlohmann::ordered_json entry = {{"customers", k.customers}};
    // The stage names serve as keys here and in FromJson, so renaming one makes older reports read
    // as 0 for that stage.
    for (size_t i = 0; i < kVisitStages.size(); ++i) entry[kVisitStages[i]] = Centi(k.seconds[i]);
    out["kinds"][kind] = entry;
  }
  out["tables"] = {{"full", Centi(tableFullSeconds)}, {"empty", Centi(tableEmptySeconds)}};
  out["kitchen"] = {{"orders", orders},
                    {"seconds", Centi(kitchenSeconds)},
                    {"pickups", pickups},
                    {"on_counter", Centi(counterSeconds)}};
  out["waiter"] = {{"walked", Centi(waiterWalked)},
                   {"walking", Centi(waiterWalkingSeconds)},
                   {"idle", Centi(waiterIdleSeconds)}};
  out["could_pay"] = couldPay;
  return out;
}

// Anything but an object gives all zeros, and so does each missing field. A value of the wrong
// type throws, which DayRecord::FromJson catches.
DayTimes DayTimes::FromJson(const nlohmann::json& json) {
  DayTimes d;
  if (!json.is_object()) return d;
  const nlohmann::json kinds = json.value("kinds", nlohmann::json::object());
  for (auto it = kinds.begin(); it != kinds.end(); ++it) {
    KindTimes& k = d.kinds[it.key()];
    k.customers = it->value("customers", 0);
    for (size_t i = 0; i < kVisitStages.size(); ++i) k.seconds[i] = it->value(kVisitStages[i], 0.0);
  }
  const nlohmann::json tables = json.value("tables", nlohmann::json::object());
  d.tableFullSeconds = tables.value("full", 0.0);
  d.tableEmptySeconds = tables.value("empty", 0.0);
  const nlohmann::json kitchen = json.value("kitchen", nlohmann::json::object());
  d.orders = kitchen.value("orders", 0);
  d.kitchenSeconds = kitchen.value("seconds", 0.0);
  d.pickups = kitchen.value("pickups", 0);
  d.counterSeconds = kitchen.value("on_counter", 0.0);
  const nlohmann::json waiter = json.value("waiter", nlohmann::json::object());
  d.waiterWalked = waiter.value("walked", 0.0);
  d.waiterWalkingSeconds = waiter.value("walking", 0.0);
  d.waiterIdleSeconds = waiter.value("idle", 0.0);
  d.couldPay = json.value("could_pay", 0);
  return d;
}

}  // namespace cafe
