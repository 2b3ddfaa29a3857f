// Keeps a customer's sprite effect hidden for `delayBy` seconds of game time from its first
// frame, then shows it for the rest of its object's life.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

namespace cafe {

class DelayCustomerEffect : public engine::Component {
 public:
  void Start() override;  // hides the sprite and starts the wait

  float delayBy = 10;                                  // seconds hidden
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the object's own sprite

 private:
  engine::Routine Wait(float seconds);
};

}  // namespace cafe
