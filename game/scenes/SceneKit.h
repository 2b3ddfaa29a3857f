// The scene kit: the small builders every scene's builder uses to make its objects the same way,
// so that a sprite, a label, a button or a puff of steam looks and behaves alike in the title
// screen, the cafés, the end of day and the shop. Each helper makes one object (or one
// component) in the current world, fills in its fields and returns it; call them inside the
// scene's build scope, so the components' Awake calls see the fields already set. Positions are
// local to the given parent (world positions when there is none). UI places pass straight to
// engine::UiElement: anchors and pivots 0..1 from the parent's bottom left, positions and sizes
// in reference pixels, y up (so At({0, 1}, {24, -20}, ...) hangs 20 pixels below the top left).
// Also the fixed child indices that the café's templates and components agree on.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/HitTest.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace cafe {

// ---- fixed child indices ----

// A customer object's children (the customer components find them by index).
namespace CustomerChild {
inline constexpr int kStandardRig = 0;       // sprite and animator: seated, walking, waving
inline constexpr int kEatingRig = 1;         // animator of the eating look, shown while eating
inline constexpr int kAngerSymbol = 2;       // 💢 over the head
inline constexpr int kThoughtBubble = 3;     // the ThoughtBubble, shown once seated
inline constexpr int kHiddenWhenEating = 5;  // hidden when eating starts
}  // namespace CustomerChild

// A table object's children.
namespace TableChild {
inline constexpr int kLeftChair = 0;
inline constexpr int kRightChair = 1;      // the same chair, mirrored
inline constexpr int kSeatPlace0 = 2;      // seat 0's dish, and its money in a pair
inline constexpr int kSeatPlace1 = 3;      // seat 1's dish, and its money in a pair
inline constexpr int kLoneMoneyPlace = 4;  // the money of a customer who sits alone
inline constexpr int SeatPlace(int seat) {
  return kSeatPlace0 + seat;
}
}  // namespace TableChild

// The waiter object's children.
namespace WaiterChild {
inline constexpr int kHoldDefault = 0;  // the first hold point for a carried dish
inline constexpr int kHoldAlt = 1;      // the second
inline constexpr int kAnimator = 2;     // the child whose animator has "Speed", "HoldDefault", "HoldAlt"
}  // namespace WaiterChild

// The object at child `index` of `object`; null (and the engine's log line) when there is none.
engine::GameObject* ChildObject(const engine::GameObject& object, int index);

// ---- the world ----

// The main camera, tagged "MainCamera", looking at `at` (z of -10 keeps it in front).
engine::Camera* MakeCamera(engine::Vector3 at, float orthographicSize, engine::Color background);

// An object showing a sprite: `art` is a name from cafe::Art (unknown names get its placeholder).
engine::GameObject* MakeSprite(const std::string& name, const std::string& art, engine::Vector3 at,
                               int sortingOrder, engine::GameObject* parent = nullptr);
// The same with a sprite made by the caller (a developer scene's own squares and dots).
engine::GameObject* MakeSprite(const std::string& name, engine::SpriteRef sprite, engine::Vector3 at,
                               int sortingOrder, engine::GameObject* parent = nullptr);
engine::SpriteRenderer* SpriteOf(const engine::GameObject& object);  // its renderer, or null

// A text label in the world, `fontSize` world units per em, on an object named "Label <text>".
engine::TextLabel* MakeLabel(const std::string& text, engine::Vector3 at, float fontSize, engine::Color color,
                             int sortingOrder, engine::GameObject* parent = nullptr);

// ---- colliders sized from the object's sprite ----
// The collider covers the sprite as drawn by the object's renderer (its pivot and mirroring), in
// the object's local units, so the object's scale applies as it does to the picture. `fit` scales
// it (0.8: a little inside the picture's edge). An object without a sprite gets the collider at
// its default size, with one log line.

engine::BoxCollider2D* AddBoxCollider(engine::GameObject& object, float fit = 1);
engine::CircleCollider2D* AddCircleCollider(engine::GameObject& object,
                                            float fit = 1);  // inside the shorter side

// ---- particles ----

enum class ParticlePreset {
  DUST,     // little puffs behind skates, while emitting
  STEAM,    // slow, rising and growing over a hot dish, while emitting
  SPARKLE,  // a burst of spinning stars that fall (Emit)
  SMOKE,    // a burst of grey puffs that spread and rise (Emit)
};
// Sets the sprite, emission, motion and sizes; colour, draw order and direction stay as they are.
void ApplyPreset(engine::ParticleEmitter& emitter, ParticlePreset preset);
// An object with an emitter of the preset; the sprite and the settings come from the preset.
engine::ParticleEmitter* MakeParticles(const std::string& name, ParticlePreset preset, engine::Vector3 at,
                                       int sortingOrder, engine::GameObject* parent = nullptr);

// ---- the screen ----

// Where a UI element sits, as engine::UiElement reads it (y up from the bottom).
struct UiPlace {
  engine::Vector2 anchor{0.5f, 0.5f};  // one point of the parent's rectangle (anchorMin = anchorMax)
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 position;
  engine::Vector2 size{100, 100};
  bool stretch = false;  // fill the parent's rectangle instead (position then offsets it)

  static UiPlace Fill(engine::Vector2 offset = {}) { return {.position = offset, .stretch = true}; }
  // Anchored and pivoted at the same point of the parent (a corner, an edge's middle, the centre).
  static UiPlace At(engine::Vector2 corner, engine::Vector2 position, engine::Vector2 size) {
    return {.anchor = corner, .pivot = corner, .position = position, .size = size};
  }
};
void Place(engine::UiElement& element, const UiPlace& place);

// A screen canvas (an object named `name`) and a page on it: pages are its child objects.
engine::UiCanvas* MakeCanvas(const std::string& name, int sortingOrder);
engine::GameObject* MakePage(engine::UiCanvas& canvas, const std::string& name);

// A picture; `art` empty makes a plain panel in `color`.
engine::UiImage* MakeImage(engine::GameObject& parent, const std::string& name, const std::string& art,
                           const UiPlace& place, bool preserveAspect = false);
// Text, bold Quicksand, `fontSize` reference pixels per em.
engine::UiText* MakeText(engine::GameObject& parent, const std::string& name, const std::string& text,
                         float fontSize, engine::Color color, const UiPlace& place);

// A button: an image of `art` with a caption over it, and the listener on its click.
struct ButtonLook {
  std::string art = "ui/button/medium";
  std::string caption{};
  float fontSize = 32;
  engine::Color captionColor = engine::Color::Hex(0x3d1d12);  // dark on the coral face: 6.6:1 at least
  engine::Vector2 captionOffset{0, 3};  // lifts the caption onto the button's raised face
};
engine::Button* MakeButton(engine::GameObject& parent, const std::string& name, const ButtonLook& look,
                           const UiPlace& place, std::function<void()> onClick = {});
engine::UiText* CaptionOf(const engine::Button& button);  // the first text under it, or null

// A listener that calls `method` on `target` with `args` while the target lives, and does nothing
// once it is gone (a menu's buttons call its controller: `CallOn(menu, &MainMenu::NewGame)`).
template <class T, class... Args>
std::function<void()> CallOn(engine::Ref<T> target, void (T::*method)(Args...), Args... args) {
  return [target, method, args...] {
    if (T* component = target.Get()) (component->*method)(args...);
  };
}

// A slider with the café's track and knob, set to `value` without telling anyone, then listening.
engine::Slider* MakeSlider(engine::GameObject& parent, const std::string& name, const UiPlace& place,
                           float value, std::function<void(float)> onValueChanged = {});

}  // namespace cafe
