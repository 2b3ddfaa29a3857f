// A picture that follows bool parameters: the renderer shows the sprite of the first listed
// bool that is true, and its normal sprite when none is (a cat's angry look on "Angry", the
// thought bubble's reading, ready and waiting pictures). The sprite is written only when the
// choice changes, so game code may set the renderer's sprite in between and keep it until the
// parameters change again.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace cafe {

class SpriteSwapRig : public engine::AnimationRig {
 public:
  SpriteSwapRig(engine::SpriteRenderer* renderer, engine::SpriteRef normal);
  SpriteSwapRig& When(std::string boolName, engine::SpriteRef sprite);  // earlier cases win

  void Animate(engine::Animator& animator, float deltaSeconds) override;
  int Showing() const { return showing_; }  // the case shown: its index, -1 for the normal sprite

 private:
  engine::Ref<engine::SpriteRenderer> renderer_;
  engine::SpriteRef normal_;
  std::vector<std::pair<std::string, engine::SpriteRef>> cases_;
  int showing_ = -2;  // nothing chosen yet: the first frame writes the sprite
};

}  // namespace cafe
