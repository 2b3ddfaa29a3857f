/*
 * Picks a button's tint, where disabled outranks pressed, and gates its clicks.
 */
#include "engine/ui/Button.h"

namespace engine {

Color Button::CurrentTint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::Click() {
  if (interactable && enabled) onClick.Invoke();
}

}  // namespace engine
