// TEMPORARY stand-ins for the interface layer until its own implementation is merged; delete
// this file then. Weak, so that the real definitions win wherever both are linked.

#include <algorithm>

#include "platform/ui/UICanvas.h"
#include "platform/ui/UIEventSystem.h"

namespace {
int canvasWidthPixels = 540;
int canvasHeightPixels = 960;
}  // namespace

__attribute__((weak)) void UICanvas::SetScreenSize(int widthPixels, int heightPixels) {
  if (widthPixels <= 0 || heightPixels <= 0) return;
  canvasWidthPixels = widthPixels;
  canvasHeightPixels = heightPixels;
}

__attribute__((weak)) float UICanvas::scale() {
  return std::min(static_cast<float>(canvasWidthPixels) / kReferenceSize.x, static_cast<float>(canvasHeightPixels) / kReferenceSize.y);
}

__attribute__((weak)) Vector2 UICanvas::size() {
  return {static_cast<float>(canvasWidthPixels) / scale(), static_cast<float>(canvasHeightPixels) / scale()};
}

__attribute__((weak)) Matrix2D UICanvas::ToPixels() {
  const float s = scale();
  return {s, 0.0f, 0.0f, -s, static_cast<float>(canvasWidthPixels) * 0.5f, static_cast<float>(canvasHeightPixels) * 0.5f};
}

__attribute__((weak)) Vector2 UICanvas::FromPixels(Vector2 pixel) { return ToPixels().Inverse().Apply(pixel); }

__attribute__((weak)) bool UIEventSystem::PointerDown(Scene&, Vector2, int) { return false; }
__attribute__((weak)) void UIEventSystem::PointerMove(Scene&, Vector2, int) {}
__attribute__((weak)) void UIEventSystem::PointerUp(Scene&, Vector2, int) {}
__attribute__((weak)) void UIEventSystem::Reset() {}
