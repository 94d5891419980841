#include "platform/render/LiquidRenderer.h"

#include <algorithm>

#include "platform/render/RenderContext.h"

void LiquidRenderer::Draw(RenderContext& context) const {
  if (!gather) return;
  drops_.clear();
  LiquidLook look;
  gather(drops_, look);
  // Only what the view shows: water that has run far off screen costs nothing.
  const Matrix2D toWorld = context.transform().Inverse();
  const float width = static_cast<float>(context.pixelWidth()), height = static_cast<float>(context.pixelHeight());
  Vector2 low = toWorld.Apply({0, 0}), high = low;
  for (const Vector2 corner : {Vector2{width, 0}, Vector2{0, height}, Vector2{width, height}}) {
    const Vector2 p = toWorld.Apply(corner);
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  surface_.Build(drops_, look, Rect{(low + high) * 0.5f, high - low});
  surface_.Draw(context);
}
