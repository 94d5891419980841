#pragma once
// Draws a rope as a twisted brown cord through its active segments, each run of joined
// segments as one line, with a nail where an end is fastened to the world.

#include "objects/SortingOrders.h"
#include "platform/render/Renderer.h"

class RopeRenderer : public Renderer {
 public:
  RopeRenderer() { sortingOrder = SortingOrders::kHazard; }

  void Draw(RenderContext& context) const override;
};
