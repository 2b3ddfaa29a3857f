// Checks on the command line's values that CLI11 does not make by itself, each giving a message that
// names the problem in the player's words ("not a number", "more than one day"), never a range of
// 309 digits. Each is a CLI11 validator: an empty text means the value is fine.
#pragma once

#include <string>

namespace cafe::app {

constexpr double kLongestScreenshotTime = 24 * 60 * 60;  // one day of game time, in seconds

// --at: a finite number of seconds from 0 up to kLongestScreenshotTime
std::string CheckGameTime(const std::string& text);
// --seed: a whole number from 0 to 2^64 - 1 (CLI11 would take "-5" as 2^64 - 5, and clamp 2^64)
std::string CheckSeed(const std::string& text);
// a file or folder name: not empty (an empty variable in a script must not mean "the default")
std::string CheckFileName(const std::string& text);
std::string CheckFolderName(const std::string& text);

}  // namespace cafe::app
