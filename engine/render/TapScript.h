// A tap script: taps at given game times, at points in world units, played through the same
// input path as the pointer (so the tap guard, the UI and the hit test see them as a player's).
// One tap a line, "SECONDS X Y"; `#` starts a comment; blank lines are skipped. Scenario tests, the
// program's `--taps FILE` and bug reports use it. A bad line is refused with its line number and
// nothing of the script is kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ScriptedTap {
  double seconds = 0;  // game time (scaled) at which the finger goes down
  Vector2 world;       // where, in world units
};

// The taps of a script in time order, or nothing (and `error` says which line and why).
std::optional<std::vector<ScriptedTap>> ParseTapScript(std::string_view text, std::string* error);

// Plays taps: call InjectDue at the start of each frame's input, before the input reads its
// events; every tap whose time has come is pressed in this frame and released in the next.
class TapPlayer {
 public:
  explicit TapPlayer(std::vector<ScriptedTap> taps);
  void InjectDue();  // converts through the main camera as it stands now
  bool Finished() const { return next_ >= taps_.size(); }
  size_t Played() const { return next_; }

 private:
  std::vector<ScriptedTap> taps_;
  size_t next_ = 0;
};

}  // namespace engine
