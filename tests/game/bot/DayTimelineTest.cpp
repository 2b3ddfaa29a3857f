// Where a day's time went, read from a small trace: each visit stage by kind, the tables taken
// until their last customer leaves, the kitchen's and the counter's waits paired dish by dish,
// the waiter's walks and stands, and what the arrivals could pay; and the same figures from a
// real day played by the bot.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/bot/DayTimeline.h"
#include "game/bot/HeadlessRun.h"

namespace cafe::testing {
namespace {

using nlohmann::json;

json State(double t, int customer, const char* state) {
  return {{"event", "state"}, {"t", t}, {"customer", customer}, {"state", state}};
}

// In a café of three tables, a pair (customers 1 and 2: a tabby and a grump) comes in at 0, is seated at table 7 at 10 and
// orders dish 4 twice at 20; the first dish lands at 26, the second at 28, they are picked up at
// 30 and 33. The tabby leaves at 41, the grump at 44. The waiter walks 5-9 (30 units) and from
// 45 on. The day ends at 50.
json Layout(double t, int tables) {
  json list = json::array();
  for (int i = 0; i < tables; ++i) list.push_back({{"id", 100 + i}});
  return {{"event", "layout"}, {"t", t}, {"tables", list}};
}

std::vector<json> APairsVisit() {
  std::vector<json> events = {
      Layout(0, 3),
      {{"event", "group"}, {"t", 0}, {"group", 9}, {"members", {{{"customer", 1}, {"kind", "tabby"}, {"max_tip", 10}},
                                                                {{"customer", 2}, {"kind", "grump"}, {"max_tip", 15}}}}}};
  for (int c : {1, 2}) events.push_back(State(0, c, "QUEUEENTER"));
  events.push_back(State(1, 1, "QUEUEWAITING"));
  events.push_back({{"event", "waiter"}, {"t", 5}, {"moving", true}});
  events.push_back({{"event", "waiter"}, {"t", 9}, {"moving", false}, {"walked", 30}});
  events.push_back({{"event", "seat"}, {"t", 10}, {"group", 9}, {"table", 7}});
  for (int c : {1, 2}) {
    events.push_back(State(10, c, "QUEUEWALKING"));
    events.push_back(State(12, c, "SEATED"));
    events.push_back(State(12, c, "WAVINGREADING"));
    events.push_back(State(15, c, "WAVINGSTART"));
    events.push_back(State(15, c, "WAVING"));
    events.push_back(State(20, c, "ORDERED"));
    events.push_back({{"event", "order"}, {"t", 20}, {"customer", c}, {"dish", 4}});
  }
  events.push_back({{"event", "cooked"}, {"t", 26}, {"dish", 4}});
  events.push_back({{"event", "cooked"}, {"t", 28}, {"dish", 4}});
  events.push_back({{"event", "pickup"}, {"t", 30}, {"dish", 4}});
  events.push_back({{"event", "pickup"}, {"t", 33}, {"dish", 4}});
  for (int c : {1, 2}) events.push_back(State(35, c, "EATINGSTART"));
  events.push_back(State(40, 1, "EATINGFINISH"));
  events.push_back(State(41, 1, "LEAVING"));
  events.push_back(State(42, 2, "EATINGFINISH"));
  events.push_back(State(44, 2, "LEAVING"));
  events.push_back({{"event", "waiter"}, {"t", 45}, {"moving", true}});
  return events;
}

TEST(DayTimeline, EachStageOfAVisitIsTimedByKind) {
  DayTimeline timeline;
  for (const json& e : APairsVisit()) timeline.Read(e);
  timeline.Begin(0);
  const DayTimes times = timeline.End(50);
  const StageSeconds tabby = {10, 2, 3, 5, 15, 5, 1};  // line, walking, reading, waving, food, eating, paying
  EXPECT_EQ(times.kinds.at("tabby").customers, 1);
  EXPECT_EQ(times.kinds.at("tabby").seconds, tabby);
  EXPECT_DOUBLE_EQ(times.kinds.at("grump").seconds[5], 7);
  EXPECT_DOUBLE_EQ(times.kinds.at("grump").seconds[6], 2);
  EXPECT_EQ(times.couldPay, 25);
}

TEST(DayTimeline, TablesKitchenAndWaiter) {
  DayTimeline timeline;
  for (const json& e : APairsVisit()) timeline.Read(e);
  timeline.Begin(0);
  const DayTimes times = timeline.End(50);
  EXPECT_DOUBLE_EQ(times.tableFullSeconds, 34) << "taken from the seating until the last of the pair left";
  EXPECT_DOUBLE_EQ(times.tableEmptySeconds, 3 * 50 - 34);
  EXPECT_EQ(times.orders, 2);
  EXPECT_DOUBLE_EQ(times.kitchenSeconds, 6 + 8) << "the same dish twice: the oldest order gets the first";
  EXPECT_EQ(times.pickups, 2);
  EXPECT_DOUBLE_EQ(times.counterSeconds, 4 + 5);
  EXPECT_DOUBLE_EQ(times.waiterWalked, 30);
  EXPECT_DOUBLE_EQ(times.waiterWalkingSeconds, 4 + 5) << "a walk still under way counts up to the end";
  EXPECT_DOUBLE_EQ(times.waiterIdleSeconds, 50 - 9);
}

TEST(DayTimeline, ACafesLayoutStartsAfreshAndWhatCameBeforeItIsLeftOut) {
  DayTimeline timeline;
  for (const json& e : APairsVisit()) timeline.Read(e);
  timeline.End(50);
  timeline.Read(Layout(100, 2));
  timeline.Read(State(101, 1, "LEAVING"));                        // a customer of the day before
  timeline.Read({{"event", "cooked"}, {"t", 102}, {"dish", 4}});  // no order for it today
  timeline.Begin(104);  // the doors open a little after the scene has loaded
  const DayTimes times = timeline.End(110);
  EXPECT_TRUE(times.kinds.empty());
  EXPECT_EQ(times.orders, 0);
  EXPECT_EQ(times.couldPay, 0);
  EXPECT_DOUBLE_EQ(times.tableEmptySeconds, 2 * 6);
  EXPECT_DOUBLE_EQ(times.waiterIdleSeconds, 6);
}

TEST(DayTimeline, ARealDayAddsUp) {
  engine::Log::SetEcho(false);
  HeadlessRunSetup setup;
  setup.cafe = 1;
  setup.seed = 3;
  setup.shop = false;
  const HeadlessRunResult run = PlayHeadless(setup);
  engine::Log::SetEcho(true);
  ASSERT_EQ(run.error, "");
  ASSERT_EQ(run.days.size(), 1u);
  const DayRecord& d = run.days[0];
  const DayTimes& t = d.times;
  int came = 0;
  StageSeconds stages{};
  for (const auto& [kind, k] : t.kinds) {
    came += k.customers;
    for (size_t i = 0; i < stages.size(); ++i) {
      EXPECT_LE(k.seconds[i], k.customers * d.seconds) << kind << " " << kVisitStages[i];
      stages[i] += k.seconds[i];
    }
  }
  for (size_t i = 0; i < stages.size(); ++i) EXPECT_GT(stages[i], 0) << kVisitStages[i];
  EXPECT_GE(came, d.served);
  EXPECT_GE(t.orders, d.served) << "every customer served had its dish cooked";
  EXPECT_GE(t.pickups, d.served);
  EXPECT_LE(d.earned, t.couldPay) << "nobody pays more than a perfect visit";
  EXPECT_GT(t.waiterWalked, 0);
  EXPECT_NEAR(t.waiterWalkingSeconds + t.waiterIdleSeconds, d.seconds, 0.05);
  EXPECT_NEAR(t.tableFullSeconds + t.tableEmptySeconds, 3 * d.seconds, 0.05) << "café 1 has three tables";
  EXPECT_GT(t.tableFullSeconds, 0);
}

}  // namespace
}  // namespace cafe::testing
