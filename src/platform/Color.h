#pragma once
// A colour with straight (not premultiplied) alpha, each channel 0 to 1.

#include <cstdint>

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  // From 0xRRGGBB.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Straight mix toward `o` by `t` (0: this, 1: o), alpha included.
  constexpr Color Lerp(Color o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
  constexpr bool operator==(const Color&) const = default;
};
