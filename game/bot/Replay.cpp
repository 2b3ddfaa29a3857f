/*
 * Turns a run's input into a text of one JSON object per line and back again. The text starts with
 * a header (seed, scene, speed, screen, settings), goes on with events in frame order and may
 * close with an end line of digests. InputRecorder compares each frame's input with the last one's
 * and writes the differences; ParseReplay checks every line before accepting it; InputPlayer hands
 * the events back on the frames they carry. Open, Begin, Frame on each frame and Close is the
 * order recording needs, and the writers and the parser must change together.
 */
#include "game/bot/Replay.h"

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/StoredSettings.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "game/saves/SceneManagement.h"

namespace cafe {
namespace {

using Json = nlohmann::json;

// Indexed by the key's enum value, so the order must match engine::Key. These names are what the
// replay stores: renaming one makes older recordings unreadable, and a new key without a name
// leaves a null pointer that KeyNumber would compare with.
constexpr std::array<const char*, static_cast<size_t>(engine::Key::COUNT)> kKeyNames = {
    "unknown", "escape", "return", "space", "backspace", "tab", "left", "right", "up", "down", "f11", "shift"};
constexpr int kMaxScreen = 16384;
constexpr double kMaxCoordinate = 1e6;
constexpr int kMaxDepth = 8;  // the deepest a replay line nests
constexpr int64_t kMaxFrame = int64_t{1} << 40;

// The deepest nesting of brackets outside strings: a line of a million brackets is refused before
// the parser ever sees it.
int Depth(std::string_view line) {
  // A press line such as {"frame":1,"press":[2,3]} gives 2. Brackets inside strings do not count,
  // and an escaped quote does not end its string.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : line) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') inString = true;
    if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    // Surplus closing brackets can take the count below zero, but the parser stops at the first of
    // them, so nothing after it gets nested.
    if (c == ']' || c == '}') --depth;
  }
  return deepest;
}

// Takes whole numbers only: 5 passes, 5.0 does not. Nothing is written to `out` on failure. `high`
// must be at least 0 and below the largest int64_t, since one more than it is computed here.
bool ReadInt(const Json& j, int64_t low, int64_t high, int64_t* out) {
  if (!j.is_number_integer()) return false;
  // A large unsigned value would turn negative if it were simply cast, so anything above `high`
  // becomes high + 1 and fails the range check below.
  const int64_t v = j.is_number_unsigned() ? (j.get<uint64_t>() > static_cast<uint64_t>(high)
                                                  ? high + 1
                                                  : static_cast<int64_t>(j.get<uint64_t>()))
                                           : j.get<int64_t>();
  if (v < low || v > high) return false;
  *out = v;
  return true;
}

bool ReadPoint(const Json& j, float* x, float* y) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  const double a = j[0].get<double>(), b = j[1].get<double>();
  // The range is checked as double, before the values are narrowed to float.
  if (!std::isfinite(a) || !std::isfinite(b) || std::abs(a) > kMaxCoordinate || std::abs(b) > kMaxCoordinate)
    return false;
  *x = static_cast<float>(a);
  *y = static_cast<float>(b);
  return true;
}

bool ReadSize(const Json& j, int* w, int* h) {
  // Both sides are read into temporaries first, so a bad height does not leave a new width behind.
  int64_t a = 0, b = 0;
  if (!j.is_array() || j.size() != 2 || !ReadInt(j[0], 1, kMaxScreen, &a) ||
      !ReadInt(j[1], 1, kMaxScreen, &b))
    return false;
  *w = static_cast<int>(a);
  *h = static_cast<int>(b);
  return true;
}

// The inverse of DigestText: exactly 16 lowercase hex digits. Sixteen digits of 4 bits fill the 64
// bits exactly, so the multiplication below cannot overflow; capitals are refused.
bool ReadDigest(const Json& j, uint64_t* out) {
  if (!j.is_string()) return false;
  const std::string& s = j.get_ref<const std::string&>();
  if (s.size() != 16) return false;
  uint64_t v = 0;
  for (const char c : s) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return false;
    v = v * 16 + static_cast<uint64_t>(digit);
  }
  *out = v;
  return true;
}

std::string DigestText(uint64_t v) {
  static const char* hex = "0123456789abcdef";
  std::string s(16, '0');
  // Filled from the last digit backwards, keeping the leading zeros that ReadDigest's length check
  // needs: 255 becomes fourteen zeros and "ff".
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = hex[v & 15];
  return s;
}

int KeyNumber(const std::string& name) {
  for (size_t i = 0; i < kKeyNames.size(); ++i) {
    if (name == kKeyNames[i]) return static_cast<int>(i);
  }
  return -1;
}

// The presses (true) and releases (false) that take a button or key from the last frame's state
// to this frame's: what went down, what came up and what is held now.
std::vector<bool> Steps(bool wasHeld, bool down, bool up, bool held) {
  std::vector<bool> steps;
  // The flags do not say in which order things happened, so the earlier state settles it. Not held
  // before, with down, up and held all set, gives press, release, press; held before, with both
  // flags set and not held now, gives release, press, release. A down without an up on something
  // already held adds nothing.
  if (!wasHeld) {
    if (down) steps.push_back(true);
    if (down && up) steps.push_back(false);
    if (down && up && held) steps.push_back(true);
  } else {
    if (up) steps.push_back(false);
    if (up && down) steps.push_back(true);
    if (up && down && !held) steps.push_back(false);
  }
  return steps;
}

// Refuses with the line's number.
std::optional<Replay> Refuse(std::string* error, size_t line, const std::string& why) {
  if (error) *error = (line > 0 ? "line " + std::to_string(line) + ": " : "") + why;
  return std::nullopt;
}

// Returns the reason for refusing, so an empty result means success. Fields are filled in as they
// are checked, and after a refusal `h` may be half filled. Each field is tested with contains
// first, because operator[] on a const JSON object must not be given a missing key.
std::optional<std::string> ReadHeader(const Json& j, ReplayHeader& h) {
  if (!j.is_object() || !j.contains("catcafe_replay")) return "it is not a Cat Café replay";
  int64_t revision = 0;
  if (!ReadInt(j["catcafe_replay"], 1, std::numeric_limits<int32_t>::max(), &revision))
    return "the format revision is not a whole number from 1";
  // Older revisions pass this check, so raising kRevision means the code below must still cope
  // with their headers.
  if (revision > ReplayHeader::kRevision)
    return "it was written in format revision " + std::to_string(revision) +
           ", and this build reads revision " + std::to_string(ReplayHeader::kRevision);
  if (!j.contains("version") || !j["version"].is_string() ||
      j["version"].get_ref<const std::string&>().empty() ||
      j["version"].get_ref<const std::string&>().size() > 64)
    return "the build version is missing";
  h.version = j["version"].get<std::string>();
  // Does not go through ReadInt, whose int64_t limit would shut out the upper half of the 64-bit
  // seeds.
  if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return "the seed is not a whole number from 0";
  h.seed = j["seed"].get<uint64_t>();
  int64_t scene = 0;
  if (!j.contains("scene") || !ReadInt(j["scene"], 0, 5, &scene))
    return "the first scene is not a build index 0-5";
  h.scene = static_cast<int>(scene);
  if (!j.contains("speed") || !j["speed"].is_number() || !std::isfinite(j["speed"].get<double>()) ||
      j["speed"].get<double>() <= 0 || j["speed"].get<double>() > 100)
    return "the speed is not a number above 0 and at most 100";
  h.speed = j["speed"].get<float>();
  if (!j.contains("screen") || !ReadSize(j["screen"], &h.screenWidth, &h.screenHeight))
    return "the screen size is not two whole numbers 1-16384";
  if (!j.contains("settings") || !j["settings"].is_object()) return "the stored settings are missing";
  for (const auto& [key, value] : j["settings"].items()) {
    int64_t v = 0;
    // Only the game's own keys may come in from a file, and the message quotes no more than 40
    // characters of a stray one.
    if (!IsSettingKey(key)) return "\"" + key.substr(0, 40) + "\" is not a stored setting of the game";
    if (!ReadInt(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), &v))
      return "the setting " + key + " is not a 32-bit whole number";
    h.settings.emplace_back(key, static_cast<int>(v));
  }
  return std::nullopt;
}

}  // namespace

bool IsSettingKey(std::string_view key) {
  for (const std::string_view name : SceneManagement::kPropertyNames) {
    if (key == name) return true;
    // A property stored as "abc" allows "abc" and "abc0", but by that name neither "abc1" nor
    // "abc00".
    if (key.size() == name.size() + 1 && key.starts_with(name) && key.back() == '0') return true;
  }
  return false;
}

std::vector<std::pair<std::string, int>> SnapshotSettings() {
  std::vector<std::pair<std::string, int>> out;
  const engine::StoredSettings& store = engine::Settings::Current();
  for (const std::string_view name : SceneManagement::kPropertyNames) {
    // The same two spellings that IsSettingKey accepts, so a snapshot written to a header can be
    // read back. Keys the store lacks are left out, which keeps unset apart from set to 0.
    for (const std::string& key : {std::string(name), std::string(name) + "0"}) {
      if (store.HasKey(key)) out.emplace_back(key, store.GetInt(key));
    }
  }
  return out;
}

// Goes through the text once, refusing at the first bad line with its number. The end line is
// optional, so a recording that broke off between lines still parses, with `end` empty.
std::optional<Replay> ParseReplay(std::string_view text, std::string* error) {
  Replay replay;
  size_t number = 0;
  int64_t lastFrame = 0;
  size_t start = 0;
  bool headerRead = false;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // After a final newline this is the text's size and the loop stops, so a closing newline does
    // not count as an empty line.
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return Refuse(error, number, "an empty line");
    // Length and depth are checked before parsing, so that an oversized or deeply nested line
    // never reaches the parser.
    if (line.size() > kMaxReplayLine) return Refuse(error, number, "the line is too long");
    if (Depth(line) > kMaxDepth) return Refuse(error, number, "the line nests too deep");
    // With exceptions turned off, bad JSON comes back as a discarded value.
    const Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded()) {
      return Refuse(error, number, number == 1 ? "it is not a Cat Café replay" : "the line is not JSON");
    }
    if (!headerRead) {
      if (auto why = ReadHeader(j, replay.header)) return Refuse(error, number, *why);
      headerRead = true;
      continue;
    }
    if (replay.end) return Refuse(error, number, "a line after the end of the run");
    if (!j.is_object()) return Refuse(error, number, "the line is not an event");
    int64_t frame = 0;
    if (!j.contains("frame") || !ReadInt(j["frame"], 1, kMaxFrame, &frame))
      return Refuse(error, number, "the frame is not a whole number from 1");
    // Equal frames are fine, since one frame can hold several events: 10, 10, 12 passes, and an 11
    // after that is refused. InputPlayer relies on this order, as it stops at the first event of a
    // later frame.
    if (frame < lastFrame)
      return Refuse(error, number,
                    "frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
    lastFrame = frame;
    int kinds = 0;
    // "down" is not in the list because it only accompanies "key". Having exactly one kind is what
    // lets the branches below test them in any order.
    for (const char* k : {"press", "release", "move", "key", "focus", "screen", "end"})
      kinds += j.contains(k) ? 1 : 0;
    if (kinds != 1) return Refuse(error, number, "the line is not exactly one event");
    ReplayInput input;
    input.frame = frame;
    if (j.contains("end")) {
      const Json& e = j["end"];
      ReplayEnd done;
      done.frame = frame;
      if (!e.is_object() || !e.contains("trace") || !ReadDigest(e["trace"], &done.trace) ||
          !e.contains("report") || !ReadDigest(e["report"], &done.report) || !e.contains("days") ||
          !e["days"].is_array())
        return Refuse(error, number, "the end does not hold the trace's and the report's digests");
      for (const Json& d : e["days"]) {
        uint64_t digest = 0;
        if (!ReadDigest(d, &digest)) return Refuse(error, number, "a day's digest is not 16 hex digits");
        done.days.push_back(digest);
      }
      // The end is kept apart from the inputs; once it is set, any further line is refused.
      replay.end = std::move(done);
      continue;
    }
    if (j.contains("press") || j.contains("release") || j.contains("move")) {
      const char* name = j.contains("press") ? "press" : j.contains("release") ? "release" : "move";
      input.kind = j.contains("press")     ? InputKind::PRESS
                   : j.contains("release") ? InputKind::RELEASE
                                           : InputKind::MOVE;
      if (!ReadPoint(j[name], &input.x, &input.y))
        return Refuse(error, number, std::string("the ") + name + " is not a point of two numbers");
    } else if (j.contains("key")) {
      // A key that is not a string and a name not in the table both end up as -1.
      const int key = j["key"].is_string() ? KeyNumber(j["key"].get<std::string>()) : -1;
      if (key < 0) return Refuse(error, number, "the key is not one the game knows");
      if (!j.contains("down") || !j["down"].is_boolean())
        return Refuse(error, number, "the key has no \"down\" true or false");
      input.kind = j["down"].get<bool>() ? InputKind::KEY_DOWN : InputKind::KEY_UP;
      input.key = key;
    } else if (j.contains("focus")) {
      if (!j["focus"].is_boolean()) return Refuse(error, number, "the focus is not true or false");
      input.kind = InputKind::FOCUS;
      input.focus = j["focus"].get<bool>();
    } else {
      // Only "screen" can be left here: exactly one kind is present and the others have been
      // handled.
      input.kind = InputKind::SCREEN;
      if (!ReadSize(j["screen"], &input.width, &input.height))
        return Refuse(error, number, "the screen size is not two whole numbers 1-16384");
    }
    replay.inputs.push_back(input);
  }
  if (!headerRead) return Refuse(error, 0, "the file is empty");
  return replay;
}

std::optional<Replay> ReadReplay(const std::string& path, std::string* error) {
  std::string text, why;
  // The size limit goes into the read itself, so an oversized file is refused before any parsing.
  const engine::ReadResult read = engine::ReadWholeFile(path, &text, &why, kMaxReplayBytes);
  if (read != engine::ReadResult::OK) {
    if (error)
      *error =
          read == engine::ReadResult::MISSING ? "there is no such file" : "it cannot be read (" + why + ")";
    return std::nullopt;
  }
  return ParseReplay(text, error);
}

std::string HeaderLine(const ReplayHeader& header) {
  // The ordered type keeps the fields in the order they are set here. dump() without an indent
  // escapes line breaks inside strings, so a record always stays on one line.
  nlohmann::ordered_json j;
  j["catcafe_replay"] = ReplayHeader::kRevision;
  j["version"] = header.version;
  j["seed"] = header.seed;
  j["scene"] = header.scene;
  j["speed"] = header.speed;
  j["screen"] = {header.screenWidth, header.screenHeight};
  // Set even when there are no settings, because ReadHeader insists on an object.
  j["settings"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : header.settings) j["settings"][key] = value;
  return j.dump();
}

std::string InputLine(const ReplayInput& input) {
  nlohmann::ordered_json j;
  j["frame"] = input.frame;
  switch (input.kind) {
    case InputKind::PRESS:
      j["press"] = {input.x, input.y};
      break;
    case InputKind::RELEASE:
      j["release"] = {input.x, input.y};
      break;
    case InputKind::MOVE:
      j["move"] = {input.x, input.y};
      break;
    case InputKind::KEY_DOWN:
    case InputKind::KEY_UP:
      // The key is used as an index unchecked, so it must lie within kKeyNames; the recorder and
      // the parser both see to that.
      j["key"] = kKeyNames[static_cast<size_t>(input.key)];
      j["down"] = input.kind == InputKind::KEY_DOWN;
      break;
    case InputKind::FOCUS:
      j["focus"] = input.focus;
      break;
    case InputKind::SCREEN:
      j["screen"] = {input.width, input.height};
      break;
  }
  return j.dump();
}

std::string EndLine(const ReplayEnd& end) {
  nlohmann::ordered_json j;
  j["frame"] = end.frame;
  j["end"]["trace"] = DigestText(end.trace);
  j["end"]["report"] = DigestText(end.report);
  // Created explicitly so that a run without finished days writes [], which the parser requires,
  // rather than no field at all.
  j["end"]["days"] = nlohmann::ordered_json::array();
  for (const uint64_t d : end.days) j["end"]["days"].push_back(DigestText(d));
  return j.dump();
}

// ---- recording ----

bool InputRecorder::Open(const std::string& path, std::string* error) {
  // Binary mode keeps line ends as a bare newline on every platform; an existing file at this path
  // is emptied.
  file_.open(path, std::ios::binary | std::ios::trunc);
  if (!file_) {
    if (error) *error = "cannot write the replay " + path;
    return false;
  }
  path_ = path;
  return true;
}

void InputRecorder::Begin(const ReplayHeader& header) {
  // Sets what the first Frame compares with. The screen size comes from the header, so a screen
  // line is written only if the real size differs from it.
  keys_.assign(static_cast<size_t>(engine::Key::COUNT), false);
  width_ = header.screenWidth;
  height_ = header.screenHeight;
  focus_ = true;  // a run starts with the focus: a window that has none yet records it losing it
  file_ << HeaderLine(header) << '\n';
  // Flushed at once, so the header reaches the file even if the run breaks off later.
  file_.flush();
}

void InputRecorder::Write(const ReplayInput& input) {
  file_ << InputLine(input) << '\n';
}

// Call once a frame, when the engine's input flags already describe that frame. It does nothing
// while no file is open.
void InputRecorder::Frame() {
  if (!file_.is_open()) return;
  const int64_t frame = engine::Time::frameCount;
  if (engine::Camera::ScreenWidth() != width_ || engine::Camera::ScreenHeight() != height_) {
    width_ = engine::Camera::ScreenWidth();
    height_ = engine::Camera::ScreenHeight();
    Write({.frame = frame, .kind = InputKind::SCREEN, .width = width_, .height = height_});
  }
  const float x = engine::Input::mousePosition.x, y = engine::Input::mousePosition.y;
  const bool down = engine::Input::GetMouseButtonDown(0), up = engine::Input::GetMouseButtonUp(0);
  const bool held = engine::Input::GetMouseButton(0);
  const std::vector<bool> steps = Steps(held_, down, up, held);
  for (const bool press : steps)
    Write({.frame = frame, .kind = press ? InputKind::PRESS : InputKind::RELEASE, .x = x, .y = y});
  // Movement is recorded only while the button is held; a press or release line already carries
  // its own position. Moving the pointer without pressing therefore leaves no trace in the replay.
  if (steps.empty() && held && (x != x_ || y != y_))
    Write({.frame = frame, .kind = InputKind::MOVE, .x = x, .y = y});
  held_ = held;
  x_ = x;
  y_ = y;
  // Starts at 1 to leave out "unknown".
  for (size_t k = 1; k < keys_.size(); ++k) {
    const auto key = static_cast<engine::Key>(k);
    const bool keyDown = engine::Input::GetKeyDown(key), keyUp = engine::Input::GetKeyUp(key);
    const bool keyHeld = engine::Input::GetKey(key);
    if (!keyDown && !keyUp) continue;
    for (const bool press : Steps(keys_[k], keyDown, keyUp, keyHeld))
      Write({.frame = frame,
             .kind = press ? InputKind::KEY_DOWN : InputKind::KEY_UP,
             .key = static_cast<int>(k)});
    keys_[k] = keyHeld;
  }
  if (engine::Application::HasFocus() != focus_) {
    focus_ = engine::Application::HasFocus();
    Write({.frame = frame, .kind = InputKind::FOCUS, .focus = focus_});
  }
  if (!file_ && !failed_) failed_ = true;
}

bool InputRecorder::Close(const ReplayEnd& end, std::string* error) {
  if (!file_.is_open()) return false;
  file_ << EndLine(end) << '\n';
  file_.flush();
  // Checked after the flush, so that a failure in writing out buffered lines is noticed too. If no
  // file was open, the function has already returned false without touching `error`.
  const bool ok = static_cast<bool>(file_) && !failed_;
  file_.close();
  if (!ok && error) *error = "the replay " + path_ + " could not be written whole";
  return ok;
}

// ---- playing ----

InputPlayer::InputPlayer(Replay replay) : replay_(std::move(replay)) {}

int64_t InputPlayer::LastFrame() const {
  if (replay_.end) return replay_.end->frame;
  const int64_t last = replay_.inputs.empty() ? 0 : replay_.inputs.back().frame;
  // Without an end line, playing goes on for 60 frames past the last input: one at frame 500 gives
  // 560, and no inputs at all gives 60.
  return last + 60;
}

// Delivers screen sizes, presses and releases, and leaves the other kinds to AfterInput. Each of
// the two walks the whole list with its own position, so neither takes events from the other.
void InputPlayer::BeforeInput() {
  const int64_t frame = engine::Time::frameCount;
  for (; next_ < replay_.inputs.size() && replay_.inputs[next_].frame <= frame; ++next_) {
    const ReplayInput& in = replay_.inputs[next_];
    // An event whose frame has already gone by is dropped, not delivered late, so this must be
    // called on every frame.
    if (in.frame < frame) continue;
    switch (in.kind) {
      case InputKind::SCREEN:
        engine::Camera::SetScreenSize(in.width, in.height);
        break;
      case InputKind::PRESS:
        engine::Input::InjectPress({in.x, in.y});
        break;
      case InputKind::RELEASE:
        engine::Input::InjectRelease({in.x, in.y});
        break;
      default:
        break;
    }
  }
}

void InputPlayer::AfterInput() {
  const int64_t frame = engine::Time::frameCount;
  for (; nextAfter_ < replay_.inputs.size() && replay_.inputs[nextAfter_].frame <= frame; ++nextAfter_) {
    const ReplayInput& in = replay_.inputs[nextAfter_];
    if (in.frame < frame) continue;
    switch (in.kind) {
      case InputKind::MOVE:
        engine::Input::MovePointer({in.x, in.y});
        break;
      case InputKind::KEY_DOWN:
        // The cast relies on the range that KeyNumber guarantees for parsed replays.
        engine::Input::PressKey(static_cast<engine::Key>(in.key));
        break;
      case InputKind::KEY_UP:
        engine::Input::ReleaseKey(static_cast<engine::Key>(in.key));
        break;
      case InputKind::FOCUS:
        engine::Application::SetFocus(in.focus);
        break;
      default:
        break;
    }
  }
  // Comes after the loop, so events on the very last frame are still delivered before the game is
  // told to quit.
  if (frame >= LastFrame()) engine::Application::Quit();
}

}  // namespace cafe
