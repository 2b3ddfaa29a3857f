// The game's icon for the desktop's application menu: a cat face, the customers' own sunny fur,
// peeking over a café cup in the patisserie's strawberry colour, its paws on the rim and a curl of
// steam beside it. Drawn entirely with vector shapes (no emoji glyph), so the same drawing makes
// every square size of the icon theme and the scalable SVG.
#pragma once

#include <string>

#include "engine/render/Image.h"

namespace cafe {

class AppIcon {
 public:
  static engine::Image Draw(int pixels);  // a square picture `pixels` wide; empty when too small
  // Files; false (and one log line) when one cannot be written.
  static bool WritePng(const std::string& path, int pixels);
  static bool WriteSvg(const std::string& path);  // the scalable icon, 256 units square
};

}  // namespace cafe
