// Fuzz target for the café layout and customer-kind readers: any bytes are either read into a
// layout with every record it needs and values in range, or refused with one line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/scenes/CafeLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto kinds = cafe::ParseCustomerKinds(text, &error)) {
    for (const auto& kind : *kinds) {
      if (kind.kind.empty() || kind.queuePatience <= 0 || kind.look < 0 || kind.look > 6) std::abort();
    }
  } else if (error.empty() || error.find('\n') != std::string::npos) {
    std::abort();
  }
  error.clear();
  if (const auto layout = cafe::ParseCafeLayout(text, 0, 7, &error)) {
    if (layout->tables.empty() || layout->line.empty() || layout->menu.empty() || layout->kinds.empty())
      std::abort();
    for (int kind : layout->kinds) {
      if (kind < 0 || kind >= 7) std::abort();
    }
  } else if (error.empty() || error.find('\n') != std::string::npos) {
    std::abort();
  }
  return 0;
}
