// One accessibility setting's button on a settings page: a press turns the setting on or off
// (stored and written to storage at once), and the caption always says which it is, in words
// ("Reduced motion: On"), so the state never rests on a colour. Sits beside the engine::Button
// it listens to.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiText.h"
#include "game/saves/Accessibility.h"

namespace cafe {

class AssistToggle : public engine::Component {
 public:
  Assist which = Assist::REDUCED_MOTION;  // scene data
  engine::Ref<engine::UiText> caption;    // scene data: the button's caption

  void Start() override;   // listens to the button's clicks
  void Update() override;  // keeps the caption in step with the setting
  void Press();            // the click: the other state

  static std::string CaptionFor(Assist which, bool on);  // "Larger text: Off"
};

}  // namespace cafe
