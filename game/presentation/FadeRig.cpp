/*
 * Keeps one shared fade level, shown_, and applies it to the pictures registered through Drive.
 * Animate moves the level toward the animator's bool, then sets each picture's alpha to its own
 * alpha times that level.
 */
#include "game/presentation/FadeRig.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/presentation/RigParts.h"
#include "game/saves/Accessibility.h"

namespace cafe {

// The level is read from settings_ because the parameter has been moved from by then; settings_
// must stay declared before shown_.
FadeRig::FadeRig(Settings settings)
    : settings_(std::move(settings)), shown_(settings_.startShown ? 1.f : 0.f) {}

engine::Color* FadeRig::ColorOf(engine::Component& component) {
  if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(&component)) return &sprite->color;
  if (auto* label = dynamic_cast<engine::TextLabel*>(&component)) return &label->color;
  if (auto* image = dynamic_cast<engine::UiImage*>(&component)) return &image->color;
  if (auto* text = dynamic_cast<engine::UiText*>(&component)) return &text->color;
  return nullptr;
}

FadeRig& FadeRig::Drive(engine::Component* picture) {
  if (!picture) return *this;
  if (!ColorOf(*picture)) {
    engine::Log::Write("FadeRig: a component of " + picture->gameObject->name + " has no colour to fade");
    return *this;
  }
  // The -1 marks an alpha not read yet; Animate replaces it before its first write to the colour.
  pictures_.push_back({engine::Ref<engine::Component>(picture), -1});
  return *this;
}

void FadeRig::Animate(engine::Animator& animator, float deltaSeconds) {
  const float target = animator.GetBool(settings_.shownBool) ? 1.f : 0.f;
  // Reduced motion: shown or gone at once.
  shown_ = StepToward(shown_, target, Accessibility::ReducedMotion() ? 0 : settings_.seconds, deltaSeconds);
  for (Picture& picture : pictures_) {
    engine::Component* component = picture.component.Get();
    if (!component) continue;
    // Not null here, since Drive admits only components for which ColorOf finds a colour.
    engine::Color* color = ColorOf(*component);
    if (picture.alpha < 0) picture.alpha = color->a;
    // Scaling the stored alpha keeps the fade from compounding: 0.5 at level 0.4 gives 0.2 on
    // every such frame. Alpha set elsewhere is overwritten.
    color->a = picture.alpha * shown_;
  }
}

}  // namespace cafe
