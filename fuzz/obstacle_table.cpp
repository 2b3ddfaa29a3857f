// Fuzz target for the obstacle-table reader (ReadCSV::ParseObstacles): any bytes are either read
// into numbers or refused with a reason that names the table on a single line, never a crash.
// An accepted table, written back as plain numbers with commas, must read to the same numbers.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/tables/ReadCSV.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto numbers = cafe::ReadCSV::ParseObstacles(text, "fuzz.csv", &error);
  if (!numbers) {
    if (error.find("fuzz.csv") == std::string::npos || error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  if (numbers->empty()) std::abort();  // an accepted table has at least one number
  std::string written;
  for (size_t i = 0; i < numbers->size(); ++i) written += (i ? "," : "") + std::to_string((*numbers)[i]);
  const auto again = cafe::ReadCSV::ParseObstacles(written, "fuzz.csv");
  if (!again || *again != *numbers) std::abort();
  return 0;
}
