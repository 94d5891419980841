#pragma once
// Draws a spring: a dark base plate, a steel coil zig-zagging up to the pad (so it shows the
// squeeze and the stretch of a kick) and a red pad on top.

#include "objects/SortingOrders.h"
#include "platform/Vector2.h"
#include "platform/render/Renderer.h"

class Spring;

class SpringRenderer : public Renderer {
 public:
  // `baseCenter` in the spring's own units; `width` of the base plate.
  SpringRenderer(Vector2 baseCenter, float width) : baseCenter_(baseCenter), width_(width) {
    sortingOrder = SortingOrders::kHazard;
  }

  void Awake() override;
  void Draw(RenderContext& context) const override;

 private:
  Vector2 baseCenter_;
  float width_;
  const Spring* spring_ = nullptr;
};
