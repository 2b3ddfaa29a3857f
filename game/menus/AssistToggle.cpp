/*
 * Ties a button to one accessibility setting without keeping a copy of its state: Press flips the
 * stored setting, and Update rebuilds the caption from it, so a change made elsewhere shows too.
 */
#include "game/menus/AssistToggle.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/saves/SceneManagement.h"

namespace cafe {

void AssistToggle::Start() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Write("AssistToggle on " + gameObject->name + " has no button to listen to");
    return;
  }
  // Holds a Ref rather than a bare this, so a click that outlives the toggle does nothing.
  button->onClick.AddListener([self = engine::Ref<AssistToggle>(this)] {
    if (AssistToggle* toggle = self.Get()) toggle->Press();
  });
  Update();
}

void AssistToggle::Update() {
  if (engine::UiText* text = caption.Get()) {
    std::string wanted = CaptionFor(which, Accessibility::On(which));
    // Assigned only on a difference, so an unchanged caption is not rewritten every frame.
    if (text->text != wanted) text->text = std::move(wanted);
  }
}

void AssistToggle::Press() {
  Accessibility::Toggle(which);
  SceneManagement::FlushSettings();  // kept at once, as every settings change is
  Update();
}

std::string AssistToggle::CaptionFor(Assist which, bool on) {
  return std::string(Accessibility::EntryOf(which).name) + (on ? ": On" : ": Off");
}

}  // namespace cafe
