/*
 * Stores the replay mark as a key that is present only while a replay is due, and works out which
 * day or level such a replay plays.
 */
#include "game/saves/ReplayDay.h"

#include <algorithm>

#include "engine/platform/StoredSettings.h"
#include "game/saves/StoredValues.h"

namespace cafe {

std::string ReplayDay::Key(int slot) {
  return "ReplayDay" + std::to_string(slot);
}

bool ReplayDay::Load(int slot) {
  const std::string key = Key(slot);
  return StoredIndex(engine::Settings::Current().GetInt(key, 0), 2, key.c_str()) == 1;
}

void ReplayDay::Store(int slot, bool replay) {
  if (replay) {
    engine::Settings::Current().SetInt(Key(slot), 1);
  } else {
    engine::Settings::Current().DeleteKey(Key(slot));
  }
}

int ReplayDay::Played(int stored, bool replay) {
  // A stored 5 replays 4; a stored 1 stays 1.
  return replay ? std::max(1, stored - 1) : stored;
}

}  // namespace cafe
