// The bot's choice of errand in made-up cafés: what it serves first, what it fetches, when it bins
// and when it seats, each from a café drawn as the screen would show it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/bot/CafePlan.h"

namespace cafe::testing {
namespace {

using engine::Vector2;

// Three tables in a row along the floor, the waiter in the middle, the counter top left.
CafeView Room() {
  CafeView view;
  view.present = true;
  view.waiter = {96, 34};
  // Two free hands is the capacity that Hold subtracts from, so the two numbers must change
  // together.
  view.handsFree = 2;
  view.counterSlots = 3;
  view.hasBin = true;
  view.bin = {60, 62};
  // The position in this list is the table number the cases expect: 0 at x 54, 1 at x 96 and 2 at
  // x 138. The waiter at x 96 is 42 away from both outer tables, so by default neither of those is
  // nearer.
  for (const float x : {54.0f, 96.0f, 138.0f}) view.tables.push_back({{}, {x, 40}, false, {}});
  return view;
}

// The x of a cat is 4 left of its table, for example 92 for table 1 at 96. Any number other than 0
// or 1 gets the last position, including the -1 used for a cat still in line. A dish of -1 means
// the cat has none ordered.
CatSeen Cat(int table, CatActivity look, int dish = -1, float patience = 0.8f) {
  CatSeen cat;
  cat.table = table;
  cat.look = look;
  cat.dish = dish;
  cat.patience = patience;
  cat.at = {table == 0 ? 50.0f : table == 1 ? 92.0f : 134.0f, 40};
  return cat;
}

// Keeps the carried dishes and the free hands in step, as the planner gets both. The count is read
// from view.hands because the parameter has been moved from by then. More than two dishes would
// make handsFree negative.
void Hold(CafeView& view, std::vector<int> dishes) {
  view.hands = std::move(dishes);
  view.handsFree = 2 - static_cast<int>(view.hands.size());
}

// One row of the table below. Fields are filled by position, so a PICKUP row has to write -1 for
// the table before it can give its dish.
struct ErrandCase {
  const char* name;
  std::function<void(CafeView&)> setUp;
  Errand errand;
  int table = -1;  // expected for TABLE
  // This is a position on the counter, not a kind of dish.
  int dish = -1;   // expected for PICKUP
};

class ErrandChoice : public ::testing::TestWithParam<ErrandCase> {};

// Each case starts from a fresh Room, so setUp states just what differs from it. The table or the
// dish is compared only for the errand it belongs to, and the planner's own reason is printed when
// a check fails.
TEST_P(ErrandChoice, PicksTheErrandAPlayerWould) {
  const ErrandCase& c = GetParam();
  CafeView view = Room();
  c.setUp(view);
  const CafePlan plan = PlanErrand(view, PlanStyle{});
  EXPECT_EQ(plan.errand, c.errand) << plan.why;
  if (c.errand == Errand::TABLE) {
    EXPECT_EQ(plan.table, c.table) << plan.why;
  }
  if (c.errand == Errand::PICKUP) {
    EXPECT_EQ(plan.dish, c.dish) << plan.why;
  }
  // An errand is useless without somewhere to tap, so every plan but NONE must bring at least one
  // point.
  if (c.errand != Errand::NONE) {
    EXPECT_FALSE(plan.points.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cafe, ErrandChoice,
    ::testing::Values(
        ErrandCase{"nothing to do", [](CafeView&) {}, Errand::NONE},
        ErrandCase{"eating cats need nothing",
                   [](CafeView& v) {
                     v.cats = {Cat(0, CatActivity::EATING), Cat(2, CatActivity::READING)};
                   },
                   Errand::NONE},
        ErrandCase{"a waving cat: take its order",
                   [](CafeView& v) { v.cats = {Cat(2, CatActivity::WAVING)}; }, Errand::TABLE, 2},
        ErrandCase{"a carried dish goes to the cat waiting for it before an order elsewhere",
                   [](CafeView& v) {
                     // Dish 1 in hand matches the cat at table 2, so that table is expected
                     // although table 0 is also calling.
                     Hold(v, {1});
                     v.cats = {Cat(0, CatActivity::WAVING), Cat(2, CatActivity::WAITING, 1)};
                   },
                   Errand::TABLE, 2},
        ErrandCase{"a carried dish nobody at that table ordered does not draw the waiter there",
                   [](CafeView& v) {
                     Hold(v, {1});
                     // The waiting cat wants dish 2 and the waiter still carries dish 1, so table
                     // 0 gains nothing from a visit and the order at table 2 is expected.
                     v.cats = {Cat(0, CatActivity::WAITING, 2), Cat(2, CatActivity::WAVING)};
                   },
                   Errand::TABLE, 2},
        ErrandCase{"a dish a cat waits for is fetched from the counter",
                   [](CafeView& v) {
                     v.cats = {Cat(1, CatActivity::WAITING, 2)};
                     // The cat wants kind 2, which is the second entry here, so the expected pick
                     // is position 1.
                     v.counter = {{{}, {20, 62}, 0}, {{}, {32, 62}, 2}};
                     v.tickets = 2;
                   },
                   Errand::PICKUP, -1, 1},
        ErrandCase{"a dish already in hand is not fetched again: it is served",
                   [](CafeView& v) {
                     Hold(v, {2});
                     v.cats = {Cat(1, CatActivity::WAITING, 2)};
                     // Another dish of the same kind stands ready, but one cat waits and one such
                     // dish is carried, so fetching it would leave one too many.
                     v.counter = {{{}, {32, 62}, 2}};
                     v.tickets = 1;
                   },
                   Errand::TABLE, 1},
        ErrandCase{"the cat whose meter is nearly empty comes first, though it is farther",
                   [](CafeView& v) {
                     // From x 60 table 0 is 6 away and table 2 is 78 away. Patience of 0.05
                     // against 0.9 has to outweigh that distance.
                     v.waiter = {60, 34};
                     v.cats = {Cat(0, CatActivity::WAVING, -1, 0.9f), Cat(2, CatActivity::WAVING, -1, 0.05f)};
                   },
                   Errand::TABLE, 2},
        ErrandCase{"hands full of dishes nobody waits for: the bin",
                   [](CafeView& v) {
                     // Both hands are taken and the only cat has not ordered yet, so neither dish
                     // can be served. The bin has to win over taking the order.
                     Hold(v, {0, 1});
                     v.cats = {Cat(0, CatActivity::WAVING)};
                   },
                   Errand::BIN},
        ErrandCase{"money on a table while a group waits for one: collect it",
                   [](CafeView& v) {
                     // With every table taken the group cannot be seated. The money lies at table
                     // 0, so that is the table expected.
                     for (auto& t : v.tables) t.taken = true;
                     v.tables[0].money = {{54, 44}};
                     v.groupsInLine = 1;
                   },
                   Errand::TABLE, 0},
        ErrandCase{"a counter full of dishes nobody waits for, with orders behind: clear one",
                   [](CafeView& v) {
                     // The cat wants kind 0, while the three slots hold kinds 1, 1 and 2. Four
                     // tickets against three dishes mean that one order has no room, so an
                     // unwanted dish must be lifted off; position 0 is expected.
                     v.cats = {Cat(1, CatActivity::WAITING, 0)};
                     v.counter = {{{}, {20, 62}, 1}, {{}, {32, 62}, 1}, {{}, {44, 62}, 2}};
                     v.tickets = 4;
                   },
                   Errand::PICKUP, -1, 0}),
    [](const ::testing::TestParamInfo<ErrandCase>& info) {
      // Googletest accepts only letters, digits and underscores in a parameter name, so spaces and
      // punctuation are replaced. Two names that differ only in punctuation would collide. The
      // cast is needed because isalnum is undefined for a negative char.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(SeatChoice, TheFrontGroupGoesToTheNearestFreeTable) {
  CafeView view = Room();
  view.groupsInLine = 1;
  // From x 130 the distances are 76, 34 and 8 for tables 0, 1 and 2. With table 2 taken, table 1
  // is the nearest left.
  view.waiter = {130, 34};
  view.tables[2].taken = true;
  const CafePlan plan = PlanSeat(view);
  ASSERT_EQ(plan.errand, Errand::SEAT);
  EXPECT_EQ(plan.table, 1);  // table 2 is nearer but taken
}

TEST(SeatChoice, NobodyIsSeatedWithoutALineAFreeTableOrAnOpenCafe) {
  // Each view breaks one condition and keeps the others: no group in line, no free table, then a
  // closed café with a group and free tables.
  CafeView empty = Room();
  EXPECT_EQ(PlanSeat(empty).errand, Errand::NONE);
  CafeView full = Room();
  full.groupsInLine = 2;
  for (auto& t : full.tables) t.taken = true;
  EXPECT_EQ(PlanSeat(full).errand, Errand::NONE);
  CafeView closed = Room();
  closed.groupsInLine = 1;
  closed.open = false;
  EXPECT_EQ(PlanSeat(closed).errand, Errand::NONE);
}

TEST(UnwantedDishes, CountsCarriedDishesAgainstTheCatsWaitingForThem) {
  CafeView view = Room();
  // Each waiting cat accounts for one carried dish of its kind: two dishes less one cat leave 1,
  // and a second cat brings it to 0.
  Hold(view, {1, 1});
  view.cats = {Cat(0, CatActivity::WAITING, 1)};
  EXPECT_EQ(UnwantedInHands(view), 1);
  view.cats.push_back(Cat(2, CatActivity::WAITING, 1));
  EXPECT_EQ(UnwantedInHands(view), 0);
  // A cat still in the line has not ordered anything.
  view.cats = {Cat(-1, CatActivity::WAITING, 1)};
  // The assignment above replaced both seated cats, so neither of the two dishes has a taker now.
  EXPECT_EQ(UnwantedInHands(view), 2);
}

}  // namespace
}  // namespace cafe::testing
