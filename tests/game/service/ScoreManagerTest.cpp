// The score keeper: the goal shown once on its first frame and the score every frame, money
// credited only when its flying coin arrives (two flights side by side rise twice), the goal
// announced once (reached exactly, or by nothing at a goal of 0), and a real coin flying to the
// money counter before it counts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/UiImage.h"
#include "game/art/Art.h"
#include "game/presentation/LerpScale.h"
#include "game/presentation/MoneyGlitter.h"
#include "tests/game/day/DayFixture.h"

namespace cafe {
namespace {

struct ScoreManagerTest : testing::DayFixture {
  ScoreManager* keeper = nullptr;
  engine::GameObject* alert = nullptr;
  engine::UiImage* counter = nullptr;
  LerpScale* counterPulse = nullptr;
  std::vector<engine::Ref<engine::GameObject>> coins;  // every coin made, in order

  void SetUp() override {
    DayFixture::SetUp();
    keeper = MakeScoreManager();
    alert = world->CreateGameObject("GoalAlert");
    alert->SetActive(false);
    keeper->goalReachedAlert = alert;
    counter = world->CreateGameObject("MoneyCounter")->AddComponent<engine::UiImage>();
    counter->sprite = Art::Get("ui/money-counter");
    counterPulse = counter->gameObject->AddComponent<LerpScale>();
    keeper->moneyUI = counter->gameObject;
    keeper->goalReachedBank = Art::Get("ui/money-counter/goal");
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(4800, 0.1f);
    keeper->goalSFX = clip;
    keeper->moneyGlitterObject = {"Coin", [this] {
                                    engine::GameObject* coin = engine::CreateGameObject("Coin");
                                    coins.emplace_back(coin);
                                    return coin;
                                  }};
  }
  void Land(size_t coin) {
    world->Destroy(coins.at(coin).Get());
    driver->Step();  // removed at the end of this frame
    driver->Step();  // the flight sees it gone and credits
  }
  std::vector<int> TracedScores() const {
    std::vector<int> values;
    for (const auto& line : GameTrace::Captured()) {
      if (line["event"] == "score") values.push_back(line["value"].get<int>());
    }
    return values;
  }
};

TEST_F(ScoreManagerTest, GoalIsShownOnceAndTheScoreEveryFrame) {
  keeper->expenses = 50;
  driver->Step();
  EXPECT_EQ(keeper->expenseText->text, "50");
  EXPECT_EQ(keeper->scoreText->text, "0");
  keeper->expenses = 70;
  keeper->score = 31;
  driver->Step();
  EXPECT_EQ(keeper->expenseText->text, "50");  // as it stood on the first frame
  EXPECT_EQ(keeper->scoreText->text, "31");
}

TEST_F(ScoreManagerTest, MoneyCountsOnlyWhenItsCoinArrives) {
  keeper->expenses = 100;
  driver->Step();
  keeper->AddToScore(12, {40, 30, 0});
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]->transform.Position(), engine::Vector3(40, 30, 0));
  driver->Step(30);
  EXPECT_EQ(keeper->score, 0);
  EXPECT_EQ(keeper->MoneyInFlight(), 1);
  Land(0);
  EXPECT_EQ(keeper->score, 12);
  EXPECT_EQ(keeper->MoneyInFlight(), 0);
  EXPECT_EQ(counterPulse->lerpState, LerpStateScale::GROW);
  ASSERT_EQ(Traced("score"), 1);
  EXPECT_EQ(GameTrace::Captured().back()["amount"], 12);
  EXPECT_EQ(GameTrace::Captured().back()["value"], 12);
}

TEST_F(ScoreManagerTest, TwoPickupsInOneFrameFlySideBySideAndRiseTwice) {
  keeper->expenses = 100;
  driver->Step();
  keeper->AddToScore(5, {40, 30, 0});
  keeper->AddToScore(7, {60, 30, 0});
  EXPECT_EQ(keeper->MoneyInFlight(), 2);
  Land(1);
  EXPECT_EQ(keeper->score, 7);
  Land(0);
  EXPECT_EQ(keeper->score, 12);
  EXPECT_EQ(TracedScores(), (std::vector<int>{7, 12}));
}

TEST_F(ScoreManagerTest, GoalReachedExactlyIsAnnouncedOnce) {
  keeper->expenses = 20;
  driver->Step();
  keeper->AddToScoreHelper(8);
  EXPECT_FALSE(keeper->goalReached);
  EXPECT_FALSE(alert->ActiveSelf());
  EXPECT_EQ(counter->sprite, Art::Get("ui/money-counter"));
  const int voices = mixer.ActiveVoices();
  keeper->AddToScoreHelper(12);
  EXPECT_TRUE(keeper->goalReached);
  EXPECT_TRUE(alert->ActiveSelf());
  EXPECT_EQ(counter->sprite, Art::Get("ui/money-counter/goal"));
  mixer.Advance(64);
  EXPECT_EQ(mixer.ActiveVoices(), voices + 1);  // the goal sound

  // Later money only grows the counter.
  alert->SetActive(false);
  counterPulse->lerpState = LerpStateScale::NONE;
  keeper->AddToScoreHelper(5);
  EXPECT_FALSE(alert->ActiveSelf());
  EXPECT_EQ(counterPulse->lerpState, LerpStateScale::GROW);
  EXPECT_EQ(keeper->score, 25);
}

TEST_F(ScoreManagerTest, GoalOfZeroIsReachedByTheFirstMoneyEvenNothing) {
  keeper->expenses = 0;
  driver->Step();
  keeper->AddToScoreHelper(0);
  EXPECT_TRUE(keeper->goalReached);
  EXPECT_TRUE(alert->ActiveSelf());
}

TEST_F(ScoreManagerTest, RealCoinFliesToTheCounterBeforeItCounts) {
  // The money counter: child 1 of child 1 of "Canvas".
  engine::GameObject* canvas = world->CreateGameObject("Canvas");
  world->CreateGameObject("Clock", &canvas->transform);
  engine::GameObject* panel = world->CreateGameObject("Money panel", &canvas->transform);
  world->CreateGameObject("Label", &panel->transform);
  world->CreateGameObject("Counter", &panel->transform)->transform.SetPosition({160, 95, 0});
  keeper->moneyGlitterObject = {"Glitter", [] {
                                  engine::GameObject* coin = engine::CreateGameObject("Glitter");
                                  coin->AddComponent<MoneyGlitter>();
                                  return coin;
                                }};
  keeper->expenses = 100;
  driver->Step();
  keeper->AddToScore(9, {40, 30, 0});
  int frames = 0;
  while (keeper->score == 0 && frames < 300) {
    driver->Step();
    ++frames;
  }
  EXPECT_EQ(keeper->score, 9);
  EXPECT_GT(frames, 20);  // it flew first
  EXPECT_EQ(world->Find("Glitter"), nullptr);
}

}  // namespace
}  // namespace cafe
