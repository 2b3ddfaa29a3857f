#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

Ref<UiElement> focused;
bool ringShown = false;

Vector2 Middle(const UiElement& element) {
  const ScreenRect r = element.Rect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

Button* ButtonOf(const UiElement& element) {
  Button* button = element.gameObject->GetComponent<Button>();
  return button && button->enabled && button->interactable ? button : nullptr;
}

Slider* SliderOf(UiElement& element) {
  auto* slider = dynamic_cast<Slider*>(&element);
  return slider && slider->interactable ? slider : nullptr;
}

// What a tap in its middle would reach is this widget itself.
bool Reachable(UiElement& element) {
  const ScreenRect r = element.Rect();
  if (r.w <= 0 || r.h <= 0) return false;
  UiElement* top = UiSystem::ElementAt(Middle(element));
  if (!top) return false;
  if (SliderOf(element)) return top->gameObject->GetComponentInParent<Slider>() == &element;
  return top->gameObject->GetComponentInParent<Button>() == element.gameObject->GetComponent<Button>();
}

// The topmost, then leftmost.
UiElement* First(const std::vector<UiElement*>& candidates) {
  UiElement* best = nullptr;
  for (UiElement* e : candidates) {
    if (!best) {
      best = e;
      continue;
    }
    const Vector2 a = Middle(*e), b = Middle(*best);
    if (a.y < b.y - 1 || (std::abs(a.y - b.y) <= 1 && a.x < b.x)) best = e;
  }
  return best;
}

// The nearest candidate whose middle lies that way from `from`; sideways distance counts double,
// so the one straight ahead wins over one nearer but off to the side.
UiElement* Toward(const UiElement& from, Vector2 direction, const std::vector<UiElement*>& candidates) {
  const Vector2 origin = Middle(from);
  UiElement* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (UiElement* e : candidates) {
    if (e == &from) continue;
    const Vector2 v = Middle(*e) - origin;
    const float along = v.x * direction.x + v.y * direction.y;
    if (along < 1) continue;
    const float across = std::abs(v.x * direction.y - v.y * direction.x);
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = e;
    }
  }
  return best;
}

}  // namespace

std::vector<UiElement*> UiFocus::Focusable() {
  std::vector<UiElement*> out;
  for (UiElement* element : UiSystem::ElementsInDrawOrder()) {
    if (!element->IsActiveAndEnabled()) continue;
    if ((ButtonOf(*element) || SliderOf(*element)) && Reachable(*element)) out.push_back(element);
  }
  return out;
}

UiElement* UiFocus::Focused() {
  return focused.Get();
}

bool UiFocus::RingShown() {
  // Never round a widget a tap could not reach now: one under the pause shade, or under the
  // loading screen, shows no ring (and the next key moves the focus to one that can be reached).
  UiElement* element = focused.Get();
  return ringShown && element && element->IsActiveAndEnabled() && Reachable(*element);
}

void UiFocus::Reset() {
  focused.Reset();
  ringShown = false;
}

void UiFocus::ProcessKeys() {
  if (Input::GetMouseButtonDown(0)) ringShown = false;  // the pointer plays now
  struct Move {
    Key key;
    Vector2 direction;  // screen pixels, y down
  };
  static const Move kMoves[] = {
      {Key::UP, {0, -1}}, {Key::DOWN, {0, 1}}, {Key::LEFT, {-1, 0}}, {Key::RIGHT, {1, 0}}};
  const Move* move = nullptr;
  for (const Move& m : kMoves) {
    if (Input::GetKeyDown(m.key)) move = &m;
  }
  const bool press = Input::GetKeyDown(Key::RETURN) || Input::GetKeyDown(Key::SPACE);
  if (!move && !press) return;

  const std::vector<UiElement*> candidates = Focusable();
  UiElement* current = focused.Get();
  const bool stillThere =
      current && std::find(candidates.begin(), candidates.end(), current) != candidates.end();
  if (!stillThere || !ringShown) {
    // The first key shows where the focus is (or puts it on the first widget) and does no more.
    focused = stillThere ? current : First(candidates);
    ringShown = static_cast<bool>(focused.Get());
    return;
  }
  if (move) {
    if (Slider* slider = SliderOf(*current); slider && move->direction.y == 0) {
      slider->SetValue(slider->Value() + move->direction.x * kSliderStep);
      return;
    }
    if (UiElement* next = Toward(*current, move->direction, candidates)) focused = next;
    return;
  }
  if (Button* button = ButtonOf(*current); button && button->IsActiveAndEnabled()) button->Click();
}

void UiFocus::Draw(Renderer& renderer) {
  UiElement* element = RingShown() ? focused.Get() : nullptr;
  if (!element || !element->IsActiveAndEnabled()) return;
  // Two rings, dark inside light, so the focus reads on every background and to every eye.
  const ScreenRect r = element->Rect();
  const float scale = element->ScaleFactor();
  auto ring = [&](float outset, float thickness, Color colour) {
    const ScreenRect o{r.x - outset, r.y - outset, r.w + 2 * outset, r.h + 2 * outset};
    renderer.FillRect({o.x, o.y, o.w, thickness}, colour);
    renderer.FillRect({o.x, o.y + o.h - thickness, o.w, thickness}, colour);
    renderer.FillRect({o.x, o.y, thickness, o.h}, colour);
    renderer.FillRect({o.x + o.w - thickness, o.y, thickness, o.h}, colour);
  };
  const float t = std::max(2.f, 4 * scale);
  ring(3 * t, t, Color::Hex(0xfffaf0));
  ring(2 * t, t, Color::Hex(0x3b2416));
}

}  // namespace engine
