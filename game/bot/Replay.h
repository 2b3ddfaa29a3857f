// Replays: a run written down so that it can be played again exactly. A replay file is JSON lines:
// first the header (the build version, the random seed, the first scene, the day's speed, the
// screen's size and the stored settings the run started from), then one line per input event with
// the frame it came in (the pointer pressed, released or dragged at a screen point, a key down or
// up, the window losing or regaining focus, the screen changing size), and last the end: the frame
// the run stopped after and the digests of its trace, of its report and of the trace at each day's
// end. Every frame is one fixed step, so the same seed, settings and events give the same run.
//
//   {"catcafe_replay":1,"version":"0.1.0","seed":7,"scene":0,"speed":1,"screen":[1280,720],"settings":{...}}
//   {"frame":212,"press":[640.5,360]}
//   {"frame":213,"release":[640.5,360]}
//   {"frame":9310,"end":{"trace":"...","report":"...","days":["..."]}}
//
// The recorder writes the events as they come (a run cut short keeps what it played); the player
// feeds them back into the frames' input. The reader refuses anything else with one line saying
// where and why: not a replay, a later format, a missing or bad field, frames out of order,
// events after the end.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cafe {

struct ReplayHeader {
  static constexpr int kRevision = 1;  // the format; a reader refuses later ones
  std::string version;                 // the build that recorded it
  uint64_t seed = 1;
  int scene = 0;    // the first scene by build index
  float speed = 1;  // the day's time scale
  int screenWidth = 1280, screenHeight = 720;
  std::vector<std::pair<std::string, int>> settings;  // the stored settings at the start
};

enum class InputKind { PRESS, RELEASE, MOVE, KEY_DOWN, KEY_UP, FOCUS, SCREEN };

struct ReplayInput {
  int64_t frame = 0;
  InputKind kind = InputKind::PRESS;
  float x = 0, y = 0;         // PRESS, RELEASE, MOVE: screen pixels
  int key = 0;                // KEY_DOWN, KEY_UP: an engine::Key
  bool focus = true;          // FOCUS
  int width = 0, height = 0;  // SCREEN
  bool operator==(const ReplayInput&) const = default;
};

struct ReplayEnd {
  int64_t frame = 0;           // the last frame played
  uint64_t trace = 0;          // digest of the whole trace
  uint64_t report = 0;         // digest of the report text
  std::vector<uint64_t> days;  // digest of the trace at the end of each day
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayInput> inputs;  // in frame order
  std::optional<ReplayEnd> end;     // absent when the recording was cut short
};

// The whole text of a replay file, or nothing with `error` saying what is wrong ("line 3: ...").
std::optional<Replay> ParseReplay(std::string_view text, std::string* error);
// Reads and parses a file (at most kMaxReplayBytes); `error` names the file's fault in one line.
std::optional<Replay> ReadReplay(const std::string& path, std::string* error);
constexpr size_t kMaxReplayBytes = 256u << 20;
constexpr size_t kMaxReplayLine = 64u << 10;

// The lines as written, each without its line break.
std::string HeaderLine(const ReplayHeader& header);
std::string InputLine(const ReplayInput& input);
std::string EndLine(const ReplayEnd& end);

// The stored settings a run starts from: the slot's and the unsuffixed keys that hold a value.
std::vector<std::pair<std::string, int>> SnapshotSettings();
bool IsSettingKey(std::string_view key);

// Writes what the frames' input does, as it happens. Frame runs after the frame's input has been
// read (the events pumped, taps applied).
class InputRecorder {
 public:
  bool Open(const std::string& path, std::string* error);  // before anything runs
  void Begin(const ReplayHeader& header);                  // right before the first scene
  void Frame();
  bool Close(const ReplayEnd& end, std::string* error);  // writes the end line
  bool IsOpen() const { return file_.is_open(); }

 private:
  void Write(const ReplayInput& input);
  std::ofstream file_;
  std::string path_;
  bool held_ = false;
  std::vector<bool> keys_;
  bool focus_ = true;
  int width_ = 0, height_ = 0;
  float x_ = 0, y_ = 0;
  bool failed_ = false;
};

// Feeds a replay's events into the frames. BeforeInput runs before Input::BeginFrame (the screen
// size, the pointer), AfterInput after it (keys, focus, and the end of the run).
class InputPlayer {
 public:
  explicit InputPlayer(Replay replay);
  void BeforeInput();
  void AfterInput();
  const Replay& Played() const { return replay_; }
  int64_t LastFrame() const;  // the end's frame, or a second after the last event without one

 private:
  Replay replay_;
  size_t next_ = 0;       // the next event for BeforeInput
  size_t nextAfter_ = 0;  // and for AfterInput
};

}  // namespace cafe
