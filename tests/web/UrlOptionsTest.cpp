// The web page's address read as the program's options: the known parameters with good values
// apply, each bad one is refused in one line and left out while the rest still apply, and nothing
// in the address reaches a path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/src/UrlOptions.h"

namespace cafe::web {
namespace {

// Autoplay alone turns on two fields here, autoplay and fixedStep, while headless keeps its
// default. No parameter writes program.dataDir or program.trace, so both must still be the empty
// strings they started as.
TEST(UrlOptionsTest, TheBotsDayReadsAsTheCommandLine) {
  std::vector<std::string> refused;
  const PageOptions page = ReadUrlOptions("?autoplay=1&days=1&seed=3", &refused);
  EXPECT_TRUE(refused.empty());
  EXPECT_TRUE(page.program.autoplay);
  EXPECT_TRUE(page.program.fixedStep);  // so that the same seed plays the same day as headless
  EXPECT_EQ(page.program.seed, 3u);
  EXPECT_EQ(page.days, 1);
  EXPECT_FALSE(page.program.headless);
  EXPECT_TRUE(page.program.dataDir.empty());
  EXPECT_TRUE(page.program.trace.empty());
}

TEST(UrlOptionsTest, NoAddressIsThePlainGame) {
  // Each of these leaves no piece to read: "" ends the loop at once, "?" loses its mark and is
  // then empty, and the pieces between the "&" signs are empty and skipped without a refusal.
  for (const char* query : {"", "?", "&&", "?&"}) {
    std::vector<std::string> refused;
    const PageOptions page = ReadUrlOptions(query, &refused);
    EXPECT_TRUE(refused.empty()) << query;
    EXPECT_FALSE(page.program.autoplay);
    EXPECT_FALSE(page.program.fixedStep);
    // The seed is optional, so an absent seed can be told from seed=0.
    EXPECT_FALSE(page.program.seed.has_value());
    EXPECT_EQ(page.program.scene, 0);
    EXPECT_EQ(page.days, 0);
  }
}

TEST(UrlOptionsTest, EveryKnownParameter) {
  std::vector<std::string> refused;
  // The query has no leading '?', "trace" stands without an '=', and the seed is 2^64 - 1, the
  // largest value ReadWhole can return.
  const PageOptions page =
      ReadUrlOptions("scene=2&bot-skill=0.25&headless=yes&trace&timing=true&seed=18446744073709551615", &refused);
  EXPECT_TRUE(refused.empty());
  EXPECT_EQ(page.program.scene, 2);
  EXPECT_FLOAT_EQ(page.program.botSkill, 0.25f);
  EXPECT_TRUE(page.program.headless);
  EXPECT_TRUE(page.trace);
  EXPECT_TRUE(page.program.timing);
  EXPECT_EQ(page.program.seed, 18446744073709551615u);
}

TEST(UrlOptionsTest, FlagsReadOnAndOff) {
  struct Case {
    const char* query;
    bool autoplay;
  };
  // The first two differ only in the '=': both hand ReadFlag an empty value, which it takes as on.
  for (const Case& c : {Case{"autoplay", true}, Case{"autoplay=", true}, Case{"autoplay=yes", true},
                        Case{"autoplay=0", false}, Case{"autoplay=false", false}, Case{"autoplay=no", false}}) {
    std::vector<std::string> refused;
    EXPECT_EQ(ReadUrlOptions(c.query, &refused).program.autoplay, c.autoplay) << c.query;
    // Needed beside the check above: a refused flag would also leave autoplay at false, so only an
    // empty list shows that "0", "false" and "no" were understood as off.
    EXPECT_TRUE(refused.empty()) << c.query;
  }
}

TEST(UrlOptionsTest, EachBadValueIsOneLineAndTheRestStillApply) {
  struct Case {
    const char* parameter;
    const char* said;  // what the line must contain
  };
  // The cases sit at the edges of each check: one past the top (days=1001, scene=6), one below the
  // bottom (days=0), a value of the wrong shape (scene=1.0, bot-skill=1e-1) and a name that
  // matches no branch (data-dir).
  const Case cases[] = {
      {"seed=-1", "seed=-1 is refused: expected a whole number, 0 or more"},
      {"seed=+3", "seed= 3 is refused"},  // a "+" is a space in an address
      {"seed=3x", "seed=3x is refused"},
      {"seed=18446744073709551616", "is refused: expected a whole number"},  // one past 64 bits
      {"seed=", "seed= is refused"},
      {"days=0", "days=0 is refused: expected a whole number of days from 1 to 1000"},
      {"days=1001", "days=1001 is refused"},
      {"scene=6", "scene=6 is refused: expected a build index from 0 to 5"},
      {"scene=1.0", "scene=1.0 is refused"},
      {"bot-skill=1.5", "bot-skill=1.5 is refused: expected a decimal from 0"},
      {"bot-skill=1e-1", "bot-skill=1e-1 is refused"},
      {"bot-skill=.", "bot-skill=. is refused"},
      {"autoplay=maybe", "autoplay=maybe is refused: expected 1 or 0"},
      {"data-dir=/etc", "data-dir=/etc is not known (known: autoplay, seed, days"},
      {"headless=/tmp/x", "headless=/tmp/x is refused"},
      {"seed=%zz", "is refused: a '%' is not followed by two hex digits"},
      {"seed=%4", "is refused: a '%' is not followed by two hex digits"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> refused;
    // The bad parameter stands between two good ones, so the checks on trace and timing show that
    // a refusal neither undoes what came before nor stops the loop.
    const PageOptions page = ReadUrlOptions(std::string("trace=1&") + c.parameter + "&timing=1", &refused);
    // An ASSERT, because refused[0] is read below and an empty list has no such element.
    ASSERT_EQ(refused.size(), 1u) << c.parameter;
    EXPECT_NE(refused[0].find(c.said), std::string::npos) << refused[0];
    EXPECT_EQ(refused[0].find('\n'), std::string::npos);
    // rfind from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(refused[0].rfind("catcafe: the page's parameter ", 0), 0u) << refused[0];
    EXPECT_TRUE(page.trace) << c.parameter;  // the others still count
    EXPECT_TRUE(page.program.timing) << c.parameter;
    EXPECT_FALSE(page.program.seed.has_value()) << c.parameter;  // and the bad one is left out
    EXPECT_EQ(page.days, 0) << c.parameter;
    EXPECT_EQ(page.program.scene, 0) << c.parameter;
    // 0.5 is the default; bot-skill=1.5 must leave it alone rather than be clamped to 1.
    EXPECT_FLOAT_EQ(page.program.botSkill, 0.5f) << c.parameter;
    EXPECT_FALSE(page.program.autoplay) << c.parameter;
    EXPECT_TRUE(page.program.dataDir.empty());
    EXPECT_TRUE(page.program.trace.empty());
  }
}

TEST(UrlOptionsTest, TheFirstOfARepeatedParameterCounts) {
  std::vector<std::string> refused;
  const PageOptions page = ReadUrlOptions("seed=1&seed=2", &refused);
  EXPECT_EQ(page.program.seed, 1u);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find("seed=2 is refused: seed is given more than once; the first one counts"),
            std::string::npos);
}

TEST(UrlOptionsTest, EncodedNamesAndValuesAreDecoded) {
  std::vector<std::string> refused;
  // %73 is 's', %34%32 is "42", %2D is '-' and %2E is '.', so names are matched only after
  // decoding.
  const PageOptions page = ReadUrlOptions("%73eed=%34%32&bot%2Dskill=0%2E5", &refused);
  EXPECT_TRUE(refused.empty());
  EXPECT_EQ(page.program.seed, 42u);
  EXPECT_FLOAT_EQ(page.program.botSkill, 0.5f);
}

TEST(UrlOptionsTest, WhatTheLineShowsOfAValueIsShortAndPrintable) {
  std::vector<std::string> refused;
  // The value decodes to a newline, an escape byte, "[31m" and 100 x's, 106 characters in all.
  // Shown keeps the first 24, turns the two control bytes into '?' and adds "...".
  ReadUrlOptions("scene=%0A%1B[31m" + std::string(100, 'x'), &refused);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].find('\n'), std::string::npos);
  EXPECT_EQ(refused[0].find('\x1b'), std::string::npos);
  EXPECT_LT(refused[0].size(), 200u);
  EXPECT_NE(refused[0].find("..."), std::string::npos);
}

}  // namespace
}  // namespace cafe::web
