#pragma once
// Draws a small level object the rocket or a character meets: a drill pickup (a drill bit in a
// glowing bubble), a kill item (a spiked ball) or a level key (a golden key). The pickups bob
// gently so that they read as things to take; a kill item stays still.

#include "objects/SortingOrders.h"
#include "platform/render/Renderer.h"

class PickupRenderer : public Renderer {
 public:
  enum class Look { Drill, Kill, Key };

  PickupRenderer(Look look, float radius) : look_(look), radius_(radius) { sortingOrder = SortingOrders::kHazard; }

  void Draw(RenderContext& context) const override;

 private:
  void DrawDrill(RenderContext& context, float r) const;
  void DrawKill(RenderContext& context, float r) const;
  void DrawKey(RenderContext& context, float r) const;

  Look look_;
  float radius_;  // object units
};
