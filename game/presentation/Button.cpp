/*
 * Hooks ButtonFeedback to the click event of the engine button on the same object, so each click
 * plays a sound and may spawn a sparkle.
 */
#include "game/presentation/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/saves/Accessibility.h"

namespace cafe {

void Button::Start() {
  audioManager = AudioManager::Instance;
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Write("Button feedback on " + gameObject->name + " has no button to listen to");
    return;
  }
  // Copied once, so changing alphaThreshold after Start does not reach the engine button.
  button->alphaHitTestMinimumThreshold = alphaThreshold;
  // The listener holds a Ref instead of a bare this, so a click arriving after this component is
  // gone does nothing.
  button->onClick.AddListener([self = engine::Ref<Button>(this)] {
    if (self) self->ButtonFeedback();
  });
}

void Button::ButtonFeedback() {
  // Played before the early returns, so the sound does not depend on a sparkle template, motion
  // setting or camera.
  if (AudioManager* audio = audioManager.Get()) audio->PlaySound("ButtonClick");
  if (!sparkleTemplate || Accessibility::ReducedMotion()) return;  // no glitter with reduced motion
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  engine::Vector3 where = camera->ScreenToWorldPoint(engine::Input::mousePosition);
  where.z = 0;
  engine::Instantiate(sparkleTemplate, where);
}

}  // namespace cafe
