#include "game/bot/CafePlan.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace cafe {
namespace {

using engine::Vector2;

constexpr float kServeValue = 3;         // a dish handed over: a cat eats and pays
constexpr float kOrderValue = 2.5f;      // an order taken: the kitchen starts on it
constexpr float kMoneyValue = 1;         // money collected (it only counts once collected)
constexpr float kFreeTableValue = 1.5f;  // money that frees the table a waiting group needs
constexpr float kFetchValue = 2.5f;      // a dish someone waits for, fetched from the counter
constexpr float kClearValue = 1.5f;      // a counter slot freed for the kitchen
constexpr float kWalkScale = 50;         // units of walking that halve an errand's worth

float Distance(Vector2 a, Vector2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

float Near(float value, float distance) {
  return value / (1 + distance / kWalkScale);
}

// How much an errand for cats with this patience left is pulled forward (1 for no hurry).
float Urgency(float patience, const PlanStyle& style) {
  const float left = patience < 0 ? 0.5f : patience;
  return 1 + style.urgencyWeight * (1 - left);
}

std::map<int, int> Tally(const std::vector<int>& ids) {
  std::map<int, int> counts;
  for (int id : ids) ++counts[id];
  return counts;
}

// Cats at a table waiting for their dish, by dish.
std::map<int, int> WaitingByDish(const CafeView& view) {
  std::map<int, int> counts;
  for (const CatSeen& cat : view.cats) {
    if (cat.look == CatActivity::WAITING && cat.table >= 0) ++counts[cat.dish];
  }
  return counts;
}

// Places to tap a cat: its body, then its bubble on either side, then its head.
std::vector<Vector2> CatPoints(const CatSeen& cat) {
  return {cat.at + Vector2{0, 6}, cat.at + Vector2{6, 17}, cat.at + Vector2{-6, 17}, cat.at + Vector2{0, 10}};
}

std::vector<Vector2> TablePoints(const TableSeen& table) {
  return {table.at + Vector2{0, 5}, table.at + Vector2{0, 2}, table.at + Vector2{-4, 4}};
}

struct Candidate {
  CafePlan plan;
  float score = 0;
};

void Offer(Candidate& best, const PlanStyle& style, CafePlan plan, float score) {
  if (score <= best.score || (style.allowed && !style.allowed(plan))) return;
  best = {std::move(plan), score};
}

bool FreeTable(const CafeView& view) {
  return std::any_of(view.tables.begin(), view.tables.end(), [](const TableSeen& t) { return !t.taken; });
}

}  // namespace

int UnwantedInHands(const CafeView& view) {
  std::map<int, int> waiting = WaitingByDish(view);
  int unwanted = 0;
  for (int id : view.hands) {
    if (waiting[id] > 0) {
      --waiting[id];
    } else {
      ++unwanted;
    }
  }
  return unwanted;
}

CafePlan PlanSeat(const CafeView& view, std::optional<engine::Vector2> near) {
  if (!view.open || view.groupsInLine <= 0) return {};
  int best = -1;
  float bestDistance = 0;
  for (size_t i = 0; i < view.tables.size(); ++i) {
    if (view.tables[i].taken) continue;
    const float d = Distance(view.tables[i].at, near.value_or(view.waiter));
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  if (best < 0) return {};
  return {Errand::SEAT, best, -1, TablePoints(view.tables[static_cast<size_t>(best)]),
          "seat the front group"};
}

CafePlan PlanErrand(const CafeView& view, const PlanStyle& style) {
  const std::map<int, int> held = Tally(view.hands);
  const std::map<int, int> waiting = WaitingByDish(view);
  Candidate best;
  bool canServe = false;

  // A visit to a table: every order there, every carried dish a cat there waits for, its money.
  for (size_t i = 0; i < view.tables.size(); ++i) {
    const TableSeen& table = view.tables[i];
    std::map<int, int> inHand = held;
    int serve = 0, orders = 0;
    float leastPatience = 1;
    const CatSeen* first = nullptr;
    for (const CatSeen& cat : view.cats) {
      if (cat.table != static_cast<int>(i)) continue;
      bool wanted = false;
      if (cat.look == CatActivity::WAITING && inHand[cat.dish] > 0) {
        --inHand[cat.dish];
        ++serve;
        wanted = true;
      } else if (cat.look == CatActivity::WAVING) {
        ++orders;
        wanted = true;
      }
      if (!wanted) continue;
      const float patience = cat.patience < 0 ? 0.5f : cat.patience;
      if (!first || patience < leastPatience) first = &cat;
      leastPatience = std::min(leastPatience, patience);
    }
    const bool money = !table.money.empty();
    if (serve == 0 && orders == 0 && !money) continue;
    canServe = canServe || serve > 0;
    float value = kServeValue * serve + kOrderValue * orders;
    if (money) value += kMoneyValue + (view.groupsInLine > 0 && !FreeTable(view) ? kFreeTableValue : 0);
    const float urgency = serve + orders > 0 ? Urgency(leastPatience, style) : 1;
    CafePlan plan{Errand::TABLE, static_cast<int>(i), -1, {}, ""};
    if (first) {
      plan.points = CatPoints(*first);
      plan.why = serve > 0 ? "hand over the dishes" : "take the orders";
    } else {
      plan.points = table.money;
      plan.why = "collect the money";
    }
    // The table itself answers too when the waiter carries something or money lies on it.
    if (money || !view.hands.empty()) {
      for (const Vector2 p : TablePoints(table)) plan.points.push_back(p);
    }
    Offer(best, style, std::move(plan), Near(value * urgency, Distance(table.at, view.waiter)));
  }

  // A dish on the counter that a cat waits for and no carried dish covers.
  if (view.handsFree > 0) {
    std::map<int, int> demand = waiting;
    for (const auto& [id, n] : held) demand[id] -= n;
    for (size_t j = 0; j < view.counter.size(); ++j) {
      const DishSeen& dish = view.counter[j];
      if (demand[dish.id] <= 0) continue;
      float leastPatience = 1;
      for (const CatSeen& cat : view.cats) {
        if (cat.look == CatActivity::WAITING && cat.table >= 0 && cat.dish == dish.id && cat.patience >= 0)
          leastPatience = std::min(leastPatience, cat.patience);
      }
      // With a dish to hand over already, a second one is worth the detour only to a planner.
      const float value = canServe && !style.fetchTwo ? 1.0f : kFetchValue;
      Offer(best, style,
            {Errand::PICKUP, -1, static_cast<int>(j), {dish.at, dish.at + Vector2{0, 2}}, "fetch a dish"},
            Near(value * Urgency(leastPatience, style), Distance(dish.at, view.waiter)));
    }
  }

  const int unwanted = UnwantedInHands(view);
  if (view.hasBin && unwanted > 0) {
    // Hands full of dishes nobody waits for stop all service: the bin comes first. A free
    // hand can wait until nothing better is left.
    const float score = view.handsFree == 0 && !canServe ? 100.0f : 0.2f;
    Offer(best, style, {Errand::BIN, -1, -1, {view.bin + Vector2{0, 3}, view.bin}, "bin a dish nobody wants"},
          score);
  }

  // A full counter of dishes nobody waits for keeps the kitchen from cooking the next order.
  const bool counterBlocked = view.counterSlots > 0 &&
                              static_cast<int>(view.counter.size()) >= view.counterSlots &&
                              view.tickets > static_cast<int>(view.counter.size());
  if (style.clearCounter && counterBlocked && view.handsFree > 0) {
    std::map<int, int> surplus = Tally(view.hands);
    for (const DishSeen& dish : view.counter) ++surplus[dish.id];
    for (const auto& [id, n] : waiting) surplus[id] -= n;
    for (size_t j = 0; j < view.counter.size(); ++j) {
      const DishSeen& dish = view.counter[j];
      if (surplus[dish.id] <= 0) continue;
      Offer(
          best, style,
          {Errand::PICKUP, -1, static_cast<int>(j), {dish.at, dish.at + Vector2{0, 2}}, "clear the counter"},
          kClearValue);
      break;
    }
  }
  return best.plan;
}

}  // namespace cafe
