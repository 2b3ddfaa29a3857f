// The one colour type: blending between two colours (alpha too), clamped to the two ends, and
// the darker and lighter shades the art draws with, which keep their alpha.
#include <gtest/gtest.h>

#include "engine/render/Color.h"

namespace engine {
namespace {

void ExpectColor(Color actual, Color expected, const char* what) {
  EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
  EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
  EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
  EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

TEST(ColorTest, LerpBlendsEveryChannelAndStaysBetweenItsEnds) {
  const Color from{0.2f, 0.4f, 1.0f, 0.0f};
  const Color to{1.0f, 0.0f, 0.5f, 1.0f};
  struct Case {
    float t;
    Color expected;
    const char* what;
  };
  const Case cases[] = {
      {0, from, "the start"},
      {1, to, "the end"},
      {0.25f, {0.4f, 0.3f, 0.875f, 0.25f}, "a quarter of the way, alpha too"},
      {-3, from, "before the start: the start"},
      {7, to, "past the end: the end"},
  };
  for (const Case& c : cases) ExpectColor(Color::Lerp(from, to, c.t), c.expected, c.what);
}

TEST(ColorTest, DarkerAndLighterShadesKeepTheirAlpha) {
  const Color paint = Color::Hex(0x806040, 0.5f);
  ExpectColor(paint.Darker(1), {0, 0, 0, 0.5f}, "all the way to black");
  ExpectColor(paint.Lighter(1), {1, 1, 1, 0.5f}, "all the way to white");
  ExpectColor(paint.Darker(0.5f), Color::Lerp(paint, Color::Black().WithAlpha(0.5f), 0.5f), "halfway");
}

}  // namespace
}  // namespace engine
