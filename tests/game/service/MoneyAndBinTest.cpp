// Money pickups and the bin: the look and sound chosen by the rating, collecting (the floating
// amount, the score rising only when the flying coin lands, a pickup paying once), and the bin's
// reach, which dish it throws away, and a selection cleared before the waiter arrives.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/render/TextLabel.h"
#include "game/service/ScoreManager.h"
#include "game/service/Money.h"
#include "game/service/Table.h"
#include "game/service/TrashCan.h"
#include "tests/game/service/ServiceFixture.h"

namespace cafe {
namespace {

// Plays money pickups and the bin frame by frame in a headless world. MakeMoney stamps a pile from
// MoneyTemplate and gives it its amount, rating and table at once, so a test can read its look
// before any frame runs. Collected money reaches the score through MakeScoreKeeper's coin, which
// stays in the world until LandCoins destroys it and further frames let the keeper notice. The bin
// tests parent dishes to the waiter's hold points and set currentHold by hand, since both have to
// agree for a dish to be thrown away.
struct MoneyAndBinTest : testing::ServiceFixture {
  engine::SpriteRef high = testing::TestSprite("high"), med = testing::TestSprite("med"),
                    low = testing::TestSprite("low");

  // The maker captures the fixture and reads its three sprites when a pile is instantiated, so the
  // template must not outlive the fixture.
  engine::Template MoneyTemplate() {
    return {"Money", [this] {
              engine::GameObject* pile = engine::CreateGameObject("Money");
              pile->tag = "Money";
              pile->AddComponent<engine::SpriteRenderer>();
              pile->AddComponent<LerpScale>();
              auto* money = pile->AddComponent<Money>();
              money->highTip = high;
              money->medTip = med;
              money->lowTip = low;
              money->collectEffectDelay = 0.5f;
              money->collectEffect = {
                  "Amount", [] {
                    engine::GameObject* effect = engine::CreateGameObject("Amount");
                    engine::CreateGameObject("Label", &effect->transform)->AddComponent<engine::TextLabel>();
                    return effect;
                  }};
              return pile;
            }};
  }
  Money* MakeMoney(engine::Vector3 at, int amount, int rating, Table* table = nullptr) {
    Money* money = engine::Instantiate(MoneyTemplate(), at)->GetComponent<Money>();
    money->SetAmount(amount, rating, table);
    return money;
  }
  // The score keeper with a coin that stays in flight until the test lands it.
  ScoreManager* MakeScoreKeeper() {
    engine::World::BuildScope scope(*world);
    auto* score = world->CreateGameObject("ScoreManager")->AddComponent<ScoreManager>();
    // The goal sits well above the 12 paid here. A goal of 0 would be reached by the first money
    // and bring the goal announcement into the test.
    score->expenses = 100;
    score->moneyGlitterObject = {"Coin", [] { return engine::CreateGameObject("Coin"); }};
    return score;
  }
  // The loop ends only because Find stops returning a coin once Destroy has been called on it.
  // Nothing is credited here: the caller still has to step frames.
  void LandCoins() {
    while (engine::GameObject* coin = world->Find("Coin")) world->Destroy(coin);
  }
  TrashCan* MakeBin(engine::Vector3 at) {
    engine::World::BuildScope scope(*world);
    engine::GameObject* bin = world->CreateGameObject("Bin");
    bin->transform.SetPosition(at);
    bin->AddComponent<LerpScale>();
    return bin->AddComponent<TrashCan>();
  }
};

TEST_F(MoneyAndBinTest, RatingChoosesTheLookAndTheSound) {
  struct Case {
    int rating;
    const char* look;
    const char* sound;
  };
  // The cases stand on both sides of each boundary: 7 is the lowest rating tried that still looks
  // high and 6 falls to med, then 4 is still med and 3 falls to low.
  for (const Case& c :
       {Case{9, "high", "Money High"}, Case{7, "high", "Money High"}, Case{6, "med", "Money Med"},
        Case{4, "med", "Money Med"}, Case{3, "low", "Money Low"}, Case{0, "low", "Money Low"}}) {
    SCOPED_TRACE(c.rating);
    Money* money = MakeMoney({50, 50, 0}, 5, c.rating);
    EXPECT_EQ(money->spriteRenderer->sprite->name, c.look);
    EXPECT_EQ(money->moneySFX, c.sound);
    EXPECT_EQ(money->amount, 5);
  }
}

TEST_F(MoneyAndBinTest, CollectingShowsTheAmountAndCountsItWhenTheCoinLands) {
  ScoreManager* score = MakeScoreKeeper();
  // Held as a Ref because collecting destroys the pile; the Ref then tests false, where a plain
  // pointer would dangle.
  engine::Ref<Money> money = MakeMoney({50, 40, 0}, 12, 8);
  Frames(1);

  money->Collect();
  money->Collect();  // a second collection in the same frame pays nothing more
  engine::GameObject* amount = world->Find("Amount");
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->transform.Position(), engine::Vector3(50, 40, 0));
  EXPECT_EQ(amount->GetComponentInChildren<engine::TextLabel>()->text, "$12");
  EXPECT_TRUE(SoundPlaying("Money High"));
  Frames(1);
  EXPECT_FALSE(money);
  EXPECT_EQ(score->score, 0);  // still flying

  Frames(20);
  EXPECT_EQ(score->score, 0);
  LandCoins();
  // One frame removes the destroyed coin, and the next lets the flight see it gone and credit the
  // 12.
  Frames(2);
  EXPECT_EQ(score->score, 12);

  // The floating amount goes after its delay.
  Seconds(0.5);
  // 23 frames, about 0.38 s, had passed since the collection, so with this half second some 0.88 s
  // have gone by against a delay of 0.5 s.
  EXPECT_EQ(world->Find("Amount"), nullptr);
}

// No frame is stepped here: SelectTable has to mark the table within the call itself.
TEST_F(MoneyAndBinTest, TappingMoneySelectsItsTable) {
  engine::World::BuildScope scope(*world);
  Table* table = world->CreateGameObject("Table")->AddComponent<Table>();
  Money* money = MakeMoney({0, 0, 0}, 1, 1, table);
  Money* loose = MakeMoney({0, 0, 0}, 1, 1);
  loose->SelectTable();  // no table: nothing to select, nothing breaks
  EXPECT_FALSE(table->selected);
  money->SelectTable();
  EXPECT_TRUE(table->selected);
}

TEST_F(MoneyAndBinTest, BinDiscardsOnlyStrictlyWithinTenUnits) {
  Player* waiter = MakeWaiter({50, 50, 0});
  TrashCan* bin = MakeBin({50, 50, 0});
  FoodItem* dish = MakeDish({50, 50, 0});
  Frames(2);  // the waiter's mover now stands at the start of the day
  dish->transform->SetParent(&waiter->HoldDefault->transform, true);
  // Parenting the dish directly bypasses the pick-up that would have counted it.
  waiter->currentHold = 1;
  engine::Ref<engine::GameObject> dishObject = dish->gameObject;

  // Distances are measured from here and not from the {50, 50, 0} the waiter was built at. The
  // first offset is exactly 10 units, which is already out of reach.
  const engine::Vector3 start = Player::kStartPosition;
  bin->transform->SetPosition(start + engine::Vector3{10, 0, 0});
  bin->Select();
  Frames(3);
  EXPECT_TRUE(dishObject);
  EXPECT_TRUE(bin->selected);  // it keeps waiting for the waiter

  bin->transform->SetPosition(start + engine::Vector3{6, 0, 7.9f});  // 9.99 units, the depth counts
  // Select is not called again: the selection kept from the earlier frames is enough once the bin
  // is in reach.
  Frames(1);
  EXPECT_FALSE(bin->selected);
  EXPECT_FALSE(dishObject);
  EXPECT_EQ(waiter->currentHold, 0);
  EXPECT_TRUE(SoundPlaying("Trash"));
  // Stops the test before back() is called on an empty list, which would be undefined behaviour.
  ASSERT_FALSE(GameTrace::Captured().empty());
  EXPECT_EQ(GameTrace::Captured().back()["event"], "trash");
  EXPECT_EQ(GameTrace::Captured().back()["dish"], 0);
}

// The bin stands on the waiter's start position, so each Select counts as an arrival without a
// walk. Two dishes therefore need two selections, and the count goes 2, 1, 0.
TEST_F(MoneyAndBinTest, OneArrivalThrowsAwayTheFirstHandsDish) {
  Player* waiter = MakeWaiter();
  TrashCan* bin = MakeBin(Player::kStartPosition);
  Frames(2);
  engine::Ref<FoodItem> first = MakeDish({0, 0, 0}, 1);
  engine::Ref<FoodItem> second = MakeDish({0, 0, 0}, 2);
  first->transform->SetParent(&waiter->HoldDefault->transform, true);
  second->transform->SetParent(&waiter->HoldAlt->transform, true);
  waiter->currentHold = 2;

  bin->Select();
  Frames(2);
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(waiter->currentHold, 1);
  // With the first hand empty, ReturnItem(false) falls back to the second hand, which is how the
  // next selection finds this dish.
  EXPECT_EQ(waiter->ReturnItem(false), second->gameObject);
  bin->Select();
  Frames(2);
  EXPECT_FALSE(second);
  EXPECT_EQ(waiter->currentHold, 0);

  // Empty hands: the arrival only clears the selection.
  bin->Select();
  Frames(1);
  EXPECT_FALSE(bin->selected);
  EXPECT_TRUE(waiter->gameObject);
  EXPECT_EQ(waiter->currentHold, 0);
}

TEST_F(MoneyAndBinTest, BinNeverThrowsAwayTheWaiterWhenTheCountIsOutOfStep) {
  Player* waiter = MakeWaiter();
  TrashCan* bin = MakeBin(Player::kStartPosition);
  Frames(2);
  // ReturnItem(false) gives back the waiter's own object when both hands are empty, so a bin that
  // trusted the count alone would destroy the waiter.
  waiter->currentHold = 1;  // counted, but nothing in either hand
  bin->Select();
  Frames(2);
  EXPECT_TRUE(Player::Instance);
  EXPECT_EQ(waiter->currentHold, 1);
  EXPECT_FALSE(bin->selected);
}

TEST_F(MoneyAndBinTest, ADeselectedBinDiscardsNothingOnArrival) {
  Player* waiter = MakeWaiter();
  TrashCan* bin = MakeBin({20, 20, 0});
  Frames(2);
  engine::Ref<FoodItem> dish = MakeDish({0, 0, 0});
  dish->transform->SetParent(&waiter->HoldDefault->transform, true);
  waiter->currentHold = 1;
  bin->Select();
  bin->FeedbackAnim();
  EXPECT_EQ(bin->lerping->lerpState, LerpStateScale::GROW);
  EXPECT_TRUE(SoundPlaying("ButtonClick"));
  bin->Deselect();  // a tap elsewhere on the way
  // Moving the bin onto the waiter stands in for the walk. The dish is held and in reach, so only
  // the cleared selection keeps it from being thrown away.
  bin->transform->SetPosition(Player::kStartPosition);
  Frames(2);
  EXPECT_TRUE(dish);
  EXPECT_EQ(waiter->currentHold, 1);
}

}  // namespace
}  // namespace cafe
