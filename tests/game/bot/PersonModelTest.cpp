// The person behind the bot: reactions with the mean and the long tail people show (about a second
// for a first-timer, a quarter for an expert), taps between them at a finger's pace, landings
// spread around the aim (wider for a newcomer, sometimes beside it), the first-timer's slips and
// nothing of the kind for the expert; the same seed draws the same person; practice brings the
// skill up day by day after the power law of practice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/bot/PersonModel.h"

namespace cafe::testing {
namespace {

constexpr int kDraws = 20000;

TEST(PersonModel, ReactionsHaveThePeoplesMeanAndALongTail) {
  struct Case {
    float skill;
    double mean;
  };
  for (const Case c : {Case{0, 1.0}, Case{0.5f, 0.625}, Case{1, 0.25}}) {
    SCOPED_TRACE(c.skill);
    PersonModel person(c.skill, 7);
    EXPECT_NEAR(person.MeanReactionSeconds(), c.mean, 1e-6);
    std::vector<double> drawn;
    for (int i = 0; i < kDraws; ++i) drawn.push_back(person.ReactionSeconds());
    double sum = 0;
    for (double d : drawn) sum += d;
    EXPECT_NEAR(sum / kDraws, c.mean, 0.03 * c.mean);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_LT(drawn[kDraws / 2], sum / kDraws) << "the tail is long: the median lies below the mean";
    EXPECT_GE(drawn.front(), 0.12);
  }
}

TEST(PersonModel, TheNewcomerTapsSlowerWiderAndSlipsMore) {
  PersonModel newcomer(0, 3), expert(1, 3);
  double newGap = 0, expertGap = 0, newSpread = 0, expertSpread = 0;
  int newBeside = 0, expertBeside = 0, wrongDish = 0, overlooked = 0, expertSlips = 0;
  for (int i = 0; i < kDraws; ++i) {
    newGap += newcomer.TapGapSeconds();
    expertGap += expert.TapGapSeconds();
    const engine::Vector2 a = newcomer.Landing({640, 360}, 1280), b = expert.Landing({640, 360}, 1280);
    const float da = (a - engine::Vector2{640, 360}).Magnitude(), db = (b - engine::Vector2{640, 360}).Magnitude();
    newSpread += da * da;
    expertSpread += db * db;
    newBeside += da > 36 ? 1 : 0;  // outside a dish on the counter
    expertBeside += db > 36 ? 1 : 0;
    wrongDish += newcomer.PicksTheWrongDish() ? 1 : 0;
    overlooked += newcomer.OverlooksCoins() ? 1 : 0;
    expertSlips += (expert.PicksTheWrongDish() || expert.OverlooksCoins()) ? 1 : 0;
  }
  EXPECT_NEAR(newGap / kDraws, 0.71, 0.03);
  EXPECT_NEAR(expertGap / kDraws, 0.285, 0.02);
  EXPECT_GT(newSpread, 3 * expertSpread);
  EXPECT_GT(newBeside, 2 * expertBeside);
  EXPECT_NEAR(static_cast<double>(wrongDish) / kDraws, 0.08, 0.01);
  EXPECT_NEAR(static_cast<double>(overlooked) / kDraws, 0.10, 0.01);
  EXPECT_EQ(expertSlips, 0);
  EXPECT_TRUE(newcomer.FollowsTheArrow());
  EXPECT_FALSE(expert.FollowsTheArrow());
}

TEST(PersonModel, LandingsScaleWithTheScreen) {
  PersonModel a(0.3f, 5), b(0.3f, 5);
  for (int i = 0; i < 100; ++i) {
    const engine::Vector2 big = a.Landing({0, 0}, 1280), small = b.Landing({0, 0}, 640);
    EXPECT_NEAR(small.x, big.x / 2, 1e-3);
    EXPECT_NEAR(small.y, big.y / 2, 1e-3);
  }
}

TEST(PersonModel, PracticeBringsTheSkillUpAsAPowerOfTheDaysPlayed) {
  struct Case {
    float skill;
    int day;
    float practised;
  };
  // 16^-1/4 = 1/2: on day 16 half of what was left to learn is learnt; an expert stays one.
  const Case cases[] = {{0, 1, 0},       {0, 3, 0.2402f},   {0, 10, 0.4377f}, {0, 30, 0.5727f},
                        {0.5f, 1, 0.5f}, {0.5f, 16, 0.75f}, {1, 1, 1},        {1, 30, 1}};
  for (const Case c : cases) {
    EXPECT_NEAR(PersonModel::PractisedSkill(c.skill, c.day), c.practised, 1e-4)
        << "skill " << c.skill << " on day " << c.day;
  }
}

TEST(PersonModel, APractisedFirstTimerPlaysAsThePersonOfThatSkill) {
  PersonModel practised(0, 9);
  practised.Practise(16);
  practised.Practise(16);  // the skill comes from the days played, not from the day before's
  EXPECT_NEAR(practised.Skill(), 0.5, 1e-6);
  EXPECT_NEAR(practised.MeanReactionSeconds(), PersonModel(0.5f, 9).MeanReactionSeconds(), 1e-6);
  EXPECT_FALSE(practised.FollowsTheArrow()) << "by then it knows the tutorial";
  practised.Practise(1);
  EXPECT_EQ(practised.Skill(), 0);
}

}  // namespace
}  // namespace cafe::testing
