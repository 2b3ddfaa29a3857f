// The ticket rail: tickets flying up from the bubble onto their places, the oldest ticket of a
// dish id going to the bin and the rest moving up, the tickets waiting beyond the rail (three
// shown, the rest hidden after two seconds), the bin as it stood when a ticket was raised, and the
// late hide of a ticket that has meanwhile been withdrawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/service/Ticket.h"
#include "game/service/TicketSpawner.h"
#include "tests/game/service/ServiceFixture.h"

namespace cafe {
namespace {

struct TicketTest : testing::ServiceFixture {
  TicketSpawner* rail = nullptr;
  engine::GameObject* bin = nullptr;

  // Three places on the rail, the waiting place beyond them and the bin.
  void SetUp() override {
    ServiceFixture::SetUp();
    engine::World::BuildScope scope(*world);
    rail = world->CreateGameObject("Rail")->AddComponent<TicketSpawner>();
    for (int place = 0; place < 3; ++place) {
      engine::GameObject* object = world->CreateGameObject("Place " + std::to_string(place));
      object->transform.SetPosition({20.f + 10 * place, 100, 0});
      rail->ticketPositionsList.emplace_back(object);
    }
    rail->DefaultPosition = world->CreateGameObject("Waiting");
    rail->DefaultPosition->transform.SetPosition({60, 100, 0});
    bin = world->CreateGameObject("Bin");
    bin->transform.SetPosition({150, 90, 0});
    rail->trashCan = bin;
    for (int dish = 0; dish < 4; ++dish)
      rail->foodItemsList.push_back(testing::TestSprite("dish " + std::to_string(dish)));
    rail->ticketTemplate = {"Ticket", [] {
                              engine::GameObject* ticket = engine::CreateGameObject("Ticket");
                              ticket->AddComponent<engine::SpriteRenderer>();
                              ticket->AddComponent<Ticket>();
                              return ticket;
                            }};
  }
  std::vector<Ticket*> OnRail() const {
    std::vector<Ticket*> tickets;
    for (const auto& ticket : rail->ticketQueue.ToList()) tickets.push_back(ticket.Get());
    return tickets;
  }
  std::vector<int> Orders() const {
    std::vector<int> ids;
    for (Ticket* ticket : OnRail()) ids.push_back(ticket->OrderID);
    return ids;
  }
  void Raise(const std::vector<int>& ids) {
    for (int id : ids) rail->EnqueueTicket(id, {40, 40, 0});
  }
  static engine::Vector3 Place(int n) { return {20.f + 10 * n, 100, 0}; }
};

TEST_F(TicketTest, ATicketRisesFromTheBubbleOntoTheNextPlace) {
  Raise({2});
  Ticket* ticket = OnRail().front();
  EXPECT_EQ(ticket->OrderID, 2);
  EXPECT_EQ(ticket->CustomerPosition, engine::Vector3(40, 40, 0));
  EXPECT_EQ(ticket->TrashCanPosition, bin->transform.Position());
  EXPECT_EQ(ticket->GetComponent<engine::SpriteRenderer>()->sprite->name, "dish 2");
  Frames(1);
  ASSERT_TRUE(ticket->unit);
  EXPECT_EQ(ticket->TicketPosition, Place(0));
  EXPECT_EQ(ticket->unit->turnDst, Ticket::kTurnDistance);
  // It climbs straight up from the bubble first, speeding up.
  Frames(10);
  EXPECT_NEAR(ticket->transform->Position().x, 40, 0.5f);
  EXPECT_GT(ticket->transform->Position().y, 41);
  EXPECT_GT(ticket->unit->movementSpeed, Ticket::kRailSpeed);
  Seconds(3);
  EXPECT_FALSE(ticket->unit->followingPath);
  EXPECT_LT((ticket->transform->Position() - Place(0)).Magnitude(), 3.f);  // stops on the finish line

  Raise({1});
  Frames(1);
  EXPECT_EQ(OnRail()[1]->TicketPosition, Place(1));
}

TEST_F(TicketTest, PickingUpADishWithdrawsTheOldestTicketOfItsIdAndTheRestMoveUp) {
  Raise({1, 3, 1, 1});
  Seconds(3);
  engine::Ref<Ticket> oldest = OnRail()[0];
  engine::Ref<engine::GameObject> mover = oldest->unitObject;
  rail->RemoveTicket(1);
  EXPECT_EQ(Orders(), (std::vector<int>{3, 1, 1}));
  EXPECT_EQ(OnRail()[0]->TicketPosition, Place(0));
  EXPECT_EQ(OnRail()[2]->TicketPosition, Place(2));
  EXPECT_EQ(OnRail()[2]->unit->movementSpeed, Ticket::kRailSpeed);
  EXPECT_TRUE(OnRail()[2]->unit->followingPath);  // sent up a place
  EXPECT_TRUE(oldest->IsLeaving());

  // The withdrawn one flies into the bin and goes, with its mover.
  Seconds(4);
  EXPECT_FALSE(oldest);
  EXPECT_FALSE(mover);
  EXPECT_LT((OnRail()[2]->transform->Position() - Place(2)).Magnitude(), 3.f);

  // A dish with no ticket withdraws nothing.
  rail->RemoveTicket(0);
  EXPECT_EQ(Orders(), (std::vector<int>{3, 1, 1}));
}

TEST_F(TicketTest, TicketsBeyondTheRailWaitAndOnlyTheFirstThreeStayShown) {
  Raise({0, 0, 0, 1, 1, 1, 2, 3});  // places 0-2, then five waiting
  Frames(1);
  std::vector<Ticket*> tickets = OnRail();
  EXPECT_EQ(tickets[3]->TicketPosition, engine::Vector3(60, 100, 0));
  EXPECT_EQ(tickets[7]->TicketPosition, engine::Vector3(60, 100, 0));
  Seconds(1.9);
  EXPECT_TRUE(tickets[6]->gameObject->ActiveSelf());
  Seconds(0.2);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(tickets[i]->gameObject->ActiveSelf()) << i;
  EXPECT_FALSE(tickets[6]->gameObject->ActiveSelf());
  EXPECT_FALSE(tickets[7]->gameObject->ActiveSelf());

  // One leaves: the ticket now at index 5 shows again at once.
  rail->RemoveTicket(0);
  EXPECT_TRUE(tickets[6]->gameObject->ActiveSelf());
  EXPECT_FALSE(tickets[7]->gameObject->ActiveSelf());
}

TEST_F(TicketTest, AHidePendingWhenTheTicketIsShownAgainStillHidesIt) {
  Raise({0, 0, 0, 1, 1, 1, 2});
  Frames(1);  // ticket 6 waits at index 6: its hide is due in two seconds
  Ticket* sixth = OnRail()[6];
  Seconds(1);
  rail->RemoveTicket(0);  // now index 5: shown, but the earlier hide still runs out
  EXPECT_TRUE(sixth->gameObject->ActiveSelf());
  Seconds(1.1);
  EXPECT_FALSE(sixth->gameObject->ActiveSelf());
  rail->UpdateTicketPositions(false);
  EXPECT_TRUE(sixth->gameObject->ActiveSelf());
}

TEST_F(TicketTest, TheBinIsWhereItStoodWhenTheTicketWasRaised) {
  Raise({2});
  Seconds(3);
  engine::Ref<Ticket> ticket = OnRail().front();
  bin->transform.SetPosition({0, 0, 0});
  rail->RemoveTicket(2);
  Ticket* flying = ticket.Get();
  engine::Vector3 last = flying->transform->Position();
  while (ticket) {
    last = ticket->transform->Position();
    Frames(1);
  }
  EXPECT_LT((last - engine::Vector3(150, 90, 0)).Magnitude(), 5.f);
}

TEST_F(TicketTest, ATicketRaisedWhileTheRailIsFullHeadsForTheWaitingPlace) {
  Raise({0, 1, 2, 3});
  Seconds(4);
  Ticket* last = OnRail().back();
  EXPECT_EQ(last->TicketPosition, engine::Vector3(60, 100, 0));
  EXPECT_FALSE(last->unit->followingPath);
  EXPECT_LT((last->transform->Position() - engine::Vector3(60, 100, 0)).Magnitude(), 3.f);
}

TEST_F(TicketTest, ATicketWithdrawnBeforeItsFirstFrameGoesStraightToTheBin) {
  Raise({1});
  engine::Ref<Ticket> ticket = OnRail().front();
  rail->RemoveTicket(1);  // the same frame: a dish of that id picked up at once
  ASSERT_TRUE(ticket);
  EXPECT_TRUE(ticket->unit);
  Seconds(4);
  EXPECT_FALSE(ticket);
  EXPECT_TRUE(rail->ticketQueue.ToList().empty());
}

TEST_F(TicketTest, ALateHideSkipsATicketThatReachedTheBin) {
  bin->transform.SetPosition({70, 100, 0});  // close by: the flight ends well within two seconds
  Raise({0, 0, 0, 1, 1, 1, 2});
  Frames(1);  // the ticket of dish 2 waits at index 6 and its hide is due
  engine::Ref<Ticket> seventh = OnRail()[6];
  Frames(30);
  rail->RemoveTicket(2);
  Seconds(1.5);
  EXPECT_FALSE(seventh);  // gone at the bin before the hide is due
  engine::Log::Clear();
  Seconds(1);
  EXPECT_TRUE(engine::Log::Lines().empty());
  EXPECT_EQ(Orders(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
}

TEST_F(TicketTest, ALateHideSkipsATicketStillFlyingToTheBin) {
  // A far bin: the flight outlasts the pending hide, which would otherwise stop it mid-air for good.
  rail->trashCan->transform.SetPosition({460, 100, 0});
  Raise({0, 0, 0, 1, 1, 1, 2});
  Frames(1);
  engine::Ref<Ticket> seventh = OnRail()[6];
  Frames(30);
  rail->RemoveTicket(2);
  Seconds(2);
  ASSERT_TRUE(seventh);
  EXPECT_TRUE(seventh->gameObject->ActiveSelf());
  Seconds(6);
  EXPECT_FALSE(seventh);
}

TEST_F(TicketTest, AWithdrawnHiddenTicketReappearsAndReachesTheBin) {
  Raise({0, 0, 0, 1, 1, 1, 2});
  Seconds(2.5);
  engine::Ref<Ticket> seventh = OnRail()[6];
  ASSERT_FALSE(seventh->gameObject->ActiveSelf());
  engine::Ref<engine::GameObject> mover = seventh->unitObject;
  rail->RemoveTicket(2);
  EXPECT_TRUE(seventh->gameObject->ActiveSelf());
  Seconds(4);
  EXPECT_FALSE(seventh);
  EXPECT_FALSE(mover);
}

}  // namespace
}  // namespace cafe
