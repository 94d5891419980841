/*
 * Fills the box with a row of equal spikes, each with a shaded right half, a red tip and an
 * outline, then lays the base over their feet.
 */
#include "objects/HazardRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderContext.h"

void HazardRenderer::Draw(RenderContext& context) const {
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const Rect box{{0, 0}, size};
  // The base takes 30% of the height up to 0.2: a box 0.5 high gets 0.15, one 2 high gets 0.2.
  const float baseHeight = std::min(size.y * 0.3f, 0.2f);
  // Rounds to whole spikes and stretches them to fit: a box 2 wide at 0.35 gives 5.7, so 6 spikes
  // of 0.333; a narrow box still gets one.
  const int count = std::max(1, static_cast<int>(std::round(size.x / spikeWidth)));
  const float width = size.x / static_cast<float>(count);
  const Color steel = Color::Hex(0xB9C2CC);
  const Color shade = Color::Hex(0x7D8791);
  const Color tip = Color::Hex(0xE0402F);
  const Color outline = Color::Hex(0x2A2E33);
  for (int i = 0; i < count; ++i) {
    const float left = box.left() + width * static_cast<float>(i);
    const Vector2 a{left, box.bottom() + baseHeight};
    const Vector2 b{left + width, box.bottom() + baseHeight};
    const Vector2 top{left + width * 0.5f, box.top()};
    context.FillConvex({a, b, top}, steel);
    context.FillConvex({{left + width * 0.5f, a.y}, b, top}, shade);
    const Vector2 tipLeft = a + (top - a) * 0.72f;
    const Vector2 tipRight = b + (top - b) * 0.72f;
    context.FillConvex({tipLeft, tipRight, top}, tip);
    context.DrawPolyline({a, top, b}, 0.04f, outline, false);
  }
  context.FillRect({{0, box.bottom() + baseHeight * 0.5f}, {size.x, baseHeight}}, Color::Hex(0x3B4148));
  context.DrawPolyline({{box.left(), box.bottom()}, {box.right(), box.bottom()}, {box.right(), box.bottom() + baseHeight},
                        {box.left(), box.bottom() + baseHeight}},
                       0.04f, outline, true);
}
