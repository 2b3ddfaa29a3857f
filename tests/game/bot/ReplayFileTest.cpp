// Replay files: what the writer writes the reader reads back the same; anything else, from a
// foreign file to a frame out of order, is refused with one line that says where and why.
#include <gtest/gtest.h>

#include <string>

#include "game/bot/Replay.h"

namespace cafe::testing {
namespace {

// A valid first line that the refusal cases build on. Header() edits it by exact text, so a change
// to its spacing or values, such as the seed 7, must be repeated in those cases.
const std::string kHeader =
    R"({"catcafe_replay":1,"version":"0.1.0","seed":7,"scene":0,"speed":1,"screen":[1280,720],"settings":{"DayNumber0":3,"Music":80}})";

// Writes a whole file with the three line writers and parses it again. The header comes first,
// then the inputs in frame order, then the end, each closed by a newline.
TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  ReplayHeader header;
  header.version = "9.9.9";
  // This is the largest 64-bit value. It fits neither a signed integer nor a double exactly, so a
  // reader that went through either would not return it.
  header.seed = 18446744073709551615ull;  // every seed, to the last one
  header.scene = 5;
  header.speed = 2.5f;
  header.screenWidth = 640;
  header.screenHeight = 360;
  header.settings = {{"OverallScore0", -40}, {"SFX", 100}};
  // Two events may share a frame, as on 3 and 9, and a pointer may lie left of the screen at -3.
  // The fractions .25 and .5 are exact in binary, so the inputs can be compared for plain
  // equality.
  std::vector<ReplayInput> inputs = {
      {.frame = 3, .kind = InputKind::PRESS, .x = 640.25f, .y = 12},
      {.frame = 3, .kind = InputKind::RELEASE, .x = 640.25f, .y = 12},
      {.frame = 9, .kind = InputKind::MOVE, .x = -3, .y = 700.5f},
      {.frame = 9, .kind = InputKind::KEY_DOWN, .key = 1},
      {.frame = 10, .kind = InputKind::KEY_UP, .key = 1},
      {.frame = 11, .kind = InputKind::FOCUS, .focus = false},
      {.frame = 12, .kind = InputKind::SCREEN, .width = 800, .height = 600},
  };
  // The trace digest needs 57 bits and the second day's digest all 64, more than the 53 a double
  // holds, so any rounding on the way would show.
  const ReplayEnd end{40, 0x0123456789abcdefULL, 42, {1, 0xffffffffffffffffULL}};
  std::string text = HeaderLine(header) + "\n";
  for (const ReplayInput& in : inputs) text += InputLine(in) + "\n";
  text += EndLine(end) + "\n";

  std::string error;
  const auto replay = ParseReplay(text, &error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->header.version, "9.9.9");
  EXPECT_EQ(replay->header.seed, header.seed);
  EXPECT_EQ(replay->header.scene, 5);
  EXPECT_FLOAT_EQ(replay->header.speed, 2.5f);
  EXPECT_EQ(replay->header.screenWidth, 640);
  EXPECT_EQ(replay->header.settings, header.settings);
  EXPECT_EQ(replay->inputs, inputs);
  ASSERT_TRUE(replay->end);
  EXPECT_EQ(replay->end->frame, 40);
  EXPECT_EQ(replay->end->trace, end.trace);
  EXPECT_EQ(replay->end->report, 42u);
  EXPECT_EQ(replay->end->days, end.days);
}

TEST(ReplayFile, ARecordingCutShortHasNoEndButItsEvents) {
  std::string error;
  // The first event ends in a carriage return and a newline and the second in nothing at all; both
  // must still be read. The missing end leaves replay->end empty and is not an error.
  const auto replay =
      ParseReplay(kHeader + "\n{\"frame\":5,\"press\":[1,2]}\r\n{\"frame\":6,\"release\":[1,2]}", &error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->inputs.size(), 2u);
  EXPECT_FALSE(replay->end);
}

// The text is a complete file to parse, and only a part of the message is compared, so a case can
// leave out wording that it does not depend on.
struct Refusal {
  const char* name;
  std::string text;
  const char* says;  // part of the one line
};

class BadReplay : public ::testing::TestWithParam<Refusal> {};

// Besides the expected words, every refusal must be free of newlines, because the program prints
// it as a single line.
TEST_P(BadReplay, IsRefusedInOneLineSayingWhereAndWhy) {
  std::string error;
  EXPECT_FALSE(ParseReplay(GetParam().text, &error));
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Returns a copy of kHeader with the first match of one piece of text replaced; an empty
// replacement removes it. The piece must occur in kHeader, since replace throws out_of_range when
// the search gives npos.
std::string Header(const std::string& from, const std::string& to) {
  std::string h = kHeader;
  h.replace(h.find(from), from.size(), to);
  return h;
}

INSTANTIATE_TEST_SUITE_P(
    Replay, BadReplay,
    ::testing::Values(
        Refusal{"empty", "", "empty"},
        Refusal{"not json", "catcafe-settings 1\nDayNumber0=1\n", "line 1: it is not a Cat Café replay"},
        Refusal{"foreign json", R"({"event":"layout","t":0,"frame":1})",
                "line 1: it is not a Cat Café replay"},
        Refusal{"a later format", Header("\"catcafe_replay\":1", "\"catcafe_replay\":2"),
                "format revision 2"},
        Refusal{"no version", Header("\"version\":\"0.1.0\",", ""), "build version"},
        Refusal{"negative seed", Header("\"seed\":7", "\"seed\":-7"), "seed"},
        Refusal{"seed as text", Header("\"seed\":7", "\"seed\":\"7\""), "seed"},
        Refusal{"scene out of range", Header("\"scene\":0", "\"scene\":6"), "scene"},
        Refusal{"speed zero", Header("\"speed\":1", "\"speed\":0"), "speed"},
        Refusal{"screen too big", Header("[1280,720]", "[1280,99999]"), "screen size"},
        Refusal{"unknown setting", Header("\"Music\":80", "\"Password\":80"),
                "\"Password\" is not a stored setting"},
        Refusal{"setting beyond 32 bits", Header("\"Music\":80", "\"Music\":4294967296"), "setting Music"},
        Refusal{"an event that is not json", kHeader + "\n{\"frame\":3,\"press\":[1,2]\n",
                "line 2: the line is not JSON"},
        Refusal{"an empty line", kHeader + "\n\n{\"frame\":3,\"press\":[1,2]}\n", "line 2: an empty line"},
        Refusal{"frame zero", kHeader + "\n{\"frame\":0,\"press\":[1,2]}", "line 2: the frame"},
        Refusal{"frames out of order",
                kHeader + "\n{\"frame\":9,\"press\":[1,2]}\n{\"frame\":8,\"release\":[1,2]}",
                "line 3: frame 8 comes after frame 9"},
        Refusal{"two events on a line", kHeader + "\n{\"frame\":3,\"press\":[1,2],\"focus\":true}",
                "line 2: the line is not exactly one event"},
        Refusal{"a point far off", kHeader + "\n{\"frame\":3,\"press\":[1e300,2]}", "line 2: the press"},
        Refusal{"a point of three", kHeader + "\n{\"frame\":3,\"release\":[1,2,3]}", "line 2: the release"},
        Refusal{"an unknown key", kHeader + "\n{\"frame\":3,\"key\":\"hyper\",\"down\":true}",
                "line 2: the key"},
        Refusal{"a key without down", kHeader + "\n{\"frame\":3,\"key\":\"escape\"}",
                "line 2: the key has no"},
        Refusal{"a bad digest",
                kHeader + "\n{\"frame\":3,\"end\":{\"trace\":\"xyz\",\"report\":\"0\",\"days\":[]}}",
                "line 2: the end"},
        Refusal{"a line after the end",
                kHeader + "\n{\"frame\":3,\"end\":{\"trace\":\"0000000000000000\",\"report\":"
                          "\"0000000000000000\",\"days\":[]}}"
                          "\n{\"frame\":4,\"press\":[1,2]}",
                "line 3: a line after the end"},
        Refusal{"deep nesting", kHeader + "\n" + std::string(5000, '[') + std::string(5000, ']'),
                "line 2: the line nests too deep"}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
      // The same rule as for any googletest parameter name applies: the case names contain spaces,
      // which are not allowed, so they become underscores.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(ReplayFile, AFileThatIsNotThereSaysSo) {
  std::string error;
  EXPECT_FALSE(ReadReplay("/nonexistent/folder/run.replay", &error));
  // Here the whole message is compared and it carries no line number, as there was no line to
  // read.
  EXPECT_EQ(error, "there is no such file");
}

// A key must match in full: "Day" is only the beginning of a stored name and is refused, and so is
// the empty key.
TEST(ReplayFile, OnlyTheGameStoredSettingsCount) {
  EXPECT_TRUE(IsSettingKey("DayNumber0"));
  EXPECT_TRUE(IsSettingKey("Music"));
  EXPECT_TRUE(IsSettingKey("CurrentSlotNumber"));
  EXPECT_FALSE(IsSettingKey("DayNumber1"));  // only slot 0 is ever played
  EXPECT_FALSE(IsSettingKey("Day"));
  EXPECT_FALSE(IsSettingKey(""));
}

}  // namespace
}  // namespace cafe::testing
