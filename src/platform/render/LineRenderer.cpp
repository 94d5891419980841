/*
 * Strokes the same points twice, glow before core; fewer than two points draw nothing.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/RenderContext.h"

void LineRenderer::Draw(RenderContext& context) const {
  if (points.size() < 2) return;
  if (glowColor.a > 0.0f) context.DrawPolyline(points, glowWidth, glowColor, loop);
  context.DrawPolyline(points, width, color, loop);
}
