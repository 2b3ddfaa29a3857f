// The bot's thinking in a café: from what the screen shows (CafeView) to the next errand, as a
// player who knows the game would choose it. The waiter does everything at a table in one
// visit (takes the waving cats' orders, hands over the dishes it carries, collects the money),
// so the bot weighs each table by what a visit would do there, how urgent it is (the emptiest
// patience meter) and how far the walk is; a dish on the counter is worth fetching when a cat
// waits for it and no carried dish covers it; the bin takes dishes nobody waits for once they
// block the hands or the counter. Seating the front group is a tap of its own that sends nobody
// walking. Pure functions of the view, so tests can hand them a made-up café.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/bot/BotView.h"

namespace cafe {

enum class Errand {
  NONE,
  SEAT,    // the front group to a free table (the waiter stays)
  TABLE,   // the waiter to a table: orders, dishes, money
  PICKUP,  // the waiter to a dish on the counter
  BIN,     // the waiter to the bin with a dish nobody wants
};

struct CafePlan {
  Errand errand = Errand::NONE;
  int table = -1;  // index into the view's tables (SEAT, TABLE)
  int dish = -1;   // index into the view's counter (PICKUP)
  // Where to tap, best first, in world units: the next one is tried when a tap did nothing (a
  // cat in front of another, a label over the spot).
  std::vector<engine::Vector2> points;
  const char* why = "";  // for the log and the tests
};

struct PlanStyle {
  bool fetchTwo = true;                          // fetch a second waited-for dish before walking to serve
  float urgencyWeight = 2;                       // how much an emptying patience meter pulls the waiter
  bool clearCounter = true;                      // bin a dish nobody waits for when the counter is full
  std::function<bool(const CafePlan&)> allowed;  // when set, only the errands it allows are weighed
};

// The next errand for the waiter, or NONE when nothing needs it.
CafePlan PlanErrand(const CafeView& view, const PlanStyle& style);
// The front group to a free table, or NONE (nobody waiting, no free table, the café closed): the
// free table nearest the waiter, or nearest `near` when given (the one an arrow points at).
CafePlan PlanSeat(const CafeView& view, std::optional<engine::Vector2> near = std::nullopt);
// The dishes in the waiter's hands that no cat waits for, counted against the waiting cats.
int UnwantedInHands(const CafeView& view);

}  // namespace cafe
