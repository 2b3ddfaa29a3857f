// Fuzz target for the difficulty-table reader (ReadCSV::ParseDifficulty): any bytes are either
// read into one row per line or refused with a reason naming the table and a line that exists,
// on a single line of log, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/tables/DayDifficulty.h"
#include "game/tables/ReadCSV.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto rows = cafe::ReadCSV::ParseDifficulty(text, "fuzz.csv", &error);
  size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (!rows) {
    if (error.rfind("Difficulty table fuzz.csv, line ", 0) != 0 || error.find('\n') != std::string::npos)
      std::abort();
    const long line =
        std::strtol(error.c_str() + std::string_view("Difficulty table fuzz.csv, line ").size(), nullptr, 10);
    if (line < 1 || static_cast<size_t>(line) > lines) std::abort();
    return 0;
  }
  if (rows->size() != lines) std::abort();  // one row per line, no line dropped
  return 0;
}
