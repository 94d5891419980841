/*
 * Computes the inner shapes once on construction, then paints glass, sheen, rim and frame in that
 * order.
 */
#include "objects/MirrorRenderer.h"

#include "objects/SortingOrders.h"
#include "platform/render/RenderContext.h"

namespace {
// Scales each corner's distance from the centre: at 0.55, a corner 2 away ends up 1.1 away.
std::vector<Vector2> ShrunkToward(const std::vector<Vector2>& outline, Vector2 centre, float scale) {
  std::vector<Vector2> shrunk;
  for (Vector2 p : outline) shrunk.push_back(centre + (p - centre) * scale);
  return shrunk;
}
}  // namespace

MirrorRenderer::MirrorRenderer(std::vector<Vector2> outline) : outline_(std::move(outline)) {
  sortingOrder = SortingOrders::kHazard;
  Vector2 centre;
  for (Vector2 p : outline_) centre = centre + p;
  // The centre is the average of the corners; an empty outline skips the division by zero.
  if (!outline_.empty()) centre = centre * (1.0f / static_cast<float>(outline_.size()));
  sheen_ = ShrunkToward(outline_, centre, 0.55f);
  rim_ = ShrunkToward(outline_, centre, 0.85f);
}

void MirrorRenderer::Draw(RenderContext& context) const {
  // Fewer than three corners enclose no area.
  if (outline_.size() < 3) return;
  context.FillPolygon(outline_, Color::Hex(0x9FD3EA));
  context.FillPolygon(sheen_, Color::Hex(0xE8F7FF, 0.7f));
  context.DrawPolyline(rim_, 0.03f, Color::Hex(0xFFFFFF, 0.8f), true);
  context.DrawPolyline(outline_, 0.07f, Color::Hex(0x2A3340), true);
}
