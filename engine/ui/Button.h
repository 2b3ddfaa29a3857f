// A button: sits on an object with a UI element (normally a UiImage) and calls its click
// listeners when the pointer goes down and comes up again over it. A button that is not
// `interactable` shows greyed and ignores the pointer (but still hides the world under it).
// With `alphaHitTestMinimumThreshold` above 0, only the parts of its image at least that opaque
// take the pointer, so a round button's corners let taps through. The UI system drives it.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Component {
 public:
  UiEvent<> onClick;
  bool interactable = true;
  float alphaHitTestMinimumThreshold = 0;  // 0: the whole rectangle takes the pointer
  bool focusFirst = false;  // its page's main button: keys start here, not at the top left

  // looks, multiplied into the image's colour
  Color normalColor = Color::White();
  Color pressedColor = Color::Hex(0xd8d0c8);
  Color disabledColor = Color::Hex(0x9a9a9a, 0.7f);

  bool IsPressed() const { return pressed_; }
  Color CurrentTint() const;
  void Click();  // what a tap does: the listeners, if interactable

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

}  // namespace engine
