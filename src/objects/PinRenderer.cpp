/*
 * Paints a bolt head of fixed size around the object's origin; each shape lies over the ones
 * before it, so the slot must come last.
 */
#include "objects/PinRenderer.h"

#include "platform/render/RenderContext.h"

void PinRenderer::Draw(RenderContext& context) const {
  constexpr float kRadius = 0.16f;
  context.FillCircle({0, 0}, kRadius, Color::Hex(0x22262B));
  context.FillCircle({0, 0}, kRadius * 0.75f, face_);
  context.FillCircle({-kRadius * 0.2f, kRadius * 0.2f}, kRadius * 0.3f, Color::Hex(0xFFFFFF, 0.5f));
  context.DrawLine({-kRadius * 0.5f, -kRadius * 0.5f}, {kRadius * 0.5f, kRadius * 0.5f}, 0.04f, Color::Hex(0x22262B));
}
