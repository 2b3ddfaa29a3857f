// Fuzz target for the stored-settings file reader (FileSettings::Parse): any bytes must be either
// refused or read into settings that the writer turns back into exactly the same bytes (the reader
// accepts only what the writer makes), and never crash. Each input is read twice: as it is (header,
// checksum), and with a right checksum line appended, so mutations reach the line parser too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/FileSettings.h"

namespace {

void Check(std::string_view text) {
  std::string reason;
  const auto values = engine::FileSettings::Parse(text, &reason);
  if (!values) {
    if (reason.empty()) std::abort();  // a refusal always says why (it goes into the log line)
    return;
  }
  const std::string written = engine::FileSettings::Serialize(*values);
  if (written != text) std::abort();
  const auto again = engine::FileSettings::Parse(written);
  if (!again || *again != *values) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text);
  char checksum[16];
  std::snprintf(checksum, sizeof checksum, "%08x", engine::FileSettings::Checksum(text));
  Check(std::string(text) + "crc32 " + checksum + "\n");
  return 0;
}
