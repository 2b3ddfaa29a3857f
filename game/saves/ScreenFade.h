// The scene transition and the loading screen: a full-screen picture on a canvas of its own, in
// front of everything, whose opacity an animation rig drives. The transition enters each scene
// opaque and clears in `fadeInSeconds`; the trigger "Start" darkens it to opaque in
// `fadeOutSeconds` and it stays covering until the scene is replaced. The loading screen starts
// clear and comes in on "Start" the same way. The rig's logic is a plain alpha the picture and
// its label read every frame, so it runs (and is tested) without a window. The overlay takes the
// pointer only while it shows, so a tap during a transition never reaches the old scene.
#pragma once

#include <string>

#include "engine/core/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace cafe {

class SceneManagement;

class ScreenFadeRig : public engine::AnimationRig {
 public:
  enum class State { ENTERING, CLEAR, LEAVING, COVERED };

  ScreenFadeRig(float fadeInSeconds, float fadeOutSeconds);
  void Animate(engine::Animator& animator, float deltaSeconds) override;

  // what the overlay shows
  float Alpha() const { return alpha_; }
  State CurrentState() const { return state_; }

  // the pictures that follow the alpha (either may be absent)
  engine::Ref<engine::UiImage> image;
  engine::Color imageColor = engine::Color::Black();  // the colour at full cover
  engine::Ref<engine::UiText> label;
  engine::Color labelColor = engine::Color::White();

 private:
  void Apply();
  float fadeInSeconds_;
  float fadeOutSeconds_;
  float alpha_;
  State state_;
};

// The café's two overlays, built into the current scene (call from a scene's builder).
engine::Animator* BuildSceneTransition();  // dark cover, clears on entry, "Start" darkens it
engine::Animator* BuildLoadingScreen();    // café-coloured card with "Loading...", "Start" shows it
// Both, wired into the scene's scene-management component.
void AttachScreenFades(SceneManagement& sceneManagement, bool withLoadingScreen);
// Whether one of these overlays shows now, taking every tap (false for anything else or none).
bool CoversTheScreen(const engine::Animator* overlay);

}  // namespace cafe
