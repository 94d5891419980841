#pragma once
// Draws a pin as a bolt head: a dark ring, a face in the pin's colour and a slot.

#include "objects/SortingOrders.h"
#include "platform/Color.h"
#include "platform/render/Renderer.h"

class PinRenderer : public Renderer {
 public:
  explicit PinRenderer(Color face) : face_(face) { sortingOrder = SortingOrders::kHazard + 1; }

  void Draw(RenderContext& context) const override;

 private:
  Color face_;
};
