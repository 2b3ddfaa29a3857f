/*
 * Keeps one shared state of buttons, keys, fingers and queued events. BeginFrame clears the last
 * frame's changes and then replays the injected events that are due; live events must be fed after
 * it and before the game reads, or their Down and Up marks are wiped unseen. Fingers and injected
 * taps end in PressButton and ReleaseButton, as the mouse does.
 */
#include "engine/render/Input.h"

#include <array>
#include <deque>
#include <functional>
#include <vector>

namespace engine {
namespace {

// A press and a release within the same frame leave `down` and `up` both true and `held` false, so
// a quick tap is still seen.
struct ButtonState {
  bool held = false, down = false, up = false;
};

struct State {
  std::array<ButtonState, Input::kButtons> buttons;
  std::array<ButtonState, static_cast<size_t>(Key::COUNT)> keys;
  int touchCount = 0;
  bool primaryFingerActive = false;
  int64_t primaryFinger = 0;
  Vector2 primaryTouch;
  std::deque<std::vector<std::function<void()>>> injected;  // front: applied at the next frame
};

State& S() {
  static State state;
  return state;
}

bool ValidButton(int button) {
  return button >= 0 && button < Input::kButtons;
}
ButtonState& KeyState(Key key) {
  return S().keys[static_cast<size_t>(key)];
}

// A repeated press of something already held, such as keyboard auto-repeat, does not raise `down`
// again.
void Press(ButtonState& b) {
  if (!b.held) b.down = true;
  b.held = true;
}
void Release(ButtonState& b) {
  if (b.held) b.up = true;
  b.held = false;
}

// Offset 0 is the next BeginFrame, 1 the one after. The queue grows with empty frames up to the
// offset, so a tap on an empty queue makes two entries: the press, then the release.
void Queue(size_t frameOffset, std::function<void()> event) {
  auto& queue = S().injected;
  while (queue.size() <= frameOffset) queue.emplace_back();
  queue[frameOffset].push_back(std::move(event));
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
  return ValidButton(button) && S().buttons[button].down;
}
bool Input::GetMouseButton(int button) {
  return ValidButton(button) && S().buttons[button].held;
}
bool Input::GetMouseButtonUp(int button) {
  return ValidButton(button) && S().buttons[button].up;
}
bool Input::GetKeyDown(Key key) {
  return key < Key::COUNT && KeyState(key).down;
}
bool Input::GetKey(Key key) {
  return key < Key::COUNT && KeyState(key).held;
}
bool Input::GetKeyUp(Key key) {
  return key < Key::COUNT && KeyState(key).up;
}
int Input::TouchCount() {
  return S().touchCount;
}
Vector2 Input::PrimaryTouchPosition() {
  return S().primaryTouch;
}

void Input::BeginFrame() {
  for (auto& b : S().buttons) b.down = b.up = false;
  for (auto& k : S().keys) k.down = k.up = false;
  if (!S().injected.empty()) {
    // Taken off the queue before it runs, so an event that injects another one adds to a later
    // frame and does not change the list being walked.
    auto due = std::move(S().injected.front());
    S().injected.pop_front();
    for (auto& event : due) event();
  }
}

void Input::PressButton(int button, Vector2 screen) {
  if (!ValidButton(button)) return;
  mousePosition = screen;
  Press(S().buttons[button]);
}

void Input::ReleaseButton(int button, Vector2 screen) {
  if (!ValidButton(button)) return;
  mousePosition = screen;
  Release(S().buttons[button]);
}

void Input::MovePointer(Vector2 screen) {
  mousePosition = screen;
}

void Input::FingerDown(int64_t finger, Vector2 screen) {
  State& s = S();
  ++s.touchCount;
  if (s.primaryFingerActive) return;  // later fingers neither press nor move the pointer
  s.primaryFingerActive = true;
  s.primaryFinger = finger;
  s.primaryTouch = screen;
  PressButton(0, screen);
}

void Input::FingerMove(int64_t finger, Vector2 screen) {
  State& s = S();
  if (!s.primaryFingerActive || finger != s.primaryFinger) return;
  s.primaryTouch = screen;
  mousePosition = screen;
}

// Every lifted finger lowers the count, but only the primary one releases the button. Fingers
// still down are not promoted; the next new finger becomes the primary.
void Input::FingerUp(int64_t finger, Vector2 screen) {
  State& s = S();
  if (s.touchCount > 0) --s.touchCount;
  if (!s.primaryFingerActive || finger != s.primaryFinger) return;
  s.primaryFingerActive = false;
  s.primaryTouch = screen;
  ReleaseButton(0, screen);
}

void Input::PressKey(Key key) {
  if (key < Key::COUNT) Press(KeyState(key));
}
void Input::ReleaseKey(Key key) {
  if (key < Key::COUNT) Release(KeyState(key));
}

void Input::InjectTap(Vector2 screen, int button) {
  Queue(0, [=] { PressButton(button, screen); });
  Queue(1, [=] { ReleaseButton(button, screen); });
}
void Input::InjectPress(Vector2 screen, int button) {
  Queue(0, [=] { PressButton(button, screen); });
}
void Input::InjectRelease(Vector2 screen, int button) {
  Queue(0, [=] { ReleaseButton(button, screen); });
}

void Input::Reset() {
  S() = State{};
  // The pointer is a static member outside State, so it needs its own reset.
  mousePosition = {};
}

}  // namespace engine
