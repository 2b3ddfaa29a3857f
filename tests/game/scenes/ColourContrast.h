// WCAG's contrast of two colours (1 to 21), by their relative luminance: the menu tests measure
// captions with it, the café tests the patience meter on the floor.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/render/Color.h"

namespace cafe::testing {

inline double Contrast(engine::Color a, engine::Color b) {
  auto luminance = [](engine::Color c) {
    auto channel = [](float v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace cafe::testing
