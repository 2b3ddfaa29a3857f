// Where the end of the day's background draws the day's verdict (a trophy, a crying cat): a
// square given as fractions of the picture's width and height, so the end screen's buttons and
// panel can be kept off it on any screen; the art draws the verdict from the same figures.
#pragma once

#include <optional>
#include <string_view>

namespace cafe::art {

struct PictureSquare {
  float left, top, width, height;  // fractions of the picture's width (left, width) and height
};

// For "ui/end/win/<look>" and "ui/end/lose/<look>"; none for any other picture.
std::optional<PictureSquare> EndVerdict(std::string_view art);

}  // namespace cafe::art
