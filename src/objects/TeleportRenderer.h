#pragma once
// Draws a teleport mouth: a glowing ring around a dark opening with swirl arms turning inward,
// dimmed while the mouth is blocked.

#include "objects/SortingOrders.h"
#include "platform/render/Renderer.h"

class Teleport;

class TeleportRenderer : public Renderer {
 public:
  TeleportRenderer(const Teleport& mouth, float radius) : mouth_(mouth), radius_(radius) {
    sortingOrder = SortingOrders::kHazard;
  }

  void Draw(RenderContext& context) const override;

 private:
  const Teleport& mouth_;
  float radius_;  // object units
};
