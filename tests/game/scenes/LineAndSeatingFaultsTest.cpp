// The door and the waiting line in the real café, played by taps on the tables: a group that
// runs out of patience in the second after a seating is the one that leaves, a group just seated
// that runs out of patience is not mistaken for the front group, two seatings close together
// each clear their own group, a pair member that leaves in the half second before it gets its
// table frees the table, and a spawn interval of no length makes one attempt a frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/scenes/PlayedDayFixture.h"

namespace cafe::testing {
namespace {

struct LineAndSeatingFaultsTest : PlayedDayFixture {
  static bool AllIn(const std::vector<Customer*>& cats, CustomerState state) {
    return !cats.empty() &&
           std::all_of(cats.begin(), cats.end(), [state](const Customer* c) { return c->state == state; });
  }
  // The café's first day past the tutorial, with a line of `groups` groups waiting.
  void OpenWithLine(int groups, bool pairs = false) {
    // Café 1's first pace, every group a pair.
    if (pairs) EditAsset("tables/cafe1_difficulty.csv", "101,12,40");
    OpenCafe(0, 2);
    ASSERT_TRUE(WaitForGroups(groups, 60)) << "the line never held " << groups << " groups";
    Step(2);  // the newest group's members have entered the line
  }
};

// Line A, B, C; A is seated, and B's patience runs out before the line has moved up: B leaves and
// C stays in the line, to be seated at the next free table.
TEST_F(LineAndSeatingFaultsTest, AGroupAngeredJustAfterASeatingLeavesAndTheNextOneStaysInLine) {
  OpenWithLine(3);
  const std::vector<CustomerGroup*> line = Line();
  const std::vector<Customer*> b = Members(*line[1]);
  const std::vector<Customer*> c = Members(*line[2]);
  for (Customer* cat : b) AngerSoon(*cat, 0.4f);
  TapTable(0);
  ASSERT_EQ(Events("seat").size(), 1u);
  StepSeconds(0.6);  // B's anger wait is over; the line has not moved up yet

  EXPECT_TRUE(AllIn(b, CustomerState::LEAVING));
  ASSERT_EQ(Line().size(), 1u);
  EXPECT_EQ(Members(*Line().front()), c);
  EXPECT_TRUE(AllIn(c, CustomerState::QUEUEWAITING));
  EXPECT_EQ(Logged("Customer Queue index out of bounds!"), 0);

  TapTable(2);
  EXPECT_EQ(SeatedAt(TableAt(2)), c);
  ASSERT_TRUE(StepUntil(
      [&] { return AllIn(c, CustomerState::SEATED) || AllIn(c, CustomerState::WAVINGREADING); }, 20))
      << "the group behind the angry one never reached its table";
}

// A pair is seated and its second member runs out of patience in the half second before the
// table reaches it. The pair is no longer in the line, so it walks out without taking the front
// group with it; the table it never sat at is free again, and the closed café ends its day.
TEST_F(LineAndSeatingFaultsTest, APairAngeredBeforeItsTableLeavesTheLineAloneAndFreesTheTable) {
  OpenWithLine(2, true);
  const std::vector<CustomerGroup*> line = Line();
  const std::vector<Customer*> a = Members(*line[0]);
  const std::vector<Customer*> b = Members(*line[1]);
  ASSERT_EQ(a.size(), 2u);
  AngerSoon(*a[1], 0.2f);
  engine::Log::Clear();
  TapTable(0);
  ASSERT_EQ(SeatedAt(TableAt(0)), a);
  StepSeconds(0.3);  // the anger wait is over; the table reaches the second member only at 0.5 s

  EXPECT_TRUE(AllIn(a, CustomerState::LEAVING));
  EXPECT_EQ(Logged("Customer Queue index out of bounds!"), 1);
  ASSERT_EQ(Line().size(), 1u) << "the front group was taken for the pair";
  EXPECT_EQ(Members(*Line().front()), b);
  EXPECT_TRUE(AllIn(b, CustomerState::QUEUEWAITING));

  // Both walk out; the table is then free for the next group.
  const engine::Ref<Customer> first = a[0], second = a[1];
  ASSERT_TRUE(StepUntil([&] { return !first && !second; }, 30)) << "the pair never walked out";
  ASSERT_TRUE(StepUntil([] { return !TableAt(0).filled; }, 30)) << "the table stayed taken";
  TapTable(0);
  EXPECT_EQ(SeatedAt(TableAt(0)), b);

  // Closing: the line is sent away, the seated group eats or leaves, and the day ends.
  Day().timeOpen = 0;
  ASSERT_TRUE(StepUntil([] { return Happened("day_over"); }, 240)) << "the closed café never ended its day";
}

// Two tables tapped within a second seat the first two groups; a second later each group's
// object is gone and the third group has moved up to the front place.
TEST_F(LineAndSeatingFaultsTest, TwoSeatingsWithinASecondEachClearTheirOwnGroup) {
  OpenWithLine(3);
  CustomerGroup* third = Line()[2];
  const engine::Vector3 front = Door().linePositions[0]->transform.Position();
  TapTable(0);
  StepSeconds(0.3);
  TapTable(2);
  ASSERT_EQ(Events("seat").size(), 2u);
  EXPECT_EQ(GroupObjects(), 3u);  // both seated groups hand their tables over for a second

  StepSeconds(0.7);  // the first seating's second is over
  EXPECT_EQ(GroupObjects(), 2u) << "the first seated group's object is left behind";
  StepSeconds(0.4);
  EXPECT_EQ(GroupObjects(), 1u);
  ASSERT_EQ(Line(), std::vector<CustomerGroup*>{third});
  EXPECT_EQ(third->position, front);
  ASSERT_TRUE(StepUntil(
      [&] {
        for (const Customer* cat : Members(*third)) {
          if ((cat->transform->Position() - front).SqrMagnitude() > 64) return false;  // a cell off
        }
        return true;
      },
      10))
      << "the third group never walked up to the front place";
}

// A table whose pace is 0 seconds between arrivals: one group a frame until the line is full,
// then the day goes on frame after frame with a full line, and a place freed by a seating is
// taken by a new group in the next frames.
TEST_F(LineAndSeatingFaultsTest, NoSecondsBetweenArrivalsMakesOneAttemptAFrame) {
  EditAsset("tables/cafe1_difficulty.csv", "0,0,40");
  OpenCafe(0, 2);
  const int places = static_cast<int>(Door().linePositions.size());
  ASSERT_GT(places, 1);
  Step(places + 2);
  ASSERT_EQ(static_cast<int>(Line().size()), places);
  std::vector<int> frames;
  for (const auto& e : Events("group")) frames.push_back(e["frame"].get<int>());
  ASSERT_EQ(static_cast<int>(frames.size()), places);
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], frames[i - 1] + 1) << "group " << i;

  const int64_t before = engine::Time::frameCount;
  StepSeconds(2);
  EXPECT_EQ(engine::Time::frameCount, before + 120);
  EXPECT_EQ(static_cast<int>(Events("group").size()), places);

  TapTable(0);
  Step(3);
  EXPECT_EQ(static_cast<int>(Events("group").size()), places + 1);
}

// With fewer than one and a half seconds of opening time left the door lets nobody else in and
// sends the whole line away, though the café is still open.
TEST_F(LineAndSeatingFaultsTest, TheLineIsSentAwayWithLessThanOneAndAHalfSecondsLeft) {
  OpenWithLine(2);
  std::vector<Customer*> waiting;
  for (CustomerGroup* group : Line()) {
    for (Customer* cat : Members(*group)) waiting.push_back(cat);
  }
  Day().timeOpen = 1.4f;
  Step(2);
  EXPECT_TRUE(Day().cafeOpen);
  EXPECT_TRUE(Line().empty());
  EXPECT_TRUE(AllIn(waiting, CustomerState::LEAVING));
  const size_t groups = Events("group").size();
  StepSeconds(1.3);
  EXPECT_EQ(Events("group").size(), groups);
}

// A full line does not stop the spawn interval: the attempt that finds no place still starts the
// next wait, so a place freed by a seating is taken at the next beat of the pace, not at once.
TEST_F(LineAndSeatingFaultsTest, AFullLineKeepsThePaceOfArrivals) {
  EditAsset("tables/cafe1_difficulty.csv", "0,2,40");  // singles, one every two seconds
  OpenCafe(0, 2);
  const size_t places = Door().linePositions.size();
  ASSERT_TRUE(WaitForGroups(static_cast<int>(places), 20));
  StepSeconds(2.4);  // an attempt with the line full, then on into the next interval
  ASSERT_EQ(Line().size(), places);
  const double lastArrival = Events("group").back()["t"].get<double>();
  TapTable(0);
  StepSeconds(0.5);
  EXPECT_EQ(Line().size(), places - 1) << "a group came in at once";
  ASSERT_TRUE(WaitForGroups(static_cast<int>(places), 3));
  const double next = Events("group").back()["t"].get<double>();
  EXPECT_NEAR(next - lastArrival, 4, 1.0 / 60 + 1e-6) << "the next arrival keeps the two-second beat";
}

}  // namespace
}  // namespace cafe::testing
