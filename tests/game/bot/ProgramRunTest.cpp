// The catcafe program run as a player's machine or CI runs it, headless: the bot plays five days
// from a new game with the shop between them and the report agrees with the settings file; a
// recorded run replays with --verify to the same trace and report, byte for byte, and a changed one
// fails loudly; a won day marked for a replay for stars plays again and books nothing; --speed
// plays the same game; a bad or foreign replay is refused with one line; the balance runner prints
// its table; the bot's practice reaches it in a run and in the runner's workers, and a run with it
// replays. The program is started directly (no shell), with its output kept in files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/FileSettings.h"
#include "game/scenes/ShopPrices.h"
#include "tests/engine/platform/TempDir.h"

// POSIX leaves this declaration to the program. It has to stand at global scope, since inside a
// namespace it would name a different variable.
extern char** environ;

namespace cafe::testing {
namespace {

using engine::testing::ReadFile;

// The status is -1 when the program could not be started, its exit code when it ended by itself,
// and 128 plus the signal number when a signal ended it.
struct Ran {
  int status = -1;
  std::string out, err;
};

// Runs the program to its end and returns what it printed. The arguments are taken by value
// because the program's path is put in front and the child is given pointers into these strings.
// Every call with the same folder overwrites the same two output files, which is why their text is
// read into the result before returning.
Ran RunProgram(const engine::testing::TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), CATCAFE_PROGRAM);
  // These pointers refer to the strings in args, so args must not change from here until the
  // spawn. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Descriptors 1 and 2 are the child's standard output and error. Truncating matters because
  // tests call this several times in one folder, and a shorter output would otherwise keep the
  // tail of a longer one before it.
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Ran ran;
  // posix_spawn returns 0 on success and an error number otherwise. It takes argv[0] as a path and
  // does not search PATH. The child gets this process's environment.
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // The wait also makes sure that the child has finished writing before its files are read.
    waitpid(pid, &status, 0);
    // An exit with code 2 gives 2, while a segmentation fault, signal 11 on Linux, gives 139. A
    // crash therefore cannot pass for the codes 0, 1 and 2 that the tests expect.
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&files);
  ran.out = ReadFile(out);
  ran.err = ReadFile(err);
  return ran;
}

// The lines of the program's error output that are its own ("catcafe: ..."), not the game's log.
std::vector<std::string> OwnLines(const std::string& err) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A line counts only once its newline is found, so an unfinished last line is left out. The
  // prefix is 9 characters long and stays in the returned line.
  for (size_t end; (end = err.find('\n', start)) != std::string::npos; start = end + 1) {
    if (err.compare(start, 9, "catcafe: ") == 0) lines.push_back(err.substr(start, end - start));
  }
  return lines;
}

// The false turns exceptions off: broken or empty text gives a discarded value, for which
// contains() is false. Callers check for a key first, so a bad report fails the test with a
// message.
nlohmann::json ReadJson(const std::filesystem::path& path) {
  return nlohmann::json::parse(ReadFile(path), nullptr, false);
}

// Adds up the report's days and compares the sums with what the run stored, so that the two
// records of the same five days check each other.
TEST(ProgramRun, FiveDaysFromANewGameAreBookedIntoTheSettingsFile) {
  engine::testing::TempDir dir;
  const Ran ran =
      RunProgram(dir, {"--headless", "--autoplay", "--bot-skill", "0.5", "--seed", "11", "--days", "5",
                       "--report", (dir / "report.json").string(), "--data-dir", (dir / "data").string()});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const nlohmann::json report = ReadJson(dir / "report.json");
  ASSERT_TRUE(report.contains("days")) << ReadFile(dir / "report.json");
  ASSERT_EQ(report["days"].size(), 5u);
  int booked = 0, spent = 0, won = 0, purchases = 0;
  for (const auto& day : report["days"]) {
    SCOPED_TRACE(day.dump());
    EXPECT_EQ(day["won"].get<bool>(), day["earned"].get<int>() >= day["goal"].get<int>());
    won += day["won"].get<bool>() ? 1 : 0;
    booked += day["booked"].get<int>();
    for (const auto& item : day["bought"]) {
      spent += item["price"].get<int>();
      ++purchases;
    }
    for (const char* left : {"customers", "registered", "seated", "in_line"})
      EXPECT_EQ(day["left_over"][left].get<int>(), 0) << left << " left at the day's end";
  }
  EXPECT_GE(won, 3) << "a beginner wins most of the first café's first days";
  EXPECT_GT(purchases, 0) << "the bot shopped between the days";

  std::string why;
  const auto stored = engine::FileSettings::Parse(ReadFile(dir / "data" / "settings.txt"), &why);
  ASSERT_TRUE(stored) << why;
  ASSERT_TRUE(stored->contains("OverallScore0"));
  // A new game starts with no savings, so the stored score is simply the sum of both: 300 booked
  // and 120 spent would leave 180.
  EXPECT_EQ(stored->at("OverallScore0"), booked - spent)
      << "the savings are what the days booked less the shop";
  // The count starts at 1 and only a won day moves it on, so four wins in five days would store 5.
  EXPECT_EQ(stored->at("DayNumber0"), 1 + won);
}

// A won day marked on the disk for a replay, as "Play Again" leaves it (and a program killed
// during the replay): the next start in the café plays that day again, at its row and day number,
// and books nothing, in the settings and in the report; the way on from its end screen leads to
// the café's next row, and no mark is left.
TEST(ProgramRun, AReplayMarkedOnTheDiskPlaysTheWonDayAgainAndBooksNothing) {
  engine::testing::TempDir dir;
  const std::string data = (dir / "data").string(), report = (dir / "report.json").string();
  const std::filesystem::path settingsFile = dir / "data" / "settings.txt";
  ASSERT_EQ(RunProgram(dir, {"--headless", "--autoplay", "--seed", "11", "--days", "2", "--data-dir", data}).status, 0);
  std::map<std::string, int> won;
  {
    std::unique_ptr<engine::FileSettings> settings = engine::FileSettings::Open(settingsFile);
    won = settings->Values();
    ASSERT_EQ(won.at("CafeOneDifficulty0"), 3) << "the seed's bot lost a day";
    settings->SetInt("ReplayDay0", 1);
    ASSERT_TRUE(settings->Flush());
  }

  const Ran ran = RunProgram(dir, {"--headless", "--scene", "1", "--autoplay", "--seed", "12", "--days", "2",
                                   "--report", report, "--data-dir", data});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const nlohmann::json days = ReadJson(report)["days"];
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0]["day"], won.at("DayNumber0") - 1);
  EXPECT_EQ(days[0]["level"], 2);
  EXPECT_EQ(days[0]["booked"], 0);
  EXPECT_EQ(days[0]["savings"], won.at("OverallScore0"));
  EXPECT_EQ(days[1]["day"], won.at("DayNumber0"));
  EXPECT_EQ(days[1]["level"], 3);

  std::string why;
  const auto stored = engine::FileSettings::Parse(ReadFile(settingsFile), &why);
  ASSERT_TRUE(stored) << why;
  EXPECT_FALSE(stored->contains("ReplayDay0"));
  EXPECT_EQ(stored->at("DayNumber0"), won.at("DayNumber0") + (days[1]["won"].get<bool>() ? 1 : 0));
}

TEST(ProgramRun, ARecordedRunReplaysHeadlessToTheSameTraceAndReport) {
  engine::testing::TempDir dir;
  const auto path = [&](const char* name) { return (dir / name).string(); };
  const Ran recorded = RunProgram(
      dir, {"--headless", "--autoplay", "--seed", "4", "--days", "2", "--record", path("run.replay"),
            "--trace", path("trace1.jsonl"), "--report", path("report1.json"), "--data-dir", path("data")});
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  // The replay gets a data folder of its own, so the check for a settings file further down cannot
  // find the one the recording wrote.
  const Ran replayed =
      RunProgram(dir, {"--replay", path("run.replay"), "--verify", "--trace", path("trace2.jsonl"),
                       "--report", path("report2.json"), "--data-dir", path("other")});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_NE(replayed.out.find("the replay matches its recording"), std::string::npos) << replayed.out;
  // Without a lower bound on the size, two empty traces would also compare as equal.
  EXPECT_GT(ReadFile(dir / "trace1.jsonl").size(), 10000u);
  EXPECT_EQ(ReadFile(dir / "trace1.jsonl"), ReadFile(dir / "trace2.jsonl"));
  EXPECT_EQ(ReadFile(dir / "report1.json"), ReadFile(dir / "report2.json"));
  EXPECT_FALSE(std::filesystem::exists(dir / "other" / "settings.txt")) << "a replay never writes a save";

  // One tap moved across the room: the run goes another way, and --verify says so.
  std::string text = ReadFile(dir / "run.replay");
  // The inner search finds the first press and the outer one starts just past it, so the second
  // press is changed. If there is no press at all, npos + 1 wraps to 0, the outer search fails too
  // and the assertion below catches it. The searched text is 9 characters long, so tap + 9 is the
  // first digit of x.
  const size_t tap = text.find("\"press\":[", text.find("\"press\":[") + 1);
  ASSERT_NE(tap, std::string::npos);
  text.insert(tap + 9, "1");  // 640.0 becomes 1640.0: off the café's side
  engine::testing::WriteFile(dir / "changed.replay", text);
  const Ran changed =
      RunProgram(dir, {"--replay", path("changed.replay"), "--verify", "--data-dir", path("other")});
  // A replay that ran but went differently ends with 1, while one that is refused ends with 2, as
  // the next test expects.
  EXPECT_EQ(changed.status, 1);
  const auto lines = OwnLines(changed.err);
  ASSERT_EQ(lines.size(), 1u) << changed.err;
  EXPECT_NE(lines[0].find("REPLAY DIFFERS"), std::string::npos) << lines[0];
}

// A run whose bot gets better with practice replays from its recording as it is: the replay plays
// the recorded taps, not the bot, so the header needs nothing more. The practice reaches the bot:
// the same seed without it plays the second day otherwise.
TEST(ProgramRun, ARunWithPracticeReplaysAndPlaysOtherwiseThanOneWithout) {
  engine::testing::TempDir dir;
  const auto path = [&](const std::string& name) { return (dir / name).string(); };
  std::vector<nlohmann::json> reports;
  for (const bool practice : {true, false}) {
    const std::string name = practice ? "practice" : "plain";
    std::vector<std::string> args = {"--headless",  "--autoplay",
                                     "--bot-skill", "0",
                                     "--seed",      "4",
                                     "--days",      "2",
                                     "--record",    path(name + ".replay"),
                                     "--report",    path(name + ".json"),
                                     "--data-dir",  path(name)};
    if (practice) args.push_back("--bot-practice");
    const Ran recorded = RunProgram(dir, args);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    reports.push_back(ReadJson(dir / (name + ".json")));
  }
  const Ran replayed = RunProgram(dir, {"--replay", path("practice.replay"), "--verify", "--report",
                                        path("replayed.json"), "--data-dir", path("other")});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_NE(replayed.out.find("the replay matches its recording"), std::string::npos) << replayed.out;
  EXPECT_EQ(ReadFile(dir / "practice.json"), ReadFile(dir / "replayed.json"));
  ASSERT_EQ(reports[0]["days"].size(), 2u);
  ASSERT_EQ(reports[1]["days"].size(), 2u);
  EXPECT_EQ(reports[0]["days"][0], reports[1]["days"][0])
      << "the first day is played at the skill it starts with";
  EXPECT_NE(reports[0]["days"][1], reports[1]["days"][1]) << "the second, with a day's practice";
}

// The trace's events without their frame numbers: what happened and at which game time.
std::vector<nlohmann::json> EventsInGameTime(const std::filesystem::path& trace) {
  std::vector<nlohmann::json> events;
  std::istringstream lines(ReadFile(trace));
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    event.erase("frame");
    events.push_back(std::move(event));
  }
  return events;
}

// --speed only plays more steps a frame: the bot taps the same spots at the same game times, and
// the game answers the same, at speeds 1, 2 and 8 (whole days: the tutorial and a day after it).
TEST(ProgramRun, TheSpeedPlaysTheSameGameInTheSameGameTime) {
  engine::testing::TempDir dir;
  std::vector<std::vector<nlohmann::json>> traces;
  for (const char* speed : {"1", "2", "8"}) {
    SCOPED_TRACE(speed);
    const std::string trace = (dir / (std::string("trace") + speed + ".jsonl")).string();
    const Ran ran = RunProgram(dir, {"--headless", "--autoplay", "--bot-skill", "0.3", "--seed", "6", "--days", "2",
                                     "--speed", speed, "--trace", trace, "--data-dir",
                                     (dir / (std::string("data") + speed)).string()});
    ASSERT_EQ(ran.status, 0) << ran.err;
    traces.push_back(EventsInGameTime(trace));
  }
  const auto count = [&](const char* name) {
    return std::count_if(traces[0].begin(), traces[0].end(),
                         [&](const nlohmann::json& e) { return e.value("event", "") == name; });
  };
  EXPECT_GT(count("tap"), 20);
  EXPECT_EQ(count("day_over"), 2);
  for (size_t i = 1; i < traces.size(); ++i) {
    ASSERT_EQ(traces[i].size(), traces[0].size());
    for (size_t k = 0; k < traces[0].size(); ++k) ASSERT_EQ(traces[i][k], traces[0][k]) << "event " << k;
  }
}

TEST(ProgramRun, ABadOrForeignReplayIsRefusedInOneLine) {
  engine::testing::TempDir dir;
  // This is valid JSON but an event line, so it must be refused for what it says and not for how
  // it is written.
  engine::testing::WriteFile(dir / "trace.replay", "{\"event\":\"layout\",\"t\":0,\"frame\":1}\n");
  // This header has the same fields and format number as a real one; the version is what must get
  // it refused.
  engine::testing::WriteFile(
      dir / "later.replay",
      "{\"catcafe_replay\":1,\"version\":\"0.0.0-other\",\"seed\":1,\"scene\":0,\"speed\":1,"
      "\"screen\":[1280,720],\"settings\":{}}\n");
  // The second file is deliberately never written. Each text is only a part of the expected line.
  const struct {
    std::string file;
    const char* says;
  } cases[] = {{(dir / "trace.replay").string(), "line 1: it is not a Cat Café replay"},
               {(dir / "missing.replay").string(), "there is no such file"},
               {(dir / "later.replay").string(), "recorded by catcafe 0.0.0-other"}};
  for (const auto& c : cases) {
    const Ran ran = RunProgram(dir, {"--replay", c.file, "--data-dir", (dir / "data").string()});
    EXPECT_EQ(ran.status, 2) << c.file;
    const auto lines = OwnLines(ran.err);
    ASSERT_EQ(lines.size(), 1u) << ran.err;
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
  }
}

TEST(ProgramRun, BadRunOptionsAreRefusedInOneLine) {
  engine::testing::TempDir dir;
  const std::vector<std::vector<std::string>> bad = {{"--bot-skill", "nan"},
                                                     {"--bot-skill", "1.5"},
                                                     {"--speed", "inf"},
                                                     {"--speed", "0"},
                                                     {"--days", "0"},
                                                     {"--cafe", "2"},
                                                     {"--verify"},
                                                     {"--replay", "r", "--autoplay"},
                                                     {"--replay", "r", "--seed", "3"},
                                                     {"--balance", "--record", "r"},
                                                     {"--balance", "--cafe", "4"}};
  for (const auto& args : bad) {
    std::string joined;
    for (const std::string& a : args) joined += a + " ";
    const Ran ran = RunProgram(dir, args);
    EXPECT_EQ(ran.status, 2) << joined;
    const auto lines = OwnLines(ran.err);
    EXPECT_EQ(lines.size(), 1u) << joined << ran.err;
  }
  // Practice is the bot's: without it playing, or the runner, there is nobody to practise.
  const std::vector<std::vector<std::string>> noBot = {
      {"--bot-practice", "--art-sheet", (dir / "sheet.png").string()}, {"--replay", "r", "--bot-practice"}};
  for (const auto& args : noBot) {
    const Ran ran = RunProgram(dir, args);
    EXPECT_EQ(ran.status, 2) << args[0] << " " << args[1];
    const auto lines = OwnLines(ran.err);
    ASSERT_EQ(lines.size(), 1u) << ran.err;
    EXPECT_EQ(lines[0], "catcafe: --bot-practice needs --autoplay or --balance (see catcafe --help)");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "sheet.png"));
}

TEST(ProgramRun, TheBalanceRunnerPrintsItsTableAndKeepsEveryDay) {
  engine::testing::TempDir dir;
  const Ran ran = RunProgram(dir, {"--balance", "--cafe", "1", "--days", "2", "--seeds", "2", "--workers",
                                   "2", "--bot-skill", "0.5", "--report", (dir / "balance.json").string()});
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.out.find("Café 1, bot skill 0.50: 2 seeds x 2 days"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("row  days   won"), std::string::npos) << ran.out;
  const nlohmann::json report = ReadJson(dir / "balance.json");
  ASSERT_TRUE(report.contains("rows"));
  EXPECT_FALSE(report["rows"].empty());
  ASSERT_EQ(report["runs"].size(), 2u);
  EXPECT_EQ(report["runs"][0]["days"].size(), 2u);
  // Each item, from the same seeds played with it and without it.
  ASSERT_EQ(report["items"].size(), 4u);
  for (const auto& item : report["items"]) EXPECT_EQ(item["days"], 4) << item.dump();
  EXPECT_NE(ran.out.find("  skates 2     $" + std::to_string(kSkatePrices[2])), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("where the time went"), std::string::npos) << ran.out;
}

TEST(ProgramRun, TheBalanceRunnersWorkersPlayWithPracticeWhenAsked) {
  engine::testing::TempDir dir;
  std::vector<nlohmann::json> reports;
  for (const bool practice : {true, false}) {
    const std::string report = (dir / (practice ? "practice.json" : "plain.json")).string();
    std::vector<std::string> args = {"--balance", "--cafe",    "2", "--days",      "2", "--seeds",
                                     "2",         "--workers", "2", "--bot-skill", "0", "--no-shop-compare",
                                     "--report",  report};
    if (practice) args.push_back("--bot-practice");
    const Ran ran = RunProgram(dir, args);
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out.find("Café 2, bot skill 0.00 on day 1, rising with practice: 2 seeds x 2 days") !=
                  std::string::npos,
              practice)
        << ran.out;
    reports.push_back(ReadJson(report));
  }
  EXPECT_EQ(reports[0]["practice"], true);
  EXPECT_EQ(reports[1]["practice"], false);
  for (size_t seed = 0; seed < 2; ++seed) {
    ASSERT_EQ(reports[0]["runs"][seed]["days"].size(), 2u);
    ASSERT_EQ(reports[1]["runs"][seed]["days"].size(), 2u);
    EXPECT_EQ(reports[0]["runs"][seed]["days"][0], reports[1]["runs"][seed]["days"][0]);
    EXPECT_NE(reports[0]["runs"][seed]["days"][1], reports[1]["runs"][seed]["days"][1]);
  }
}

}  // namespace
}  // namespace cafe::testing
