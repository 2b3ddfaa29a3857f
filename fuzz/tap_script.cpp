// Fuzz target for the tap-script reader (engine::ParseTapScript): any bytes are either read into
// taps in time order, none before the start, at finite points, or refused with one line naming the line number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/TapScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto taps = engine::ParseTapScript(text, &error);
  if (!taps) {
    if (error.rfind("line ", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  for (size_t i = 0; i < taps->size(); ++i) {
    const auto& tap = (*taps)[i];
    if (!(tap.seconds >= 0) || !std::isfinite(tap.world.x) || !std::isfinite(tap.world.y) ||
        (i && tap.seconds < (*taps)[i - 1].seconds)) {
      std::abort();
    }
  }
  return 0;
}
