#pragma once
// The interface canvas: a portrait reference of 1080 × 1920 units that scales uniformly to fit the
// screen, so on a narrower or wider screen one axis gets more units. Canvas units have their
// origin at the centre of the screen, x to the right and y up.

#include "platform/Matrix2D.h"
#include "platform/Vector2.h"

class UICanvas {
 public:
  static constexpr Vector2 kReferenceSize{1080.0f, 1920.0f};

  // The screen in pixels (the window's drawable size).
  static void SetScreenSize(int widthPixels, int heightPixels);
  // Size of the whole screen in canvas units (at least the reference on one axis).
  static Vector2 size();
  // Pixels per canvas unit.
  static float scale();
  // Canvas units to pixels (pixels: y down from the top-left corner), and back.
  static Matrix2D ToPixels();
  static Vector2 FromPixels(Vector2 pixel);
};
