/*
 * Drives a cat's picture from a timer, to show the animator and the sprite rig working together.
 * The timer flips a bool on the animator, the rig picks the sprite for it, and a label reads the
 * name back from the renderer. The label therefore reports what is really shown, not what the
 * timer asked for.
 */
#include "game/scenes/DevSpritesScene.h"

#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "engine/render/Input.h"
#include "game/art/Art.h"
#include "game/presentation/RigParts.h"
#include "game/presentation/SpriteSwapRig.h"
#include "game/scenes/SceneKit.h"

namespace cafe {
namespace {

// Flips the animator's "Eating" every kSpriteSwapSeconds and names the sprite shown.
class SwapTimer : public engine::Component {
 public:
  void Update() override {
    if (engine::Input::GetKeyDown(engine::Key::ESCAPE)) engine::Application::Quit();
    engine::Animator* animator = cat.Get();
    if (!animator) return;
    elapsed += engine::Time::deltaTime;
    // A loop, so a long frame catches up: 1.2 seconds flips twice and keeps 0.2. Taking the period
    // off, instead of setting the time to 0, stops the beat from drifting.
    while (elapsed >= kSpriteSwapSeconds) {
      elapsed -= kSpriteSwapSeconds;
      animator->SetBool("Eating", !animator->GetBool("Eating"));
    }
  }
  engine::Ref<engine::Animator> cat;
  float elapsed = 0;
};

// Writes the name of the sprite its renderer shows into its label, after the rigs have run.
class SpriteName : public engine::Component {
 public:
  static constexpr int executionOrder = 100;
  void Update() override {
    const engine::SpriteRenderer* renderer = shown.Get();
    engine::TextLabel* text = label.Get();
    // Without a sprite the label keeps the last name it showed.
    if (renderer && text && renderer->sprite) text->text = renderer->sprite->name;
  }
  engine::Ref<engine::SpriteRenderer> shown;
  engine::Ref<engine::TextLabel> label;
};

}  // namespace

void BuildDevSpritesScene() {
  engine::World::BuildScope scope(engine::World::Current());
  MakeCamera({0, 4}, 20, engine::Color::Hex(0x2e2420));

  engine::GameObject* cat = MakeSprite("Cat", "cat/0/standard", {0, 0}, 0);
  cat->transform.localScale = {1.5f, 1.5f, 1};
  auto* animator = cat->AddComponent<engine::Animator>();
  // The standard picture is the one to fall back on, and the eating picture takes its place while
  // "Eating" is true.
  AddRig<SpriteSwapRig>(*animator, SpriteOf(*cat), Art::Get("cat/0/standard"))
      ->When("Eating", Art::Get("cat/0/eating"));

  engine::TextLabel* name = MakeLabel("cat/0/standard", {0, -4}, 2.4f, engine::Color::Hex(0xf3e6d0), 10);
  auto* namer = name->gameObject->AddComponent<SpriteName>();
  namer->shown = SpriteOf(*cat);
  namer->label = name;

  auto* timer = engine::CreateGameObject("Sprites scene")->AddComponent<SwapTimer>();
  // SwapTimer counts no time while this is empty.
  timer->cat = animator;
}

}  // namespace cafe
