// Whole games played by the bot headless from a new game: every day is booked as the end screen
// says, the savings follow the days and the shop, each won day moves the café a row on and a lost
// one is retried, and no day leaves a customer behind in any registry; with practice the bot plays
// each day better than the one before.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/bot/HeadlessRun.h"
#include "game/bot/PersonModel.h"

namespace cafe::testing {
namespace {

struct WholeGameTest : ::testing::Test {
  void SetUp() override { engine::Log::SetEcho(false); }
  void TearDown() override { engine::Log::SetEcho(true); }
};

// What every run's days must show, whatever the bot did.
void ExpectBookedAsPlayed(const HeadlessRunResult& run) {
  int savings = 0;
  for (size_t i = 0; i < run.days.size(); ++i) {
    const DayRecord& d = run.days[i];
    SCOPED_TRACE("day " + std::to_string(i + 1));
    EXPECT_EQ(d.won, d.earned >= d.goal);
    EXPECT_EQ(d.booked, d.won ? d.earned - d.goal : 0);
    savings += d.booked;
    EXPECT_EQ(d.savings, savings) << "the savings after the day are those before plus its profit";
    savings -= d.Spent();
    EXPECT_EQ(d.leftCustomers, 0);
    EXPECT_EQ(d.leftRegistered, 0) << "the level manager still lists customers";
    EXPECT_EQ(d.leftSeated, 0) << "a table still lists customers";
    EXPECT_EQ(d.leftInLine, 0);
    EXPECT_GT(d.served, 0);
    EXPECT_GE(d.gone, d.served) << "everyone served walks out";
    if (i > 0) {
      const DayRecord& before = run.days[i - 1];
      EXPECT_EQ(d.level, before.level + (before.won ? 1 : 0)) << "a won day moves the café a row on";
      EXPECT_EQ(d.retry, !before.won) << "a lost day is retried, with the handicap";
      EXPECT_EQ(d.day, before.day + (before.won ? 1 : 0));
    }
  }
  EXPECT_EQ(run.savings, savings) << "the slot's savings are what the days booked less what the shop took";
}

TEST_F(WholeGameTest, FiveDaysFromANewGameWithTheShopBetween) {
  HeadlessRunSetup setup;
  setup.days = 5;
  setup.seed = 11;
  const HeadlessRunResult run = PlayHeadless(setup);
  ASSERT_EQ(run.error, "");
  ASSERT_EQ(run.days.size(), 5u);
  EXPECT_EQ(run.days[0].day, 1) << "a new game starts on day 1, the tutorial";
  EXPECT_EQ(run.days[0].cafe, 1);
  EXPECT_EQ(run.days[0].level, 1);
  EXPECT_TRUE(run.days[0].won) << "the first day of the first café is one a beginner wins";
  EXPECT_GT(run.days[0].served, 1) << "the tutorial's customer was served and the day went on with others";
  ExpectBookedAsPlayed(run);
  int bought = 0;
  for (const DayRecord& d : run.days) bought += static_cast<int>(d.bought.size());
  EXPECT_GT(bought, 0) << "five days' savings buy something in the shop";
}

TEST_F(WholeGameTest, AContinuedGameFitsOutItsOwnCafeBeforeBuyingTheNext) {
  // A saved game on its third day with savings that would buy café 2: the title's Continue leads
  // to the shop, where the bot first looks after the café it plays.
  HeadlessRunSetup setup;
  setup.days = 1;
  setup.settings = {{"DayNumber0", 3},
                    {"OverallScore0", 700},
                    {"CafeOneDifficulty0", 3},
                    {"CafeTwoDifficulty0", 1},
                    {"CafeThreeDifficulty0", 1}};
  const HeadlessRunResult run = PlayHeadless(setup);
  ASSERT_EQ(run.error, "");
  ASSERT_EQ(run.days.size(), 1u);
  EXPECT_EQ(run.days[0].cafe, 1);
  EXPECT_EQ(run.days[0].day, 3);
  EXPECT_FALSE(run.boughtFirst.empty()) << "700 buys the first café's furniture and skates";
  for (const Purchase& p : run.boughtFirst) EXPECT_TRUE(p.item.starts_with("café 1 ")) << p.item;
}

TEST_F(WholeGameTest, TheBotOpensTheNextCafeOnceItsOwnIsFittedOutAndItCanPay) {
  // Café 1 with savings that cover all its items and café 2: the first visit fits café 1 out, a
  // later one buys café 2, and the days after are played there.
  HeadlessRunSetup setup;
  setup.cafe = 1;
  setup.days = 4;
  setup.skill = 1;
  setup.settings = {{"OverallScore0", 450}};  // café 1 fitted out ($230) and café 2 ($200)
  const HeadlessRunResult run = PlayHeadless(setup);
  ASSERT_EQ(run.error, "");
  ASSERT_EQ(run.days.size(), 4u);
  bool cafeBought = false;
  for (const DayRecord& d : run.days) {
    if (cafeBought) {
      EXPECT_EQ(d.cafe, 2) << "the days after the purchase are played in café 2";
    }
    for (const Purchase& p : d.bought) cafeBought = cafeBought || p.item == "café 2";
  }
  EXPECT_TRUE(cafeBought) << "café 2 is bought once café 1 is fitted out";
  EXPECT_EQ(run.days.back().cafe, 2);
}

TEST_F(WholeGameTest, EachCafeIsPlayedFromASlotThatOwnsIt) {
  for (int cafe = 2; cafe <= 3; ++cafe) {
    SCOPED_TRACE("café " + std::to_string(cafe));
    HeadlessRunSetup setup;
    setup.cafe = cafe;
    setup.days = 2;
    setup.skill = 1;
    setup.buyCafes = false;
    const HeadlessRunResult run = PlayHeadless(setup);
    ASSERT_EQ(run.error, "");
    ASSERT_EQ(run.days.size(), 2u);
    EXPECT_EQ(run.days[0].cafe, cafe);
    EXPECT_EQ(run.days[0].day, 2);
    ExpectBookedAsPlayed(run);
  }
}

TEST_F(WholeGameTest, TheSameSeedPlaysTheSameDays) {
  HeadlessRunSetup setup;
  setup.cafe = 1;
  setup.days = 1;
  setup.seed = 3;
  const HeadlessRunResult first = PlayHeadless(setup);
  const HeadlessRunResult second = PlayHeadless(setup);
  setup.seed = 4;
  const HeadlessRunResult other = PlayHeadless(setup);
  ASSERT_EQ(first.days.size(), 1u);
  ASSERT_EQ(other.days.size(), 1u);
  EXPECT_EQ(first.days[0].ToJson(), second.days[0].ToJson());
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.taps, second.taps);
  EXPECT_NE(first.days[0].ToJson(), other.days[0].ToJson());
}

// With practice every café day started is one more day played, won, lost and retried alike, and
// the bot plays it at the skill the law of practice gives; without it the skill stays put.
TEST_F(WholeGameTest, WithPracticeTheBotPlaysEachDayAtTheSkillItsDaysHaveBrought) {
  struct Case {
    const char* what;
    int cafe, level, days;
    float skill;
    bool practice;
  };
  const Case cases[] = {
      {"a new game: the tutorial, then the shop between days", 0, 1, 3, 0, true},
      {"a row a first-timer loses, then its retry", 1, 13, 2, 0, true},
      {"no practice", 1, 1, 2, 0.2f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessRunSetup setup;
    setup.cafe = c.cafe;
    setup.level = c.level;
    setup.days = c.days;
    setup.skill = c.skill;
    setup.practice = c.practice;
    setup.seed = 2;
    const HeadlessRunResult run = PlayHeadless(setup);
    ASSERT_EQ(run.error, "");
    ASSERT_EQ(run.skills.size(), static_cast<size_t>(c.days));
    for (int n = 1; n <= c.days; ++n) {
      const float expected = c.practice ? PersonModel::PractisedSkill(c.skill, n) : c.skill;
      EXPECT_FLOAT_EQ(run.skills[static_cast<size_t>(n - 1)], expected) << "day " << n;
    }
    if (c.level > 1) {
      EXPECT_TRUE(run.days[1].retry) << "the second day is the first one's retry";
    }
    ExpectBookedAsPlayed(run);
  }
}

}  // namespace
}  // namespace cafe::testing
