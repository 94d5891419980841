/*
 * Keeps one screen size shared by every camera, from which aspect() derives its ratio: 540 by 960
 * gives 0.5625.
 */
#include "platform/render/Camera.h"

namespace {
int screenWidthPixels = 540;
int screenHeightPixels = 960;
}  // namespace

float Camera::aspect() const {
  return screenHeightPixels > 0 ? static_cast<float>(screenWidthPixels) / static_cast<float>(screenHeightPixels) : 1.0f;
}

// A size with a zero or negative side is ignored whole, so the previous pair stays.
void Camera::SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) {
    screenWidthPixels = width;
    screenHeightPixels = height;
  }
}

int Camera::screenWidth() { return screenWidthPixels; }
int Camera::screenHeight() { return screenHeightPixels; }
