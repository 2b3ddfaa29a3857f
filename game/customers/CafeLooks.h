// The small components that make the café readable at a glance: a cat's look follows what it is
// doing (reading the menu, waving for the waiter, its own angry sprite when it hisses), a patience
// meter above its head empties, turns from green to red and narrows (with colour-safe cues: blue,
// orange and vermilion, with a badge of its own shape for each level beside it), a dish the
// waiter is sent for wears a tick (colour-safe cues), a shadow stays under
// whoever casts it, and the goal-reached banner drops in and rises away again. Each reads the
// state of the component it shows and changes only the picture.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiElement.h"

namespace cafe {

class Customer;
class FoodItem;

// On a customer's standard rig: the standard, reading or waving picture by the customer's state.
// A sprite put on by someone else (the angry look) is left alone until they take it off.
class CatLook : public engine::Component {
 public:
  engine::SpriteRef standard, reading, waving;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<Customer> customer_;
  engine::Ref<engine::SpriteRenderer> renderer_;
};

// Above a customer's head while a patience countdown runs: a bar whose fill shortens towards its
// left end (as seen, whichever way the cat faces) with the patience left and turns green, yellow,
// red; shown only in the stages that wait on the player.
// With the colour-safe cues the three levels are blue, orange and vermilion, and `cue` beside
// the bar's left end shows the level's own shape (effect/cue/calm, worried, urgent), drawn only
// then, and kept on the left as seen whichever way the cat faces.
class PatienceMeter : public engine::Component {
 public:
  static constexpr float kWorried = 0.5f, kUrgent = 0.25f;  // shares of patience left
  // By level. The usual teal green, yellow and dark red differ in lightness as much as in hue,
  // so they stay apart to eyes that confuse red and green, or blue and yellow.
  static constexpr std::array<engine::Color, 3> kUsualColours = {
      engine::Color::Hex(0x1f9e89), engine::Color::Hex(0xffd23f), engine::Color::Hex(0xb03020)};
  static constexpr std::array<engine::Color, 3> kColourSafeColours = {
      engine::Color::Hex(0x0072b2), engine::Color::Hex(0xe69f00), engine::Color::Hex(0xd55e00)};
  engine::Ref<engine::GameObject> fill;                     // a child sprite, scaled in x by the share left
  engine::Ref<engine::SpriteRenderer> cue;  // optional: the level's badge, colour-safe cues only
  float cueLeft = 3.4f;                     // the badge's distance left of the bar's middle, as seen
  float fillLeft = 3.2f;                    // the fill's left end's distance left of the middle, as seen
  float fullWidth = 1;                      // the fill's x scale when full
  int Level() const { return level_; }      // 0 calm, 1 worried, 2 urgent; -1 while not shown
  void Start() override;
  void Update() override;

 private:
  engine::Ref<Customer> customer_;
  float patience_ = 0;  // the length of the countdown in progress
  int stage_ = -1;      // the state whose countdown it shows
  int level_ = -1;
};

// On a dish: with the colour-safe cues, a tick over it while the player has chosen it (the
// waiter is on the way to fetch it); nothing otherwise. The badge is made the first time it shows.
class DishCue : public engine::Component {
 public:
  static constexpr float kAbove = 3.2f;  // world units over the dish's centre
  void Start() override;
  void Update() override;
  bool Shown() const;

 private:
  engine::Ref<FoodItem> food_;
  engine::Ref<engine::GameObject> badge_;
};

// Draws its sprite just behind another one (a shadow under a cat, a plate under a dish).
class DrawBehind : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> target;
  int offset = -1;
  void Update() override;
};

// The goal-reached banner: when shown it drops from above the screen to its place, stays a
// moment and rises away, then hides. While away its anchored height is above the screen (the
// level manager waits for it there before it ends the day).
class GoalAlertMotion : public engine::Component {
 public:
  float hiddenY = 820;  // reference pixels from the bottom: above a 720-high screen
  float shownY = 470;   // where it reads
  float dropSeconds = 0.45f;
  float holdSeconds = 1.8f;
  void Update() override;  // a frame after a hidden one starts the drop again

 private:
  float elapsed_ = 0;
  int64_t lastFrame_ = -2;
};

}  // namespace cafe
