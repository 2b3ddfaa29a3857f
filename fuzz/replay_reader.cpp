// Fuzz target for the replay reader (game/bot/Replay.h): any bytes are either refused with one
// line that says why, or read into a replay that the writer turns back into lines the reader
// reads the same again; never a crash or a hang.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/bot/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto replay = cafe::ParseReplay(text, &error);
  if (!replay) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();  // one line, always
    return 0;
  }
  std::string again = cafe::HeaderLine(replay->header) + "\n";
  for (const cafe::ReplayInput& input : replay->inputs) again += cafe::InputLine(input) + "\n";
  if (replay->end) again += cafe::EndLine(*replay->end) + "\n";
  const auto reread = cafe::ParseReplay(again, &error);
  if (!reread || reread->inputs != replay->inputs || reread->header.seed != replay->header.seed ||
      reread->header.settings != replay->header.settings ||
      reread->end.has_value() != replay->end.has_value())
    std::abort();
  return 0;
}
