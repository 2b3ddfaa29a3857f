/*
 * Carries the recording, replay, bot and day report of a run from the option checks to the exit
 * status. Prepare settles the options, and Start hands the seed noted by Seed to the recording and
 * the bot, so Seed must run first. In each frame BeforeInput updates the day recorder and then
 * lets the replay or the bot act, and AfterInput passes the frame to the recording. Finish turns
 * the recorded days into digests, which close a recording or are compared with those a replay
 * carries. A refused replay gives status 2, other failures 1.
 */
#include "app/RunSession.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileSettings.h"
#include "engine/platform/StoredSettings.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "game/bot/Bot.h"
#include "game/bot/DayReport.h"
#include "game/bot/Replay.h"
#include "game/trace/GameTrace.h"
#include "game/day/LevelManager.h"
#include "game/menus/PauseBehavior.h"

namespace cafe::app {

struct RunSession::Parts {
  Options options;  // as the run uses them
  uint64_t seed = 0;
  std::optional<BotPlayer> bot;
  std::unique_ptr<DayRecorder> recorder;
  // Days already handled by BeforeInput; a larger count in the recorder means that a day has just
  // ended.
  size_t daysWritten = 0;
  bool reportFailed = false;
  bool dayRefused = false;  // the bot met a day that cannot start (its difficulty table is refused)
  InputRecorder recording;
  std::optional<InputPlayer> replay;
};

namespace {

void Say(const std::string& line) {
  std::fprintf(stderr, "catcafe: %s\n", line.c_str());
}

// The first day whose trace at its end differs, counted from 1, or 0 when all
// agree.
size_t FirstDifferentDay(const std::vector<uint64_t>& recorded, const std::vector<uint64_t>& played) {
  // Runs to the longer list, so a missing or extra day counts as a difference: three recorded days
  // against two equal played ones give i = 2 and the answer 3. The size checks come first because
  // they guard the indexing.
  for (size_t i = 0; i < std::max(recorded.size(), played.size()); ++i) {
    if (i >= recorded.size() || i >= played.size() || recorded[i] != played[i]) return i + 1;
  }
  return 0;
}

}  // namespace

RunSession::RunSession(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defined here, where Parts is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
RunSession::~RunSession() = default;

std::optional<int> RunSession::Prepare(const Options& asked, Options& use,
                                       std::unique_ptr<RunSession>* session) {
  auto parts = std::make_unique<Parts>();
  use = asked;
  if (!asked.replay.empty()) {
    std::string why;
    std::optional<Replay> replay = ReadReplay(asked.replay, &why);
    if (!replay) {
      Say("the replay " + asked.replay + " is refused: " + why);
      return 2;
    }
    if (replay->header.version != CATCAFE_VERSION) {
      Say("the replay " + asked.replay + " is refused: it was recorded by catcafe " + replay->header.version +
          ", and this is catcafe " CATCAFE_VERSION);
      return 2;
    }
    // Without --verify a recording that was cut short still plays. With it the end must exist,
    // because Finish dereferences it unchecked.
    if (asked.verify && !replay->end) {
      Say("the replay " + asked.replay +
          " cannot be verified: it stops before the end of its run (was the "
          "recording cut short?)");
      return 2;
    }
    // A replay plays the run it recorded: its seed, its first scene and speed,
    // one fixed step a frame.
    use.headless = true;
    use.seed = replay->header.seed;
    use.scene = replay->header.scene;
    use.speed = replay->header.speed;
    // Keeps the window between 200 and 8192 a side: a recorded width of 100 opens as 200.
    use.windowWidth = std::clamp(replay->header.screenWidth, 200, 8192);
    use.windowHeight = std::clamp(replay->header.screenHeight, 200, 8192);
    // Moves the replay away, so the header has to be read above this line.
    parts->replay.emplace(std::move(*replay));
  }
  if (!asked.record.empty()) use.fixedStep = true;  // every frame one step, so the replay's frames are the run's
  parts->options = use;
  // The constructor is private, which rules out make_unique here.
  session->reset(new RunSession(std::move(parts)));
  return std::nullopt;
}

std::optional<int> RunSession::OpenOutputs() {
  Parts& p = *parts_;
  if (!p.options.record.empty()) {
    std::string why;
    // Only opens the file; the header waits for Start, when the seed, screen size and settings are
    // known.
    if (!p.recording.Open(p.options.record, &why)) {
      Say(why);
      return 1;
    }
  }
  if (!p.options.report.empty()) {
    // Tried once now, so a report that cannot be written is said before a long run, not after.
    std::string why;
    if (!engine::WriteFileAtomically(p.options.report, "{\"days\": []}\n", &why, engine::kSharedFile)) {
      Say("cannot write the report " + p.options.report + ": " + why);
      return 1;
    }
  }
  if (!p.options.trace.empty() && !GameTrace::Open(p.options.trace)) {
    Say("cannot write the trace " + p.options.trace);
    return 1;
  }
  return std::nullopt;
}

uint64_t RunSession::Seed(uint64_t otherwise) const {
  // A replay's seed is already in the options through Prepare, so it wins over `otherwise`. The
  // method can be const and still store the seed, since only the pointer to Parts is const.
  parts_->seed = parts_->options.seed.value_or(otherwise);
  return parts_->seed;
}

void RunSession::UseStores() {
  if (!parts_->replay) {
    engine::Settings::Use(engine::FileSettings::Open(engine::DataDirectory() / "settings.txt"));
    engine::Analytics::UseSink(
        std::make_unique<engine::JsonLinesAnalyticsSink>(engine::DataDirectory() / "analytics.jsonl"));
    return;
  }
  // The player's own save is never opened: a damaged one stays where it is, untouched.
  auto store = std::make_unique<engine::MemorySettings>();
  for (const auto& [key, value] : parts_->replay->Played().header.settings) store->SetInt(key, value);
  engine::Settings::Use(std::move(store));
  engine::Analytics::UseSink(nullptr);
}

void RunSession::Start() {
  Parts& p = *parts_;
  // The trace digests cost a little: only a recording or a replay needs them.
  p.recorder = std::make_unique<DayRecorder>(p.recording.IsOpen() || p.replay.has_value());
  // Comes before the recording's header, which reads the size back from the camera.
  if (p.replay)
    engine::Camera::SetScreenSize(p.replay->Played().header.screenWidth,
                                  p.replay->Played().header.screenHeight);
  if (p.recording.IsOpen()) {
    ReplayHeader header;
    header.version = CATCAFE_VERSION;
    header.seed = p.seed;
    header.scene = p.options.scene;
    header.speed = p.options.speed;
    header.screenWidth = engine::Camera::ScreenWidth();
    header.screenHeight = engine::Camera::ScreenHeight();
    header.settings = SnapshotSettings();
    p.recording.Begin(header);
  }
  // A replay brings its own inputs, so the bot stays out even when --autoplay is also given.
  if (p.options.autoplay && !p.replay)
    p.bot.emplace(BotOptions{p.options.botSkill, p.seed, true, true, p.options.botPractice});
}

void RunSession::BeforeInput() {
  Parts& p = *parts_;
  p.recorder->Frame();
  // The report is written again as a whole after each new day, so a run that dies later leaves the
  // days finished so far. With --days 2 the run quits once the count reaches 2; 0 sets no limit.
  if (p.recorder->Days().size() > p.daysWritten) {
    p.daysWritten = p.recorder->Days().size();
    if (!p.options.report.empty()) WriteReport();
    if (p.options.days > 0 && static_cast<int>(p.daysWritten) >= p.options.days) engine::Application::Quit();
  }
  if (p.replay) p.replay->BeforeInput();
  // A day that cannot start sends the game back to the title screen, where the bot would only
  // start it again, for ever: the run ends instead.
  if (p.bot && !p.dayRefused && !LevelManager::brokenDifficultyTable.empty()) {
    // Set once, this keeps the message and the quit from repeating and holds the bot back from
    // this frame on.
    p.dayRefused = true;
    Say("the bot stops: the day cannot start, its difficulty table " + LevelManager::brokenDifficultyTable +
        " is refused");
    engine::Application::Quit();
  }
  if (p.bot && !p.dayRefused) p.bot->Frame();
}

void RunSession::AfterInput() {
  Parts& p = *parts_;
  if (p.replay) p.replay->AfterInput();
  p.recording.Frame();
}

bool RunSession::WriteReport() {
  std::string why;
  if (engine::WriteFileAtomically(parts_->options.report, parts_->recorder->ReportText(), &why,
                                  engine::kSharedFile)) return true;
  // Only the first failure is said, but later days still try again. Finish judges by its own last
  // attempt, so an earlier failure that has passed does not change the status.
  if (!parts_->reportFailed) Say("cannot write the report " + parts_->options.report + ": " + why);
  parts_->reportFailed = true;
  return false;
}

int RunSession::Finish(int status) {
  Parts& p = *parts_;
  if (p.dayRefused) status = 1;
  // No recorder means Start never ran: there is nothing to report, close or compare.
  if (!p.recorder) return status;
  // Must precede the report and the digests below, which are read from the recorder.
  p.recorder->Finish();
  if (!p.options.report.empty() && !WriteReport()) status = 1;
  const std::string report = p.recorder->ReportText();
  ReplayEnd end{engine::Time::frameCount, p.recorder->TraceDigest(), Fnv1a(kFnvOffset, report),
                p.recorder->DayDigests()};
  if (p.recording.IsOpen()) {
    std::string why;
    if (!p.recording.Close(end, &why)) {
      Say(why);
      status = 1;
    }
  }
  if (p.replay && p.options.verify) {
    const ReplayEnd& recorded = *p.replay->Played().end;
    std::string what;
    // Tests go from the narrowest finding to the broadest, and only the first is named. Day 0
    // means the days agree and falls through to the whole trace, then the report, then the frame
    // count.
    if (const size_t day = FirstDifferentDay(recorded.days, end.days)) {
      what = "the trace differs by the end of day " + std::to_string(day);
    } else if (recorded.trace != end.trace) {
      what = "the trace differs after the last day";
    } else if (recorded.report != end.report) {
      what = "the report differs";
    } else if (recorded.frame != end.frame) {
      what =
          "it ran " + std::to_string(end.frame) + " frames, the recording " + std::to_string(recorded.frame);
    }
    if (!what.empty()) {
      Say("REPLAY DIFFERS from its recording " + p.options.replay + ": " + what);
      return 1;
    }
    std::printf(
        "catcafe: the replay matches its recording: %lld frames, %zu "
        "days, the same trace and report\n",
        static_cast<long long>(end.frame), end.days.size());
  }
  // A matching replay keeps the status so far, so a report that could not be written still ends
  // the run with 1.
  return status;
}

}  // namespace cafe::app
