#pragma once
// The flying rocket, in the rocket's own units (tail at the origin, nose at x 2.3, pointing +x):
// a white body with a red nose and fins, a porthole, and a flickering flame behind it.

#include "objects/SortingOrders.h"
#include "platform/render/Renderer.h"

class RocketRenderer : public Renderer {
 public:
  RocketRenderer() { sortingOrder = SortingOrders::kRocket; }

  void Draw(RenderContext& context) const override;
};
