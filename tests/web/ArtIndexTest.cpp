// The web build's art index: a sprite's numbers read back as the very floats written (so its size in
// world units is the desktop's to the bit), and a line that could point outside the art folder, or
// is not one the exporter writes, is refused with its reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "web/src/ArtIndex.h"

namespace cafe::web {
namespace {

uint32_t Bits(float f) {
  uint32_t bits;
  // Compares representations, not values: with == the test could not tell -0 from 0. Copying the
  // bytes is the defined way to read them.
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

TEST(ArtIndexTest, NumbersReadBackToTheBit) {
  // A mix of values that decimals easily lose: fractions without an exact binary form, both zeros,
  // the largest float below 1, and one close to the top of the range.
  const float awkward[] = {0.5f, 1.f / 3.f, 0.1f, 16.f, 23.456789f, 1e-7f, 0.f, -0.f, 0.99999994f, 3.4e38f};
  for (float value : awkward) {
    // Pivots may be zero, negative or huge, so the awkward values go there. The scale is fixed
    // because zero would be refused.
    const ArtIndexEntry written{"cat/0/standard", ArtFileName("cat/0/standard"), value, 1 - value, 16.f / 3.f};
    std::string error;
    const auto read = ParseArtIndexLine(FormatArtIndexLine(written), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->name, written.name);
    EXPECT_EQ(read->file, "cat.0.standard.png");
    EXPECT_EQ(Bits(read->pivotX), Bits(value));
    EXPECT_EQ(Bits(read->pivotY), Bits(1 - value));
    EXPECT_EQ(Bits(read->pixelsPerUnit), Bits(16.f / 3.f));
  }
}

TEST(ArtIndexTest, FileNamesStayInTheArtFolder) {
  EXPECT_EQ(ArtFileName("dish/1/2/small"), "dish.1.2.small.png");
  EXPECT_EQ(ArtFileName("ui/button/large"), "ui.button.large.png");
  // Slashes become dots and a ".." part becomes two underscores, so no part can climb out of the
  // folder.
  EXPECT_EQ(ArtFileName("../../etc/passwd"), "__.__.etc.passwd.png");
  // The empty part between the two slashes becomes an underscore, which avoids two dots in a row.
  EXPECT_EQ(ArtFileName("a//b"), "a._b.png");
  EXPECT_EQ(ArtFileName("/root"), "_.root.png");
  // The accented letter is two bytes in UTF-8 and the space is one, hence three underscores.
  EXPECT_EQ(ArtFileName("caf\xc3\xa9 sign"), "caf___sign.png");
  for (const char* name : {"dish/1/2/small", "../../etc/passwd", "/root", "a b\\c", ".hidden", "", "a//b", "a/./b"}) {
    // Ties the two functions together: a name the writer makes must be one the reader accepts.
    EXPECT_TRUE(IsPlainArtFileName(ArtFileName(name))) << name;
  }
  for (const char* file : {"../x.png", "a/b.png", ".hidden.png", "a..b.png", "", "a b.png", "c:\\x.png"}) {
    EXPECT_FALSE(IsPlainArtFileName(file)) << file;
  }
}

TEST(ArtIndexTest, BadLinesAreRefusedWithTheirReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // Fields are separated by tabs. The last case also fixes an order: "16\r" is no decimal either,
  // so control characters must be looked for first.
  const Case cases[] = {
      {"cat\tcat.png\t0.5\t0.5", "expected five fields"},
      {"cat\tcat.png\t0.5\t0.5\t16\textra", "expected five fields"},
      {"\tcat.png\t0.5\t0.5\t16", "no name"},
      {"cat\t../cat.png\t0.5\t0.5\t16", "not a plain name"},
      {"cat\t/etc/cat.png\t0.5\t0.5\t16", "not a plain name"},
      {"cat\tcat.png\thalf\t0.5\t16", "not a finite decimal"},
      {"cat\tcat.png\t0.5\tnan\t16", "not a finite decimal"},
      {"cat\tcat.png\t0.5\t0.5\tinf", "not a finite decimal"},
      {"cat\tcat.png\t0.5\t0.5\t16 ", "not a finite decimal"},
      {"cat\tcat.png\t0.5\t0.5\t0", "not above zero"},
      {"cat\tcat.png\t0.5\t0.5\t-16", "not above zero"},
      {"cat\tcat.png\t0.5\t0.5\t16\r", "control character"},
  };
  for (const Case& c : cases) {
    // Fresh for each line, so a reason left from an earlier case cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(ParseArtIndexLine(c.line, &error)) << c.line;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << ": " << error;
  }
}

}  // namespace
}  // namespace cafe::web
