/*
 * Widens an orthographic camera's view when the screen is too narrow for the minimum width.
 */
#include "game/presentation/LetterBoxing.h"

#include "engine/core/GameObject.h"

namespace cafe {

void LetterBoxing::Awake() {
  cam = GetComponent<engine::Camera>();
}

void LetterBoxing::SizeScreen() {
  engine::Camera* camera = cam.Get();
  if (!camera) return;  // no camera on this object: nothing to size
  const float aspect =
      static_cast<float>(engine::Camera::ScreenWidth()) / static_cast<float>(engine::Camera::ScreenHeight());
  // The orthographic size is half the view's height. At size 100 and aspect 0.5 the width is 100,
  // the factor 1.8 and the new size 180.
  const float visibleWidth = aspect * 2 * camera->orthographicSize;
  const float factor = kMinimumWidth / visibleWidth;
  if (factor > 1) camera->orthographicSize *= factor;
}

}  // namespace cafe
