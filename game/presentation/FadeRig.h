// A fade: the pictures it drives show while the bool `shownBool` is true and fade out when it
// turns false, taking `seconds` either way. A picture is a sprite renderer, a world label, a
// UI image or a UI text; its own alpha (read on the rig's first frame) is what "shown" means, so
// a half-clear picture fades between half and nothing. A fully faded picture stays active, only
// clear. The goal alert and the tutorial arrow fade on "Shown".
#pragma once

#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"

namespace cafe {

class FadeRig : public engine::AnimationRig {
 public:
  struct Settings {
    std::string shownBool = "Shown";
    float seconds = 0.3f;
    bool startShown = true;  // the share shown before the first frame
  };

  explicit FadeRig(Settings settings);
  // A SpriteRenderer, TextLabel, UiImage or UiText; anything else is ignored with one log line.
  FadeRig& Drive(engine::Component* picture);

  void Animate(engine::Animator& animator, float deltaSeconds) override;
  float Shown() const { return shown_; }  // 0 clear .. 1 shown

 private:
  struct Picture {
    engine::Ref<engine::Component> component;
    float alpha = -1;  // its own alpha, read on the first frame
  };
  static engine::Color* ColorOf(engine::Component& component);
  Settings settings_;
  std::vector<Picture> pictures_;
  float shown_;
};

}  // namespace cafe
