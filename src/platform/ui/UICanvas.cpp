/*
 * Holds the screen's size in pixels and works out the canvas scale, size and both conversions from
 * it on each call.
 */
#include "platform/ui/UICanvas.h"

#include <algorithm>

namespace {
// The window's drawable size; a phone-like portrait until the application reports the real one.
int screenWidth = 540;
int screenHeight = 960;
}  // namespace

void UICanvas::SetScreenSize(int widthPixels, int heightPixels) {
  // At least one pixel, so the scale stays above zero and can be divided by.
  screenWidth = std::max(1, widthPixels);
  screenHeight = std::max(1, heightPixels);
}

// At 1080 × 960 the ratios are 1 and 0.5; 0.5 wins.
float UICanvas::scale() {
  return std::min(static_cast<float>(screenWidth) / kReferenceSize.x, static_cast<float>(screenHeight) / kReferenceSize.y);
}

Vector2 UICanvas::size() {
  const float s = scale();
  return {static_cast<float>(screenWidth) / s, static_cast<float>(screenHeight) / s};
}

Matrix2D UICanvas::ToPixels() {
  const float s = scale();
  return {s, 0.0f, 0.0f, -s, static_cast<float>(screenWidth) * 0.5f, static_cast<float>(screenHeight) * 0.5f};
}

Vector2 UICanvas::FromPixels(Vector2 pixel) {
  const float s = scale();
  return {(pixel.x - static_cast<float>(screenWidth) * 0.5f) / s, (static_cast<float>(screenHeight) * 0.5f - pixel.y) / s};
}
