#pragma once
// Draws a solid kill zone as a strip of steel spikes with red tips on a dark base, filling the
// zone's box (object units, centred on the object).

#include "objects/SortingOrders.h"
#include "platform/Vector2.h"
#include "platform/render/Renderer.h"

class HazardRenderer : public Renderer {
 public:
  explicit HazardRenderer(Vector2 boxSize) : size(boxSize) { sortingOrder = SortingOrders::kHazard; }

  Vector2 size;
  float spikeWidth = 0.35f;  // world units per spike at the base

  void Draw(RenderContext& context) const override;
};
