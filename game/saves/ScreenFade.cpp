#include "game/saves/ScreenFade.h"

#include <algorithm>
#include <memory>

#include "engine/core/World.h"
#include "engine/ui/UiCanvas.h"
#include "game/saves/Accessibility.h"
#include "game/saves/SceneManagement.h"

namespace cafe {
namespace {

// In front of every page canvas, and apart from "Canvas", whose pages the menus switch.
constexpr int kTransitionOrder = 1000;
constexpr int kLoadingScreenOrder = 1001;
// NOTE: the loads wait the scene-management's transitionTime (1 s) before the replacement; the
// cover is complete a little earlier so the last frames of the old scene are fully hidden.
constexpr float kCoverSeconds = 0.8f;
constexpr float kRevealSeconds = 0.5f;

// The animator sits on the overlay's canvas, which stays active, so the cleared picture (its child,
// hidden while clear) never stops the rig from hearing "Start".
engine::Animator* BuildOverlay(const std::string& name, int sortingOrder, std::unique_ptr<ScreenFadeRig> rig,
                               engine::Color color, const std::string& text) {
  engine::World& world = engine::World::Current();
  engine::World::BuildScope scope(world);
  engine::GameObject* root = world.CreateGameObject(name + "Canvas");
  root->AddComponent<engine::UiCanvas>()->sortingOrder = sortingOrder;
  engine::GameObject* cover = world.CreateGameObject(name, &root->transform);
  auto* image = cover->AddComponent<engine::UiImage>();
  image->Stretch();
  rig->image = image;
  rig->imageColor = color;
  if (!text.empty()) {
    engine::GameObject* caption = world.CreateGameObject(name + " Text", &cover->transform);
    auto* label = caption->AddComponent<engine::UiText>();
    label->Stretch();
    label->text = text;
    label->fontSize = 56;
    rig->label = label;
    rig->labelColor = engine::Color::Hex(0x4a2418);  // dark on the light card: 8:1
  }
  auto* animator = root->AddComponent<engine::Animator>();
  // The cover comes and goes in real time: a day paused while it opens (the app sent to the
  // background at once) must not keep the pause menu hidden behind a cover that never clears.
  animator->useUnscaledTime = true;
  rig->Animate(*animator, 0);  // the first drawn frame already shows the right cover
  animator->SetRig(std::move(rig));
  return animator;
}

}  // namespace

ScreenFadeRig::ScreenFadeRig(float fadeInSeconds, float fadeOutSeconds)
    : fadeInSeconds_(std::max(0.f, fadeInSeconds)),
      fadeOutSeconds_(std::max(0.f, fadeOutSeconds)),
      alpha_(fadeInSeconds_ > 0 ? 1.f : 0.f),
      state_(fadeInSeconds_ > 0 ? State::ENTERING : State::CLEAR) {}

void ScreenFadeRig::Animate(engine::Animator& animator, float deltaSeconds) {
  // A "Start" during the entry turns the fade round from where it stands.
  if (animator.ConsumeTrigger("Start")) state_ = State::LEAVING;
  const float dt = std::max(0.f, deltaSeconds);
  // Reduced motion: the cover comes and goes at once (the scene changes wait as long as ever).
  const bool atOnce = Accessibility::ReducedMotion();
  switch (state_) {
    case State::ENTERING:
      alpha_ = fadeInSeconds_ > 0 && !atOnce ? alpha_ - dt / fadeInSeconds_ : 0;
      if (alpha_ <= 0) {
        alpha_ = 0;
        state_ = State::CLEAR;
      }
      break;
    case State::LEAVING:
      alpha_ = fadeOutSeconds_ > 0 && !atOnce ? alpha_ + dt / fadeOutSeconds_ : 1;
      if (alpha_ >= 1) {
        alpha_ = 1;
        state_ = State::COVERED;
      }
      break;
    case State::CLEAR:
    case State::COVERED:
      break;
  }
  Apply();
}

void ScreenFadeRig::Apply() {
  if (engine::UiImage* picture = image.Get()) {
    picture->color = imageColor.WithAlpha(imageColor.a * alpha_);
    picture->raycastTarget = alpha_ > 0;
    picture->gameObject->SetActive(alpha_ > 0);
  }
  if (engine::UiText* text = label.Get()) text->color = labelColor.WithAlpha(labelColor.a * alpha_);
}

engine::Animator* BuildSceneTransition() {
  return BuildOverlay("Transition", kTransitionOrder,
                      std::make_unique<ScreenFadeRig>(kRevealSeconds, kCoverSeconds),
                      engine::Color::Hex(0x2b1d16), "");
}

engine::Animator* BuildLoadingScreen() {
  return BuildOverlay("LoadingScreen", kLoadingScreenOrder,
                      std::make_unique<ScreenFadeRig>(0.f, kCoverSeconds), engine::Color::Hex(0xf3c98b),
                      "Loading...");
}

bool CoversTheScreen(const engine::Animator* overlay) {
  const auto* rig = overlay ? dynamic_cast<const ScreenFadeRig*>(overlay->Rig()) : nullptr;
  return rig && rig->Alpha() > 0;
}

void AttachScreenFades(SceneManagement& sceneManagement, bool withLoadingScreen) {
  sceneManagement.animationController = BuildSceneTransition();
  if (withLoadingScreen) sceneManagement.loadingScreenAnimator = BuildLoadingScreen();
}

}  // namespace cafe
