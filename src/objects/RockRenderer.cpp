/*
 * Paints a stone by filling the body's outline and then two smaller, lighter copies of it, shifted
 * up and left so that the dark base shows at the lower right. Crack and edge go on top.
 */
#include "objects/RockRenderer.h"

#include <algorithm>

#include "platform/render/RenderContext.h"

namespace {

// The outline shrunk toward `center` by `scale` and moved by `shift`.
std::vector<Vector2> Inset(const std::vector<Vector2>& outline, Vector2 center, float scale, Vector2 shift) {
  // With center (0, 0), scale 0.86 and shift (-0.05, 0.05), the point (1, 0) becomes (0.81, 0.05).
  std::vector<Vector2> points;
  for (Vector2 point : outline) points.push_back(center + (point - center) * scale + shift);
  return points;
}

}  // namespace

void RockRenderer::Draw(RenderContext& context) const {
  // Fewer than three points enclose no area, and the front() calls below need at least one.
  if (outline_.size() < 3) return;
  Vector2 center;
  Vector2 low = outline_.front();
  Vector2 high = outline_.front();
  for (Vector2 point : outline_) {
    center += point;
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  }
  center = center / static_cast<float>(outline_.size());
  const Vector2 size = high - low;
  // Shifts and crack scale with the shorter side, so they stay in proportion on a long, flat rock;
  // line widths do not scale.
  const float unit = std::min(size.x, size.y);

  context.FillPolygon(outline_, Color::Hex(0x5E636B));
  context.FillPolygon(Inset(outline_, center, 0.86f, Vector2{-0.05f, 0.05f} * unit), Color::Hex(0x8C929A));
  context.FillPolygon(Inset(outline_, center, 0.38f, Vector2{-0.16f, 0.17f} * unit), Color::Hex(0xB0B6BD));
  const Vector2 crack = center + Vector2{0.12f, -0.05f} * unit;
  context.DrawPolyline({crack + Vector2{-0.14f, 0.16f} * unit, crack, crack + Vector2{0.1f, -0.18f} * unit,
                        crack + Vector2{0.22f, -0.2f} * unit},
                       0.035f, Color::Hex(0x4A4E55), false);
  context.DrawPolyline(outline_, 0.05f, Color::Hex(0x2C3036), true);
}
