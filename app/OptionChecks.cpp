/*
 * Validators for game times, seeds and names: each returns an empty string to accept the text, or
 * the message to show. They look at the raw text, before CLI11 converts it.
 */
#include "app/OptionChecks.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace cafe::app {

std::string CheckGameTime(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double seconds = std::strtod(start, &end);
  // "12s" stops strtod at the "s", short of the end. Empty text would pass that comparison, so it
  // is tested by itself.
  if (text.empty() || end != start + text.size()) return text + " is not a number of seconds";
  // Every comparison with NaN is false, so the range checks below would let it through.
  if (std::isnan(seconds)) return text + " is not a number";
  if (seconds < 0) return text + " is before the start; the game time starts at 0";
  // strtod gives infinity for "inf" and for numbers too large for a double, such as 1e309.
  if (std::isinf(seconds) || seconds > kLongestScreenshotTime) {
    return text + " is more than one day of game time (at most " +
           std::to_string(static_cast<int>(kLongestScreenshotTime)) + " seconds)";
  }
  return {};
}

std::string CheckSeed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first != std::string::npos && text[first] == '-') {
    return text + " is negative; a seed is a whole number from 0 to " + std::to_string(UINT64_MAX);
  }
  uint64_t seed = 0;
  const char* digits = text.c_str() + (first == std::string::npos ? text.size() : first);
  // Only overflow is refused here, such as 18446744073709551616 (2^64); text that is no number at
  // all is left to CLI11's own conversion.
  if (std::from_chars(digits, text.c_str() + text.size(), seed).ec == std::errc::result_out_of_range) {
    return text + " is too large; a seed is a whole number from 0 to " + std::to_string(UINT64_MAX);
  }
  return {};
}

std::string CheckFileName(const std::string& text) {
  return text.empty() ? "the file name is empty" : std::string();
}

std::string CheckFolderName(const std::string& text) {
  return text.empty() ? "the folder name is empty" : std::string();
}

}  // namespace cafe::app
