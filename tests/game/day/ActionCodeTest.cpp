// The action codes: each float code stands for its own code and no other, also when it comes out
// of arithmetic a hair off its quarter; a float that is no code is no action.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/day/ActionCode.h"

namespace cafe {
namespace {

TEST(ActionCodeTest, EachCodeIsItsOwnAndHigherCodesWin) {
  struct Case {
    float value;
    ActionCode code;
  };
  const std::vector<Case> cases{
      {0, ActionCode::NO_ACTION}, {1, ActionCode::TRASH},   {2, ActionCode::WALK},
      {2.25f, ActionCode::SERVE_TABLE}, {2.5f, ActionCode::MONEY}, {2.75f, ActionCode::FOOD},
      {3, ActionCode::SEAT},      {4, ActionCode::CUSTOMER},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].value);
    EXPECT_EQ(CodeOf(cases[i].value), cases[i].code);
    EXPECT_EQ(CodeValue(cases[i].code), cases[i].value);
    if (i > 0) {
      EXPECT_LT(cases[i - 1].code, cases[i].code);
    }
  }
}

TEST(ActionCodeTest, ACodeFromArithmeticIsStillThatCode) {
  // 2.25, 2.5 and 2.75 reached by sums of tenths are not exactly those floats.
  const float serve = 2 + 0.1f + 0.1f + 0.05f;
  float money = 0;
  for (int tenth = 0; tenth < 25; ++tenth) money += 0.1f;
  const float food = 0.25f * 11.0000005f;
  ASSERT_NE(serve, 2.25f);
  ASSERT_NE(money, 2.5f);
  ASSERT_NE(food, 2.75f);
  EXPECT_EQ(CodeOf(serve), ActionCode::SERVE_TABLE);
  EXPECT_EQ(CodeOf(money), ActionCode::MONEY);
  EXPECT_EQ(CodeOf(food), ActionCode::FOOD);
  EXPECT_EQ(CodeOf(std::nextafter(3.f, 4.f)), ActionCode::SEAT);
}

TEST(ActionCodeTest, AFloatThatIsNoCodeIsNoAction) {
  for (const float value : {1.5f, 2.1f, 2.4f, 3.5f, 5.f, -1.f, 1e9f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(CodeOf(value), ActionCode::NO_ACTION);
  }
}

}  // namespace
}  // namespace cafe
