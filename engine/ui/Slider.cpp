/*
 * Keeps a slider's value within its limits and maps it to and from the screen. Both setters pass
 * through Conform, so the stored value and the listeners get the adjusted number. Pointer
 * positions are taken back through the Transforms into layout space before they are compared with
 * the track.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Conform(float value) const {
  const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  // std::clamp lets NaN through, and NaN equals nothing, so SetValue would notify every time.
  if (std::isnan(value)) value = low;
  value = std::clamp(value, low, high);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  const float conformed = Conform(value);
  if (conformed == value_) return;
  value_ = conformed;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Conform(value);
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

float Slider::ValueAt(Vector2 screen) const {
  Vector2 at;
  if (!ScreenToLayout(screen, &at)) return value_;
  const ScreenRect rect = LayoutRect();
  // A range of 0 to 100 on a track 200 wide gives 25 at 50 from its left edge.
  const float t = rect.w > 0 ? Clamp01((at.x - rect.x) / rect.w) : 0;
  return minValue + (maxValue - minValue) * t;
}

bool Slider::HitTest(Vector2 screen) const {
  Vector2 at;
  if (!ScreenToLayout(screen, &at)) return false;
  ScreenRect rect = LayoutRect();
  // A track 20 high with knobSize 1.6 has a knob of 32: 16 more at each end, 6 above and below.
  const float knob = rect.h * knobSize;
  // The knob overhangs the track at both ends and above and below.
  rect.x -= knob / 2;
  rect.w += knob;
  rect.y -= (knob - rect.h) / 2;
  rect.h = std::max(rect.h, knob);
  return rect.Contains(at);
}

void Slider::Draw(Renderer& renderer) {
  // The parts are laid out in the base rectangle, then moved, grown and turned with the slider.
  const ScreenRect rect = LayoutRect();
  const Color dim = interactable ? Color::White() : Color::Hex(0x9a9a9a, 0.7f);
  auto part = [&](const SpriteRef& sprite, ScreenRect r, Color colour) {
    if (sprite) {
      renderer.DrawPlaced(sprite, PlaceInLayout(r), colour * dim);
    } else {
      renderer.FillPlaced(PlaceInLayout(r), colour * dim);
    }
  };
  part(trackSprite, rect, trackColor);
  const float filled = rect.w * NormalizedValue();
  if (filled > 0) part(fillSprite, {rect.x, rect.y, filled, rect.h}, fillColor);
  const float knob = rect.h * knobSize;
  part(knobSprite, {rect.x + filled - knob / 2, rect.y + rect.h / 2 - knob / 2, knob, knob}, knobColor);
}

}  // namespace engine
