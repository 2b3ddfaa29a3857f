// Whether a save slot's next café day is a replay of the day just won, played again for its stars
// only. Kept in the slot beside its 27 properties, as KeptStars keeps the stars: "ReplayDay"
// followed by the slot number ("ReplayDay0"), 1 for a replay; a missing key is no replay, and so
// is any other value (a hand-edited file), with one log line where it is read. "Play Again" on the end screen sets
// it; "Next Day", the shop's start and a new game (SceneManagement::ClearSlot) clear it. A replay
// plays the café's row before its stored level (the won day's row: the win has already moved the
// café on) and the slot's day before its stored day, and its end screen books no money.
#pragma once

#include <string>

namespace cafe {

class ReplayDay {
 public:
  static std::string Key(int slot);
  static bool Load(int slot);                // false when missing, 0, or another value (one log line)
  static void Store(int slot, bool replay);  // 1, or the key removed
  // The level or day a café plays from the stored one: for a replay the one before it, never below 1.
  static int Played(int stored, bool replay);
};

}  // namespace cafe
