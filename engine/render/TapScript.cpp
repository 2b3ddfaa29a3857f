#include "engine/render/TapScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/TextLines.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"

namespace engine {
namespace {

// The next whitespace-separated word of `s`, removed from it.
std::string_view NextWord(std::string_view& s) {
  s = TrimSpaces(s);
  size_t end = 0;
  while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  return word;
}

// The whole word must be one finite number. from_chars takes no leading plus, so one is dropped
// first; the check on `end` refuses leftovers, as in "1.5s", and isfinite refuses "inf" and "nan",
// which from_chars accepts.
std::optional<double> ParseNumber(std::string_view word) {
  double value = 0;
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::vector<ScriptedTap>> ParseTapScript(std::string_view text, std::string* error) {
  std::vector<ScriptedTap> taps;
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  const bool read = ForEachContentLine(text, [&](int number, std::string_view line) {
    lineNumber = number;
    std::optional<double> numbers[3];
    for (auto& value : numbers) {
      const std::string_view word = NextWord(line);
      if (word.empty()) return fail("expected \"SECONDS X Y\"");
      value = ParseNumber(word);
      if (!value) return fail(QuoteForLog(word) + " is not a number");
      // A coordinate is kept as a float: 1e300 would tap at infinity.
      if (&value != &numbers[0] && std::fabs(*value) > std::numeric_limits<float>::max())
        return fail(QuoteForLog(word) + " is beyond the range of a coordinate");
    }
    if (!TrimSpaces(line).empty()) return fail("expected \"SECONDS X Y\" and nothing after it");
    if (*numbers[0] < 0) return fail("a tap cannot come before the start (negative seconds)");
    taps.push_back({*numbers[0], {static_cast<float>(*numbers[1]), static_cast<float>(*numbers[2])}});
    return true;
  });
  if (!read) return std::nullopt;
  // Same-time taps keep their order in the file.
  std::stable_sort(taps.begin(), taps.end(),
                   [](const ScriptedTap& a, const ScriptedTap& b) { return a.seconds < b.seconds; });
  return taps;
}

TapPlayer::TapPlayer(std::vector<ScriptedTap> taps) : taps_(std::move(taps)) {}

// The small margin lets a tap at 1.0 play when the clock reads 0.9999999999. Other taps already
// due wait for later calls.
void TapPlayer::InjectDue() {
  const Camera* camera = Camera::Main();
  // Without a camera the tap is not used up; it stays next in line.
  if (!camera) return;
  // One tap a frame at most: a press and its release take two frames, and a second press in the
  // same frame would be lost.
  if (next_ < taps_.size() && taps_[next_].seconds <= Time::time + 1e-9) {
    const Vector3 screen = camera->WorldToScreenPoint({taps_[next_].world.x, taps_[next_].world.y, 0});
    Input::InjectTap({screen.x, screen.y});
    ++next_;
  }
}

}  // namespace engine
