/*
 * Passes size and tint to the sprite's paint function, if any.
 */
#include "ui/IconImage.h"

void IconImage::Draw(RenderContext& context) const {
  if (sprite && sprite->paint) sprite->paint(context, Rect{{}, size}, color);
}
