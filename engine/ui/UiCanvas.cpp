/*
 * Sizes the canvas from the camera's current screen size on each call.
 */
#include "engine/ui/UiCanvas.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace engine {

float UiCanvas::ScaleFactor() const {
  const float w = static_cast<float>(Camera::ScreenWidth()) / std::max(1.0f, referenceWidth);
  const float h = static_cast<float>(Camera::ScreenHeight()) / std::max(1.0f, referenceHeight);
  // A 1920 x 1440 screen gives ratios 1.5 and 2; 1.5 keeps the width fitting.
  return std::min(w, h);
}

ScreenRect UiCanvas::Rect() const {
  return {0, 0, static_cast<float>(Camera::ScreenWidth()), static_cast<float>(Camera::ScreenHeight())};
}

}  // namespace engine
