/*
 * Compares the screen height on each call; exactly 500 points gives 1.
 */
#include "game/presentation/PhoneSize.h"

#include "engine/render/Camera.h"

namespace cafe::PhoneSize {

float Scale() {
  return engine::Camera::ScreenHeightPoints() < kTallestPhone ? kScale : 1;
}

}  // namespace cafe::PhoneSize
