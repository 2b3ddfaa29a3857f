/*
 * Converts between screen pixels and world units with one scale for both axes, measured from the
 * middle of the screen, where the camera object's position appears. Both conversions take the
 * scale from PixelsPerUnit, so they undo each other in x and y, up to rounding, while camera and
 * screen stay unchanged.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
int screenWidth = 1280;
int screenHeight = 720;
}  // namespace

void Camera::SetScreenSize(int widthPixels, int heightPixels) {
  // At least one pixel each way, so Aspect never divides by zero.
  screenWidth = std::max(1, widthPixels);
  screenHeight = std::max(1, heightPixels);
}
int Camera::ScreenWidth() {
  return screenWidth;
}
int Camera::ScreenHeight() {
  return screenHeight;
}

float Camera::Aspect() const {
  return static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
}

float Camera::PixelsPerUnit() const {
  // A zero or negative size would flip or collapse the view; treat it as the smallest sane one.
  const float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  const float byHeight = static_cast<float>(screenHeight) / (2.0f * size);
  // The smaller scale wins: at 1280 x 720 with size 50, height gives 7.2, but a minimum width of
  // 200 gives 6.4, so the view becomes 112.5 units tall.
  if (minimumViewWidth > 0) return std::min(byHeight, static_cast<float>(screenWidth) / minimumViewWidth);
  return byHeight;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
  const Vector3 centre = transform->Position();
  const float ppu = PixelsPerUnit();
  return {centre.x + (screenPoint.x - screenWidth * 0.5f) / ppu,
          centre.y + (screenHeight * 0.5f - screenPoint.y) / ppu, screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
  const Vector3 centre = transform->Position();
  const float ppu = PixelsPerUnit();
  return {screenWidth * 0.5f + (worldPoint.x - centre.x) * ppu,
          screenHeight * 0.5f - (worldPoint.y - centre.y) * ppu, 0};
}

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* camera : World::Current().FindObjectsOfType<Camera>()) {
    if (!camera->enabled) continue;
    if (camera->gameObject->CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

}  // namespace engine
