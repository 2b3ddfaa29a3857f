#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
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
  // The element hit may be a label or icon on the button, so the search climbs from it to its
  // button before comparing.
  return top->gameObject->GetComponentInParent<Button>() == element.gameObject->GetComponent<Button>();
}

// A widget or a game's spot that may take the focus now.
struct Candidate {
  UiElement* element = nullptr;  // a widget, or
  uint64_t spot = 0;             // a spot
  ScreenRect rect;
  std::function<void()> press;  // a spot's
  Vector2 Middle() const { return {rect.x + rect.w / 2, rect.y + rect.h / 2}; }
};

uint64_t focusedSpot = 0;
bool onWidget = false;    // the focus was put on a widget (which may have gone since, with its scene)
int spotPressFrames = 0;  // a spot's press is a tap a frame or two later: it keeps the ring

std::vector<Candidate> Candidates() {
  std::vector<Candidate> out;
  for (UiElement* element : UiFocus::Focusable()) out.push_back({element, 0, element->Rect(), {}});
  if (UiFocus::spotSource) {
    for (FocusSpot& spot : UiFocus::spotSource()) {
      Candidate c{nullptr, spot.id, spot.rect, std::move(spot.press)};
      if (c.spot != 0 && !UiSystem::ElementAt(c.Middle())) out.push_back(std::move(c));  // no UI over it
    }
  }
  return out;
}

// The candidate that has the focus now, or null.
const Candidate* Current(const std::vector<Candidate>& candidates) {
  const UiElement* element = focused.Get();
  for (const Candidate& c : candidates) {
    if ((element && c.element == element) || (!element && focusedSpot != 0 && c.spot == focusedSpot)) return &c;
  }
  return nullptr;
}

void FocusOn(const Candidate* c) {
  focused = c ? c->element : nullptr;
  focusedSpot = c && !c->element ? c->spot : 0;
  onWidget = c && c->element;
}

// A page's main button (focusFirst) if it shows one, else the topmost, then leftmost.
const Candidate* First(const std::vector<Candidate>& candidates) {
  for (const Candidate& c : candidates) {
    if (const Button* button = c.element ? ButtonOf(*c.element) : nullptr; button && button->focusFirst) return &c;
  }
  const Candidate* best = nullptr;
  for (const Candidate& c : candidates) {
    if (!best) {
      best = &c;
      continue;
    }
    const Vector2 a = c.Middle(), b = best->Middle();
    if (a.y < b.y - 1 || (std::abs(a.y - b.y) <= 1 && a.x < b.x)) best = &c;
  }
  return best;
}

// The focused spot is still offered, but a page has come over it (the pause menu, the help).
bool SpotCovered() {
  if (focusedSpot == 0 || !UiFocus::spotSource) return false;
  for (const FocusSpot& spot : UiFocus::spotSource()) {
    const Vector2 middle{spot.rect.x + spot.rect.w / 2, spot.rect.y + spot.rect.h / 2};
    if (spot.id == focusedSpot) return UiSystem::ElementAt(middle) != nullptr;
  }
  return false;
}

// With the keys in use, a focus that went with its page (its widget closed or covered, its scene
// left, or its spot under a page) moves to the first control of the page that shows now. A spot
// that is simply gone (a cat served) waits for the next key, as before. True when it moved.
bool FollowPage(const std::vector<Candidate>& candidates) {
  if (!ringShown || Current(candidates) || (!onWidget && !SpotCovered())) return false;
  const Candidate* first = First(candidates);
  if (!first) return false;  // nothing to take it yet (a cover still over the whole screen)
  FocusOn(first);
  return true;
}

// The nearest candidate whose middle lies that way from `from`; sideways distance counts double,
// so the one straight ahead wins over one nearer but off to the side.
const Candidate* Toward(const Candidate& from, Vector2 direction, const std::vector<Candidate>& candidates) {
  const Vector2 origin = from.Middle();
  const Candidate* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Candidate& c : candidates) {
    if (&c == &from) continue;
    const Vector2 v = c.Middle() - origin;
    const float along = v.x * direction.x + v.y * direction.y;
    if (along < 1) continue;
    const float across = std::abs(v.x * direction.y - v.y * direction.x);
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = &c;
    }
  }
  return best;
}

// The candidate after (or before) `from` in reading order: row by row from the top, left to right
// in a row, round to the first (or last) again. Middles less than half the shorter of the two
// heights apart in y share a row.
const Candidate* InReadingOrder(const Candidate& from, bool backwards, const std::vector<Candidate>& candidates) {
  std::vector<const Candidate*> order;
  for (const Candidate& c : candidates) order.push_back(&c);
  std::stable_sort(order.begin(), order.end(), [](const Candidate* a, const Candidate* b) {
    const float dy = a->Middle().y - b->Middle().y;
    if (std::abs(dy) >= std::min(a->rect.h, b->rect.h) / 2) return dy < 0;
    return a->Middle().x < b->Middle().x;
  });
  const auto at = std::find(order.begin(), order.end(), &from);
  if (at == order.end()) return nullptr;
  const auto index = static_cast<size_t>(at - order.begin());
  const size_t count = order.size();
  return order[(index + (backwards ? count - 1 : 1)) % count];
}

// A rounded ring round `r`, `outset` outside it and `thickness` thick, its corners as round as
// half its shorter side (the buttons' own shape), drawn in rows of whole pixels.
void RoundedRing(Renderer& renderer, ScreenRect r, float outset, float thickness, Color colour) {
  const ScreenRect outer{r.x - outset, r.y - outset, r.w + 2 * outset, r.h + 2 * outset};
  const float radius = std::min(outer.w, outer.h) / 2;
  const float innerRadius = std::max(0.f, radius - thickness);
  // Half the width of a rounded rectangle (corner radius `rr`, inset by `inset`) at height `y`
  // from its top; negative outside it.
  auto halfWidth = [&](float y, float inset, float rr) {
    const float top = outer.y + inset, bottom = outer.y + outer.h - inset;
    if (y < top || y > bottom) return -1.f;
    const float half = outer.w / 2 - inset;
    const float fromEdge = std::min(y - top, bottom - y);
    if (fromEdge >= rr) return half;
    const float dy = rr - fromEdge;
    return half - rr + std::sqrt(std::max(0.f, rr * rr - dy * dy));
  };
  const float middle = outer.x + outer.w / 2;
  for (float y = std::floor(outer.y); y < outer.y + outer.h; y += 1) {
    const float row = y + 0.5f;
    const float out = halfWidth(row, 0, radius);
    if (out < 0) continue;
    const float in = halfWidth(row, thickness, innerRadius);
    if (in < 0) {
      renderer.FillRect({middle - out, y, 2 * out, 1}, colour);
      continue;
    }
    renderer.FillRect({middle - out, y, out - in, 1}, colour);
    renderer.FillRect({middle + in, y, out - in, 1}, colour);
  }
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

uint64_t UiFocus::FocusedSpot() {
  return focused.Get() ? 0 : focusedSpot;
}

bool UiFocus::RingShown() {
  // Never round what a tap could not reach now: a widget under the pause shade or the loading
  // screen, or a spot that has gone, shows no ring (and the next key moves the focus on).
  if (!ringShown || (!focused.Get() && focusedSpot == 0)) return false;
  return Current(Candidates()) != nullptr;
}

void UiFocus::Reset() {
  focused.Reset();
  focusedSpot = 0;
  onWidget = false;
  spotPressFrames = 0;
  ringShown = false;
}

void UiFocus::ProcessKeys() {
  if (spotPressFrames > 0) {
    --spotPressFrames;
  } else if (Input::GetMouseButtonDown(0)) {
    ringShown = false;  // the pointer plays now
  }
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
  const bool tab = Input::GetKeyDown(Key::TAB);
  const bool press = Input::GetKeyDown(Key::RETURN) || Input::GetKeyDown(Key::SPACE);
  const bool keyed = move || tab || press;
  if (!keyed && !ringShown) return;

  const std::vector<Candidate> candidates = Candidates();
  // A key in the frame the focus follows its page only shows where it went.
  if (FollowPage(candidates) || !keyed) return;
  const Candidate* current = Current(candidates);
  if (!current || !ringShown) {
    // The first key shows where the focus is (or puts it on the first one) and does no more.
    FocusOn(current ? current : First(candidates));
    ringShown = focused.Get() || focusedSpot != 0;
    return;
  }
  if (tab) {
    if (const Candidate* next = InReadingOrder(*current, Input::GetKey(Key::SHIFT), candidates)) FocusOn(next);
    return;
  }
  if (move) {
    if (Slider* slider = current->element ? SliderOf(*current->element) : nullptr;
        slider && move->direction.y == 0) {
      slider->SetValue(slider->Value() + move->direction.x * kSliderStep);
      return;
    }
    if (const Candidate* next = Toward(*current, move->direction, candidates)) FocusOn(next);
    return;
  }
  if (!current->element) {
    spotPressFrames = 3;
    if (current->press) current->press();
    return;
  }
  if (Button* button = ButtonOf(*current->element); button && button->IsActiveAndEnabled()) button->Click();
}

void UiFocus::Draw(Renderer& renderer) {
  if (!ringShown) return;
  const std::vector<Candidate> candidates = Candidates();
  const Candidate* current = Current(candidates);
  if (!current) return;
  // Two rings, dark inside light, so the focus reads on every background and to every eye.
  const ScreenRect r = current->rect;
  const float scale = current->element ? current->element->ScaleFactor()
                                       : static_cast<float>(Camera::ScreenHeight()) / 720.0f;
  const float t = std::max(2.f, 4 * scale);
  RoundedRing(renderer, r, 3 * t, t, Color::Hex(0xfffaf0));
  RoundedRing(renderer, r, 2 * t, t, Color::Hex(0x3b2416));
}

}  // namespace engine
