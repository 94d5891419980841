/*
 * Packs layers into the low 16 bits of an integer, so that membership and union are single bit
 * operations.
 */
#pragma once
// A set of scene layers (0 to 15), one bit per layer, for physics queries and the layer matrix.

#include <cstdint>
#include <initializer_list>

struct LayerMask {
  uint32_t value = 0xFFFFu;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

  static constexpr LayerMask All() { return LayerMask(0xFFFFu); }
  static constexpr LayerMask None() { return LayerMask(0u); }
  // Of({0, 3}) sets bits 0 and 3, giving 9. Layers outside 0 to 15 are skipped, which also keeps
  // the shift in range.
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    uint32_t bits = 0;
    for (int layer : layers)
      if (layer >= 0 && layer < 16) bits |= 1u << layer;
    return LayerMask(bits);
  }

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 16 && (value & (1u << layer)) != 0; }
  constexpr LayerMask operator|(LayerMask other) const { return LayerMask(value | other.value); }
  // Clears the upper bits, so that ~None() equals All().
  constexpr LayerMask operator~() const { return LayerMask(~value & 0xFFFFu); }
  constexpr bool operator==(const LayerMask&) const = default;
};
