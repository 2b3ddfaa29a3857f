// The service in the real café, played by taps: a cat facing left swells when tapped like one
// facing right, and a ticket waiting beyond the rail that is withdrawn while its hiding is still
// due flies into the bin and is gone.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/service/FoodItem.h"
#include "game/service/Ticket.h"
#include "game/service/TicketSpawner.h"
#include "tests/game/scenes/PlayedDayFixture.h"

namespace cafe::testing {
namespace {

struct ServiceFaultsTest : PlayedDayFixture {
  // Café 1 with every group a pair; the first pair seated at table 0 and both reading the menu.
  std::vector<Customer*> SeatAPair() {
    EditAsset("tables/cafe1_difficulty.csv", "101,12,40");
    OpenCafe(0, 2);
    StepSeconds(1);  // the screen's entry fade takes every tap until it has cleared
    EXPECT_TRUE(WaitForGroups(1, 5));
    std::vector<Customer*> pair = Members(*Line().front());
    EXPECT_EQ(pair.size(), 2u);
    TapTable(0);
    EXPECT_TRUE(StepUntil([&] { return std::all_of(pair.begin(), pair.end(), Sat); }, 20))
        << "the pair never sat down";
    return pair;
  }
  static bool Sat(const Customer* c) {
    return c->state == CustomerState::WAVINGREADING || c->state == CustomerState::WAVINGSTART ||
           c->state == CustomerState::WAVING;
  }
  static Customer* AtSeat(const std::vector<Customer*>& cats, int seat) {
    for (Customer* c : cats) {
      if (c->seatIndex == seat) return c;
    }
    return nullptr;
  }
  static FoodItem* DishOnCounter(int id) {
    for (const auto& ref : Day().foodItemList) {
      FoodItem* food = ref.Get();
      if (food && food->id == id && food->Selectable && !food->transform->Parent()) return food;
    }
    return nullptr;
  }
};

// The cat on the right-hand chair faces left (mirrored). A tap swells it away from zero on both
// axes and it comes back to its size, never narrower and never turned the other way.
TEST_F(ServiceFaultsTest, ALeftFacingCatSwellsWhenTappedAndStaysFacingLeft) {
  const std::vector<Customer*> pair = SeatAPair();
  Customer* left = AtSeat(pair, 1);
  ASSERT_NE(left, nullptr);
  const engine::Vector3 rest = left->transform->localScale;
  ASSERT_LT(rest.x, 0) << "the cat on seat 1 faces left";

  TapCat(*left);
  float widest = rest.x, narrowest = rest.x, tallest = rest.y;
  for (int frame = 0; frame < 40; ++frame) {
    const engine::Vector3 s = left->transform->localScale;
    widest = std::min(widest, s.x);
    narrowest = std::max(narrowest, s.x);
    tallest = std::max(tallest, s.y);
    Step(1);
  }
  EXPECT_LT(widest, rest.x - 0.2f) << "it never swelled";
  EXPECT_GT(tallest, rest.y + 0.2f);
  EXPECT_LE(narrowest, rest.x) << "it narrowed or turned round";
  EXPECT_FLOAT_EQ(left->transform->localScale.x, rest.x);
  EXPECT_FLOAT_EQ(left->transform->localScale.y, rest.y);
}

// Eight tickets of earlier orders for dish 1 fill the rail and its waiting place. The pair orders
// dishes 0 and 2, whose tickets wait ninth and tenth. Picking up dish 0 moves dish 2's ticket up
// to ninth, where it is due to be hidden two seconds later; dish 2 is picked up before that, and
// its ticket flies into the bin and is gone, whether the hide falls due after it has gone or
// while it is still flying.
TEST_F(ServiceFaultsTest, ATicketWithdrawnWhileItsHidingIsDueReachesTheBin) {
  for (const double secondPickupAfter : {0.0, 1.75}) {
    SCOPED_TRACE("dish 2 tapped " + std::to_string(secondPickupAfter) + " s after the first pickup");
    GameTrace::CaptureInMemory();
    const std::vector<Customer*> pair = SeatAPair();
    TicketSpawner& rail = *TicketSpawner::Instance;
    const int places = static_cast<int>(rail.ticketPositionsList.size());
    ASSERT_EQ(places, 5);
    for (int i = 0; i < places + TicketSpawner::kVisibleWaiting; ++i) rail.EnqueueTicket(1, {100, 90, 0});
    AtSeat(pair, 0)->orderID = 0;
    AtSeat(pair, 1)->orderID = 2;

    ASSERT_TRUE(StepUntil(
        [&] {
          return AtSeat(pair, 0)->state == CustomerState::WAVING &&
                 AtSeat(pair, 1)->state == CustomerState::WAVING;
        },
        10));
    TapCat(*AtSeat(pair, 0));
    ASSERT_TRUE(StepUntil([] { return Events("order").size() == 2; }, 10)) << "the orders were never taken";
    ASSERT_EQ(rail.ticketQueue.Count(), places + 5);
    const engine::Ref<Ticket> last = rail.ticketQueue.At(places + 4)->Get();
    ASSERT_EQ(last->OrderID, 2);

    ASSERT_TRUE(StepUntil([] { return DishOnCounter(0) && DishOnCounter(2); }, 20))
        << "the dishes were never cooked";
    StepSeconds(1);  // both have landed on their slots
    TapAt(DishOnCounter(0)->transform->Position().XY());
    ASSERT_TRUE(StepUntil([] { return Events("pickup").size() == 1; }, 5));
    const double firstPickup = engine::Time::time;
    EXPECT_EQ(rail.ticketQueue.At(places + 3)->Get(), last.Get());
    StepSeconds(secondPickupAfter);
    TapAt(DishOnCounter(2)->transform->Position().XY());
    ASSERT_TRUE(StepUntil([] { return Events("pickup").size() == 2; }, 5));
    ASSERT_LT(engine::Time::time - firstPickup, TicketSpawner::kHideDelay) << "the hide was no longer due";
    ASSERT_TRUE(last && last->IsLeaving());

    EXPECT_TRUE(StepUntil([&] { return !last; }, 10)) << "the withdrawn ticket never reached the bin";
    StepSeconds(TicketSpawner::kHideDelay);  // past the hide that was due
    EXPECT_FALSE(last);
  }
}

// A tap on the table of a pair waving to order, with nothing in the waiter's hands, only walks
// the waiter there: the orders are taken by a tap on a cat.
TEST_F(ServiceFaultsTest, ATapOnATableOfWavingCatsWithEmptyHandsOnlyWalks) {
  const std::vector<Customer*> pair = SeatAPair();
  ASSERT_TRUE(StepUntil(
      [&] { return pair[0]->state == CustomerState::WAVING && pair[1]->state == CustomerState::WAVING; },
      10));
  TapTable(0);
  EXPECT_TRUE(Player::Instance->unit->followingPath);
  EXPECT_FALSE(TableAt(0).selected);
  ASSERT_TRUE(StepUntil([] { return !Player::Instance->unit->followingPath; }, 10));
  StepSeconds(0.5);
  EXPECT_FALSE(Happened("order"));
  EXPECT_EQ(pair[0]->state, CustomerState::WAVING);
  TapCat(*pair[0]);
  ASSERT_TRUE(StepUntil([] { return Events("order").size() == 2; }, 10));
}

// A café whose layout names no dishes does not open half a café: one line says why.
TEST_F(ServiceFaultsTest, ACafeWithoutAMenuDoesNotOpen) {
  std::string layout = engine::testing::ReadFile(engine::AssetDirectory() / "cafes/cafe1.csv");
  const size_t menu = layout.find("\nmenu,");
  ASSERT_NE(menu, std::string::npos);
  layout.erase(menu + 1, layout.find('\n', menu + 1) - menu);
  EditAsset("cafes/cafe1.csv", layout);
  OpenCafe(0, 2);
  StepSeconds(2);
  EXPECT_EQ(LevelManager::Instance.Get(), nullptr);
  EXPECT_EQ(world->FindObjectsOfType<Customer>(true).size(), 0u);
  EXPECT_EQ(Logged("cafes/cafe1.csv is refused"), 1);
}

}  // namespace
}  // namespace cafe::testing
