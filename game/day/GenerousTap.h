// Generous taps (an accessibility setting): a tap on the café floor that misses every collider
// goes to the nearest tappable target within Accessibility::kGenerousTapPixels on the screen, if
// there is one, before it would count as a walk. "Tappable" is the tap dispatcher's judgement of
// a tap at that place (it would do something other than walk). The distance is from the tap to
// the nearest point of the target's collider, in screen pixels, so the reach is the same for a
// finger on any screen and at any camera size.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace cafe {

class GenerousTap {
 public:
  // Where a missed tap at `screen` should land instead: a screen point inside the nearest collider
  // within `reachPixels` for which `tappable(worldPoint)` holds; none when there is none.
  static std::optional<engine::Vector2> Redirect(engine::Vector2 screen, const engine::Camera& camera,
                                                 float reachPixels,
                                                 const std::function<bool(engine::Vector2)>& tappable);
};

}  // namespace cafe
