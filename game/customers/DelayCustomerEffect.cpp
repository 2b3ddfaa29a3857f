/*
 * Start switches the sprite off and leaves a routine to switch it back on, checking the reference
 * again after the wait.
 */
#include "game/customers/DelayCustomerEffect.h"

#include "engine/core/GameObject.h"

namespace cafe {

void DelayCustomerEffect::Start() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (spriteRenderer) spriteRenderer->enabled = false;
  StartRoutine(Wait(delayBy));
}

engine::Routine DelayCustomerEffect::Wait(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (spriteRenderer) spriteRenderer->enabled = true;
}

}  // namespace cafe
