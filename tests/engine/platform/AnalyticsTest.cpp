// The analytics service, the memory sink, and the JSON lines file: escaping and its size bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

using Parameters = std::vector<AnalyticsParameter>;

TEST(Analytics, WithoutASinkEventsAreDropped) {
  // The sink is set through static calls and outlasts a single test, so this one clears it first;
  // the event below must then return without a sink to receive it.
  Analytics::UseSink(nullptr);
  EXPECT_EQ(Analytics::CurrentSink(), nullptr);
  Analytics::CustomEvent("Save", {{"User", std::string("x")}});
}

TEST(Analytics, EventsReachTheSinkInOrderWithOrderedParameters) {
  auto sink = std::make_unique<MemoryAnalyticsSink>();
  // UseSink takes ownership, so the raw pointer is taken before the move. It is good only while
  // that sink is installed: every check on it comes before the reset at the end.
  MemoryAnalyticsSink* memory = sink.get();
  Analytics::UseSink(std::move(sink));
  const Parameters save = {
      {"User", std::string("Linux x86_64 - abc")}, {"Current Day", 3}, {"Total Money", 120}};
  Analytics::CustomEvent("Save", save);
  Analytics::CustomEvent("Other", {});
  ASSERT_EQ(memory->Events().size(), 2u);
  EXPECT_EQ(memory->Events()[0].name, "Save");
  EXPECT_EQ(memory->Events()[0].parameters, save);
  EXPECT_EQ(memory->Events()[1].name, "Other");
  Analytics::UseSink(nullptr);
}

TEST(JsonLines, EscapesTextAsJsonRequires) {
  using Sink = JsonLinesAnalyticsSink;
  EXPECT_EQ(Sink::JsonString("plain"), "\"plain\"");
  EXPECT_EQ(Sink::JsonString("say \"hi\""), "\"say \\\"hi\\\"\"");
  EXPECT_EQ(Sink::JsonString("back\\slash"), "\"back\\\\slash\"");
  EXPECT_EQ(Sink::JsonString("a\nb\rc\td\be\ff"), "\"a\\nb\\rc\\td\\be\\ff\"");
  // The length is given because a string built from the bare literal would stop at the NUL; with
  // it, all three control bytes reach the escaper.
  EXPECT_EQ(Sink::JsonString(std::string("\x01\x1f\0", 3)), "\"\\u0001\\u001f\\u0000\"");
  EXPECT_EQ(Sink::JsonString("caf\xc3\xa9 \xf0\x9f\x90\x88"), "\"caf\xc3\xa9 \xf0\x9f\x90\x88\"");
  // Bytes that are not UTF-8 (a stray byte, a cut sequence, an encoded surrogate) become U+FFFD.
  EXPECT_EQ(Sink::JsonString("bad \xff \xc3 \xed\xa0\x80"),
            "\"bad \xef\xbf\xbd \xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\"");
  // JSON allows a slash to be escaped but does not require it, so it stays bare.
  EXPECT_EQ(Sink::JsonString("/"), "\"/\"");
}

TEST(JsonLines, OneLinePerEventWithParametersInOrder) {
  // The time is an argument, not read from the clock, which lets the whole line be compared byte
  // for byte.
  const std::string line = JsonLinesAnalyticsSink::EventLine(
      "Save", {{"User", std::string("Linux x86_64 - 0f")}, {"Current Day", 3}, {"Total Money", -2}},
      "2025-01-31T18:04:05Z");
  EXPECT_EQ(line,
            "{\"event\":\"Save\",\"time\":\"2025-01-31T18:04:05Z\",\"parameters\":["
            "{\"name\":\"User\",\"value\":\"Linux x86_64 - 0f\"},"
            "{\"name\":\"Current Day\",\"value\":3},{\"name\":\"Total Money\",\"value\":-2}]}\n");
}

TEST(JsonLines, EveryLineReadsBackAsJsonWithItsNamesAndValues) {
  const std::string kAwkward[] = {
      "",     "say \"hi\"",  "back\\slash", "tab\tand\nbreak", std::string("nul\0", 4),
      "\x7f", "caf\xc3\xa9", "\xff\xfe"};
  for (const std::string& text : kAwkward) {
    SCOPED_TRACE(text);
    const std::string line =
        JsonLinesAnalyticsSink::EventLine(text, {{text, text}, {"n", -7}}, "2025-01-31T18:04:05Z");
    ASSERT_EQ(line.back(), '\n');
    // A newline inside the text has to come out escaped, or a reader splitting the file at
    // newlines would cut the event in two.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    // With exceptions turned off, a malformed line gives a discarded value, and the assertion
    // below can print it.
    const auto json = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << line;
    // Each invalid byte is replaced on its own: two bad bytes read back as two U+FFFD. The other
    // texts come back unchanged.
    const std::string expected = text == "\xff\xfe" ? "\xef\xbf\xbd\xef\xbf\xbd" : text;
    EXPECT_EQ(json["event"], expected);
    EXPECT_EQ(json["parameters"][0]["name"], expected);
    EXPECT_EQ(json["parameters"][0]["value"], expected);
    EXPECT_EQ(json["parameters"][1]["value"], -7);
  }
}

TEST(JsonLines, TimeIsIso8601Utc) {
  const std::string time = JsonLinesAnalyticsSink::UtcNow();
  // Asserted, not just expected, because the indexing below reaches character 19.
  ASSERT_EQ(time.size(), 20u) << time;
  EXPECT_EQ(time[4], '-');
  EXPECT_EQ(time[10], 'T');
  EXPECT_EQ(time[19], 'Z');
}

TEST(JsonLines, AppendsEventsToTheFile) {
  testing::TempDir dir;
  JsonLinesAnalyticsSink sink(dir / "analytics.jsonl");
  sink.Send("Save", {{"User", std::string("u")}, {"Current Day", 1}});
  sink.Send("Save", {{"User", std::string("u")}, {"Current Day", 2}});
  std::istringstream lines(testing::ReadFile(dir / "analytics.jsonl"));
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    // The running count is also the day expected on that line, so this checks the order as well as
    // the number of events.
    ++count;
    EXPECT_EQ(line.rfind("{\"event\":\"Save\",\"time\":\"", 0), 0u);
    EXPECT_NE(line.find("{\"name\":\"Current Day\",\"value\":" + std::to_string(count) + "}"),
              std::string::npos);
  }
  EXPECT_EQ(count, 2);
}

TEST(JsonLines, FileIsBoundedAndRolledOverWhole) {
  testing::TempDir dir;
  constexpr uintmax_t kBound = 2000;
  JsonLinesAnalyticsSink sink(dir / "analytics.jsonl", kBound);
  // Each line takes 154 to 156 bytes, so 12 fit within 2000. After 16 full files the last 8 events
  // leave about 1248 bytes in the current one, which is why it passes the half-full check; another
  // event count or text length could break that.
  for (int i = 0; i < 200; ++i) sink.Send("Save", {{"User", std::string(40, 'x')}, {"Day", i}});
  for (const auto* name : {"analytics.jsonl", "analytics.jsonl.1"}) {
    const std::string text = testing::ReadFile(dir / name);
    EXPECT_LE(text.size(), kBound) << name;
    EXPECT_GT(text.size(), kBound / 2) << name;
    ASSERT_FALSE(text.empty());
    // An opening brace and a closing newline show that the rollover falls between events, not
    // inside one.
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(text.back(), '\n');
  }
  // The newest event is in the current file, and only one older file is kept, so the disk use
  // stays within twice the bound.
  EXPECT_NE(testing::ReadFile(dir / "analytics.jsonl").find("\"value\":199}"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl.2"));
}

TEST(JsonLines, ALineTornByAnEarlierWriteIsNeverGluedToTheNextEvent) {
  testing::TempDir dir;
  // The torn text is once the file's only line and once follows a complete one.
  for (const std::string torn : {"{\"event\":\"Save\",\"ti", "{\"event\":\"Save\"}\n{\"eve"}) {
    testing::WriteFile(dir / "analytics.jsonl", torn);
    JsonLinesAnalyticsSink sink(dir / "analytics.jsonl");
    sink.Send("Save", {{"Current Day", 2}});
    const std::string text = testing::ReadFile(dir / "analytics.jsonl");
    // The torn text is kept and closed with a newline, so a reader loses that one line and not the
    // event after it.
    ASSERT_EQ(text.rfind(torn + "\n", 0), 0u) << text;
    const std::string after = text.substr(torn.size() + 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 1) << text;
    EXPECT_TRUE(nlohmann::json::accept(after)) << after;
  }
}

TEST(JsonLines, AFailingFileLogsOnceNotPerEvent) {
  testing::TempDir dir;
  Log::Clear();
  // The parent folder does not exist, so the file cannot be opened. The single log line allowed
  // covers the constructor and all five sends together.
  JsonLinesAnalyticsSink sink(dir / "missing-folder" / "analytics.jsonl");
  for (int i = 0; i < 5; ++i) sink.Send("Save", {});
  EXPECT_EQ(Log::Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
