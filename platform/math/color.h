/*
 * A small value type for colours, with per-channel blending and tinting. Values are stored as
 * given: neither the constructors nor the product clamp them.
 */
#pragma once
// RGBA colour with float channels in [0, 1].
#include "platform/math/scalar.h"

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Blends alpha along with the colour channels; halfway from White to Clear gives 0.5 in all
  // four.
  static Color Lerp(const Color& x, const Color& y, float t) {
    t = Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Alpha is multiplied too, so two colours at alpha 0.5 give 0.25.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
