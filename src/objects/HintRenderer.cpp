/*
 * Measures the hint text, sizes a padded plate around it, hangs a pointer from the plate's lower
 * edge and draws the text on top.
 */
#include "objects/HintRenderer.h"

#include "platform/render/RenderContext.h"

void HintRenderer::Draw(RenderContext& context) const {
  if (text.empty()) return;
  const float pad = textHeight * 0.5f;
  const float width = context.MeasureText(text, textHeight, true) + 2 * pad;
  // At the default text height of 0.45 the pad is 0.225 and the plate 0.45 + 0.315 = 0.765 high.
  const float height = textHeight + 2 * pad * 0.7f;
  const Color plate = Color::Hex(0x1E2A3A, 0.85f);
  context.FillRoundedRect({{0, 0}, {width, height}}, height * 0.4f, plate);
  const float bottom = -height * 0.5f;
  context.FillConvex({{-pad * 0.6f, bottom}, {pad * 0.6f, bottom}, {0, bottom - pad}}, plate);
  context.DrawText(text, {0, 0}, textHeight, Color::Hex(0xFFFFFF), TextAlign::Center, true);
}
