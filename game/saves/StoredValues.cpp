/*
 * Clamps stored numbers to something usable, logging each out-of-range index; the index readers
 * all go through StoredIndex, so they share one fallback, 0.
 */
#include "game/saves/StoredValues.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace cafe {

int StoredIndex(int value, int count, const char* what) {
  if (value >= 0 && value < count) return value;
  engine::Log::Write(std::string("Stored ") + what + " " + std::to_string(value) + " is out of range 0-" +
                     std::to_string(count - 1) + "; using 0");
  return 0;
}

// A count out of range reads as 0, leaving only item 0. With count 4 and bought 2, usable is 3, so
// an equipped 3 gives 0.
int EquippedIndex(int equipped, int bought, int count, const char* what) {
  const std::string owned = std::string(what) + " bought";
  const int usable = StoredIndex(bought, count, owned.c_str()) + 1;
  return StoredIndex(equipped, std::min(usable, count), what);
}

int StoredCafe(int value) { return StoredIndex(value, 3, "café"); }

int StoredLevel(int value, const char* what) {
  if (value >= 1) return value;
  if (value < 0) {
    engine::Log::Write(std::string("Stored ") + what + " " + std::to_string(value) + " is below 1; using 1");
  }
  return 1;
}

}  // namespace cafe
