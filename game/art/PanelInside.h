// Where a panel picture leaves room for a menu's buttons and text: the cream panel inside its
// inner border, the pause panel below its coloured band and above its row of paws. Given as
// fractions of the picture's width and height, so a panel stretched to any size keeps its
// inside in the same place; the art draws its borders from the same figures.
#pragma once

#include <optional>
#include <string_view>

namespace cafe::art {

struct PanelInsets {
  float left, right, top, bottom;  // fractions of the picture's width (left, right) and height
};

// For "ui/panel" and "ui/pause/<look>"; none for any other picture.
std::optional<PanelInsets> PanelInside(std::string_view art);

}  // namespace cafe::art
