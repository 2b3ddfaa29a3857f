// The one colour type of the game: red, green, blue and alpha as floats 0..1, straight alpha.
// Sprite tints, text colours and particle colours use it, and so does the vector art drawn at
// load time; the renderer turns it into SDL's colour and alpha modulation.
#pragma once

#include <cstdint>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBB, with an alpha 0..1
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

  // blending: every channel, alpha too, a fraction t (clamped to 0..1) of the way from `from` to `to`
  static constexpr Color Lerp(Color from, Color to, float t) {
    t = t <= 0 ? 0.0f : t >= 1 ? 1.0f : t;
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }
  constexpr Color Darker(float amount) const { return Lerp(*this, {0, 0, 0, a}, amount); }   // towards black
  constexpr Color Lighter(float amount) const { return Lerp(*this, {1, 1, 1, a}, amount); }  // towards white

  constexpr bool operator==(const Color&) const = default;
  // one channel as a byte, clamped
  static constexpr uint8_t Byte(float v) {
    return static_cast<uint8_t>((v <= 0 ? 0.0f : v >= 1 ? 1.0f : v) * 255.0f + 0.5f);
  }
};

}  // namespace engine
