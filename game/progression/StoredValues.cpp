/*
 * Replaces an unusable stored number with the lowest allowed one, so callers can index or scale
 * with the result directly.
 */
#include "game/progression/StoredValues.h"

#include <string>

#include "engine/core/Log.h"

namespace cafe {

int StoredIndex(int value, int count, const char* what) {
  if (value >= 0 && value < count) return value;
  engine::Log::Write(std::string("Stored ") + what + " " + std::to_string(value) + " is out of range 0-" +
                     std::to_string(count - 1) + "; using 0");
  return 0;
}

int StoredCafe(int value) { return StoredIndex(value, 3, "café"); }

int StoredLevel(int value, const char* what) {
  if (value >= 1) return value;
  // A missing property loads as 0, so 0 becomes 1 without a log line.
  if (value < 0) {
    engine::Log::Write(std::string("Stored ") + what + " " + std::to_string(value) + " is below 1; using 1");
  }
  return 1;
}

}  // namespace cafe
