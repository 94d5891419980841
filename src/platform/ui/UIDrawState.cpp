/*
 * Holds the one shading state that the interface pass sets and drawing code reads, and applies it
 * to colours.
 */
#include "platform/ui/UIDrawState.h"

namespace {
UIDrawState current;
}  // namespace

Color UIDrawState::Shade(Color color) const {
  Color shaded = color * tint;
  if (greyed) {
    // Taken after the tint, so a greyed button's tint still dims it.
    const float luminance = 0.30f * shaded.r + 0.59f * shaded.g + 0.11f * shaded.b;
    const Color grey{luminance * 0.85f, luminance * 0.85f, luminance * 0.85f, shaded.a};
    shaded = shaded.Lerp(grey, 0.85f);
  }
  return shaded;
}

const UIDrawState& UIDrawState::Current() { return current; }

void UIDrawState::SetCurrent(const UIDrawState& state) { current = state; }
