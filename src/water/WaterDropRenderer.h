#pragma once
// Draws every active water particle as a plain filled circle in its fill colour, until the
// merged liquid surface takes over.

#include "objects/SortingOrders.h"
#include "platform/render/Renderer.h"

class Hydrel_ObjectManager;

class WaterDropRenderer : public Renderer {
 public:
  explicit WaterDropRenderer(const Hydrel_ObjectManager& manager) : manager_(manager) {
    sortingOrder = SortingOrders::kWater;
  }

  void Draw(RenderContext& context) const override;

 private:
  const Hydrel_ObjectManager& manager_;
};
