// The cafés' layout files: the shipped ones read and each café grows on the one before; a broken
// file is refused whole with the line that is wrong.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/customers/CustomerGroup.h"
#include "game/scenes/CafeLayout.h"

namespace cafe {
namespace {

TEST(CafeLayout, EveryShippedCafeReadsAndGrows) {
  size_t tables = 0, dishes = 0, kinds = 0;
  for (int cafe = 0; cafe < 3; ++cafe) {
    const auto data = ReadCafeData(cafe);
    ASSERT_TRUE(data) << "café " << cafe + 1;
    const CafeLayout& layout = data->layout;
    EXPECT_FALSE(layout.name.empty());
    EXPECT_GT(layout.tables.size(), tables);
    EXPECT_GT(layout.menu.size(), dishes);
    EXPECT_GT(layout.kinds.size(), kinds);
    EXPECT_EQ(layout.furniturePatience.size(), 4u);
    tables = layout.tables.size();
    dishes = layout.menu.size();
    kinds = layout.kinds.size();
    // A pair stands side by side at its place (CustomerGroup::kCircleRadius either way): places far
    // enough apart that pairs next to each other do not overlap, so the line can be counted.
    for (size_t i = 1; i < layout.line.size(); ++i)
      EXPECT_GE(std::abs(layout.line[i].x - layout.line[i - 1].x), 4 * CustomerGroup::kCircleRadius)
          << "café " << cafe + 1 << ", line place " << i;
    // The tutorial's starter customer is the first kind listed: the regular.
    EXPECT_EQ(data->kinds[layout.kinds.front()].kind, "tabby");
  }
}

constexpr const char* kSmallest =
    "name, Small\ntimeOpen, 60\nrestartHandicap, 0.8\ndifficultyLimitOffset, 10\ndishRange, 200\n"
    "door, 190, 73\nline, 160, 73\ntable, 54, 40\ncounter, 32, 62, 3\nbin, 60, 62\nrail, 32, 92, 5\n"
    "menu, 0\nkinds, 0\nfurniturePatience, 0, 1, 2, 3\n";

TEST(CafeLayout, TheSmallestCafeReads) {
  std::string error;
  // The last count bounds the indexes in the kinds record: with 1, only kind 0 is accepted, which
  // is why "kinds, 3" is refused below as outside 0 to 0.
  const auto layout = ParseCafeLayout(kSmallest, 1, 1, &error);
  ASSERT_TRUE(layout) << error;
  EXPECT_EQ(layout->cafe, 1);
  EXPECT_EQ(layout->counterSlots, 3);
  EXPECT_FLOAT_EQ(layout->tables[0].x, 54);
}

TEST(CafeLayout, ABrokenFileIsRefusedWithItsLine) {
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {std::string(kSmallest) + "tabel, 1, 2\n", "line 15: unknown record \"tabel\""},
      {std::string(kSmallest) + "table, 1\n", "line 15: \"table\" takes 2 values, not 1"},
      {std::string(kSmallest) + "timeOpen, soon\n", "line 15: \"soon\" is not a number"},
      {std::string(kSmallest) + "timeOpen, 0\n", "line 15: \"timeOpen\" value 0 is outside 5 to 3600"},
      {std::string(kSmallest) + "menu, 2.5\n", "line 15: \"2.5\" is not a whole number"},
      {std::string(kSmallest) + "kinds, 3\n", "line 15: \"kinds\" value 3 is outside 0 to 0"},
      {"door, 190, 73\n", "no \"counter\" record"},
      // every number the café plays with comes from its file, none from a default in the code
      {std::string(kSmallest).replace(std::string(kSmallest).find("restartHandicap"), 21, ""),
       "no \"restartHandicap\" record"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseCafeLayout(c.text, 0, 1, &error)) << c.text;
    EXPECT_EQ(error, c.says);
  }
}

TEST(CafeLayout, CustomerKindsNeedEveryFigureInRange) {
  std::string error;
  EXPECT_TRUE(ParseCustomerKinds("kind, tabby, 0, 20, 45, 30, 40, 3, 5, 4, 10, 5\n", &error)) << error;
  // Only the third figure differs from the accepted record: 45 becomes 0, below its minimum of
  // 0.5.
  EXPECT_FALSE(ParseCustomerKinds("kind, tabby, 0, 20, 0, 30, 40, 3, 5, 4, 10, 5\n", &error));
  EXPECT_EQ(error, "line 1: \"kind\" value 0 is outside 0.5 to 600");
  EXPECT_FALSE(ParseCustomerKinds("kind, tabby, 9, 20, 45, 30, 40, 3, 5, 4, 10, 5\n", &error));
  EXPECT_EQ(error, "line 1: \"kind\" value 9 is outside 0 to 6");
  // A file holding only a comment has no faulty line, yet an empty list is still refused.
  EXPECT_FALSE(ParseCustomerKinds("# nothing\n", &error));
  EXPECT_EQ(error, "no customer kinds");
}

}  // namespace
}  // namespace cafe
