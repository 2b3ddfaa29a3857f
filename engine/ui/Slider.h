// A horizontal slider: a track, the filled part up to the value and a knob the pointer drags.
// Values lie between `minValue` and `maxValue` (0 and 100 by default) and are whole numbers
// unless `wholeNumbers` is cleared; every value set (by the pointer or by code) is clamped and
// rounded first, and the value-changed listeners hear each change, once, with the new value.
// The UI system drives the dragging.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public UiElement {
 public:
  // range
  float minValue = 0;
  float maxValue = 100;
  bool wholeNumbers = true;
  bool interactable = true;

  // value
  float Value() const { return value_; }
  void SetValue(float value);               // clamped, rounded; listeners hear a change
  void SetValueWithoutNotify(float value);  // clamped, rounded; nobody hears
  float NormalizedValue() const;            // 0..1 along the track
  UiEvent<float> onValueChanged;

  // looks
  SpriteRef trackSprite, fillSprite, knobSprite;  // plain colours where empty
  Color trackColor = Color::Hex(0x6b4f3f);
  Color fillColor = Color::Hex(0xf2a65a);
  Color knobColor = Color::White();
  float knobSize = 1.6f;  // the knob's diameter, in track heights

  // the pointer
  float ValueAt(Vector2 screen) const;          // the value the track shows at this x
  bool HitTest(Vector2 screen) const override;  // the track, and the knob hanging over it
  void Draw(Renderer& renderer) override;

 private:
  float Conform(float value) const;
  float value_ = 0;
};

}  // namespace engine
