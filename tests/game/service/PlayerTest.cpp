// The waiter: its mover at the start of the day at the skates' speed, the hands (which dish each
// holds, what the customer and the bin are given), the skates (including a stored number out of
// range), walking refused while paused, and the animation parameters.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/service/Player.h"
#include "tests/game/service/ServiceFixture.h"

namespace cafe {
namespace {

struct PlayerTest : testing::ServiceFixture {
  engine::Animator& Rig(Player& waiter) {
    return *waiter.transform->GetChild(2)->gameObject->GetComponent<engine::Animator>();
  }
  // Puts a dish straight into a hand, as a pick-up does.
  FoodItem* Carry(Player& waiter, engine::Ref<engine::GameObject>& hand, int id) {
    FoodItem* dish = MakeDish(hand->transform.Position(), id);
    dish->transform->SetParent(&hand->transform, true);
    ++waiter.currentHold;
    return dish;
  }
};

TEST_F(PlayerTest, FirstFrameMakesTheMoverAtTheStartAtTheSkatesSpeed) {
  Player* waiter = MakeWaiter({10, 10, 0});
  waiter->SetSkate(4);  // the level manager's first frame comes before the waiter's
  Frames(1);
  ASSERT_TRUE(waiter->unit);
  EXPECT_EQ(waiter->unit->parent.Get(), waiter->gameObject);
  EXPECT_EQ(waiter->unit->movementSpeed, waiter->playerSpeeds[4]);
  EXPECT_EQ(waiter->animator.Get(), &Rig(*waiter));
  Frames(1);
  EXPECT_EQ(waiter->transform->Position(), Player::kStartPosition);

  // The mover goes with the waiter.
  engine::Ref<engine::GameObject> mover = waiter->unit->gameObject;
  world->Destroy(waiter->gameObject);
  Frames(1);
  EXPECT_FALSE(mover);
}

TEST_F(PlayerTest, HandsAnswerWhichDishEachHolds) {
  Player* waiter = MakeWaiter();
  Frames(1);
  EXPECT_EQ(waiter->GetHoldingOrderID(0), -1);
  EXPECT_EQ(waiter->ReturnItem(false), waiter->gameObject);  // empty hands give the waiter itself
  EXPECT_TRUE(waiter->ReturnItem().empty());

  FoodItem* first = Carry(*waiter, waiter->HoldDefault, 3);
  EXPECT_EQ(waiter->GetHoldingOrderID(0), 3);
  EXPECT_EQ(waiter->GetHoldingOrderID(1), -1);

  FoodItem* second = Carry(*waiter, waiter->HoldAlt, 5);
  EXPECT_EQ(waiter->GetHoldingOrderID(1), 5);
  EXPECT_EQ(waiter->GetHoldingOrderID(2), -1);
  EXPECT_EQ(waiter->GetHoldingOrderID(-1), -1);
  EXPECT_EQ(waiter->ReturnItem(false), first->gameObject);
  EXPECT_EQ(waiter->ReturnItem(true), second->gameObject);
  EXPECT_EQ(waiter->ReturnItem(), (std::vector<engine::GameObject*>{first->gameObject, second->gameObject}));

  // A customer takes the first hand's dish: the second stays where it is.
  first->transform->SetParent(nullptr, true);
  --waiter->currentHold;
  EXPECT_EQ(waiter->currentHold, 1);
  EXPECT_EQ(waiter->GetHoldingOrderID(0), -1);
  EXPECT_EQ(waiter->GetHoldingOrderID(1), -1);  // the second hand counts from two dishes on
  EXPECT_EQ(waiter->ReturnItem(), (std::vector<engine::GameObject*>{second->gameObject}));
  EXPECT_EQ(waiter->ReturnItem(false), second->gameObject);
}

TEST_F(PlayerTest, HoldingCountStopsAtTheLimitAndFollowsTheBinsMessage) {
  Player* waiter = MakeWaiter();
  Frames(1);
  EXPECT_TRUE(waiter->IncreaseHolding());
  EXPECT_TRUE(waiter->IncreaseHolding());
  EXPECT_FALSE(waiter->IncreaseHolding());
  EXPECT_EQ(waiter->currentHold, 2);
  waiter->gameObject->SendMessage("DecreaseHolding");
  EXPECT_EQ(waiter->currentHold, 1);
}

TEST_F(PlayerTest, SkatesDressBothFeetOrComeOff) {
  Player* waiter = MakeWaiter();
  auto sprite = [](engine::Ref<engine::GameObject>& skate) {
    return skate->GetComponent<engine::SpriteRenderer>()->sprite->name;
  };
  waiter->SetSkate(4);
  EXPECT_EQ(waiter->skate, 4);
  EXPECT_EQ(sprite(waiter->Skate_R), "right skate 4");  // entry 3 of each list
  EXPECT_EQ(sprite(waiter->Skate_L), "left skate 4");
  EXPECT_TRUE(waiter->Skate_R->ActiveSelf());
  waiter->SetSkate(8);
  EXPECT_EQ(sprite(waiter->Skate_R), "right skate 8");

  waiter->SetSkate(0);
  EXPECT_FALSE(waiter->Skate_R->ActiveSelf());
  EXPECT_FALSE(waiter->Skate_L->ActiveSelf());
  waiter->SetSkate(2);  // putting skates on again leaves them hidden, as the objects were
  EXPECT_FALSE(waiter->Skate_R->ActiveSelf());
  EXPECT_EQ(sprite(waiter->Skate_L), "left skate 2");
}

TEST_F(PlayerTest, ASkateNumberOutsideTheSpeedTableReadsAsNoSkates) {
  // A hand-edited settings file can give any equipped skates; the waiter must still walk.
  for (int stored : {9, 12, -1}) {
    SCOPED_TRACE(stored);
    engine::Log::Clear();
    Player* waiter = MakeWaiter();
    waiter->SetSkate(stored);
    EXPECT_EQ(waiter->skate, 0);
    EXPECT_FALSE(waiter->Skate_R->ActiveSelf());
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
    Frames(1);
    EXPECT_EQ(waiter->unit->movementSpeed, waiter->playerSpeeds[0]);
    world->Destroy(waiter->gameObject);
    Frames(1);
  }
}

TEST_F(PlayerTest, WalksWhereSentButNotWhilePaused) {
  Player* waiter = MakeWaiter();
  engine::GameObject* target = world->CreateGameObject("Table");
  target->transform.SetPosition({45, 65, 0});  // a cell's centre, where a walk ends
  Frames(2);

  PauseBehavior::isPaused = true;
  waiter->Move(target->transform.Position());
  waiter->Move();
  EXPECT_FALSE(waiter->unit->followingPath);
  Frames(30);
  EXPECT_EQ(waiter->transform->Position(), Player::kStartPosition);

  PauseBehavior::isPaused = false;
  waiter->Move(target->transform.Position());
  EXPECT_TRUE(waiter->unit->followingPath);
  Seconds(4);
  EXPECT_FALSE(waiter->unit->followingPath);
  EXPECT_LT((waiter->transform->Position() - target->transform.Position()).Magnitude(), 2.f);
}

TEST_F(PlayerTest, AnimationFollowsTheHandsAndTheWalk) {
  Player* waiter = MakeWaiter();
  engine::GameObject* target = world->CreateGameObject("Far");
  target->transform.SetPosition({20, 80, 0});
  waiter->dust = world->CreateGameObject("Dust", &waiter->gameObject->transform)
                     ->AddComponent<engine::ParticleEmitter>();
  Frames(2);
  engine::Animator& rig = Rig(*waiter);
  EXPECT_EQ(rig.GetFloat("Speed"), 0.f);
  EXPECT_FALSE(rig.GetBool("HoldDefault"));
  EXPECT_FALSE(waiter->dust->emitting);

  waiter->Move(target->transform.Position());
  Carry(*waiter, waiter->HoldAlt, 1);
  std::vector<float> speeds;
  bool sawDust = false;
  for (int frame = 0; frame < 600 && waiter->unit->followingPath; ++frame) {
    Frames(1);
    speeds.push_back(rig.GetFloat("Speed"));
    sawDust = sawDust || waiter->dust->emitting;
  }
  Frames(1);
  speeds.push_back(rig.GetFloat("Speed"));
  for (float speed : speeds) EXPECT_TRUE(speed == 0.f || speed == 1.f) << speed;
  EXPECT_EQ(speeds.front(), 1.f);
  EXPECT_EQ(speeds.back(), 0.f);
  EXPECT_TRUE(sawDust);
  EXPECT_FALSE(waiter->dust->emitting);
  EXPECT_FALSE(rig.GetBool("HoldDefault"));
  EXPECT_TRUE(rig.GetBool("HoldAlt"));
}

}  // namespace
}  // namespace cafe
