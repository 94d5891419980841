/*
 * Asks the manager for its active drops at every draw and keeps none itself.
 */
#include "water/WaterDropRenderer.h"

#include "platform/render/RenderContext.h"
#include "water/Hydrel_ObjectManager.h"

void WaterDropRenderer::Draw(RenderContext& context) const {
  for (const WaterDrop& drop : manager_.ActiveDrops()) context.FillCircle(drop.position, drop.radius, drop.fill, 16);
}
