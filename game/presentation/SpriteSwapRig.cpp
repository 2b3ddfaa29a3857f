/*
 * Looks up the first true bool among the listed cases each frame and touches the renderer only
 * when that choice differs from the last one.
 */
#include "game/presentation/SpriteSwapRig.h"

namespace cafe {

SpriteSwapRig::SpriteSwapRig(engine::SpriteRenderer* renderer, engine::SpriteRef normal)
    : renderer_(renderer), normal_(std::move(normal)) {}

SpriteSwapRig& SpriteSwapRig::When(std::string boolName, engine::SpriteRef sprite) {
  cases_.emplace_back(std::move(boolName), std::move(sprite));
  return *this;
}

void SpriteSwapRig::Animate(engine::Animator& animator, float) {
  int choice = -1;
  for (size_t i = 0; i < cases_.size(); ++i) {
    if (animator.GetBool(cases_[i].first)) {
      choice = static_cast<int>(i);
      break;
    }
  }
  if (choice == showing_) return;
  // Recorded even when the renderer is gone; -2 at the start matches no choice, so the first frame
  // gets through.
  showing_ = choice;
  if (engine::SpriteRenderer* renderer = renderer_.Get()) {
    renderer->sprite = choice < 0 ? normal_ : cases_[static_cast<size_t>(choice)].second;
  }
}

}  // namespace cafe
