#pragma once
// Draws a rock: a grey stone of the body's outline, shaded toward the lower right, with a
// highlight, a crack and a dark edge so that it reads as a heavy lump on a phone.

#include <vector>

#include "objects/SortingOrders.h"
#include "platform/Vector2.h"
#include "platform/render/Renderer.h"

class RockRenderer : public Renderer {
 public:
  // `outline` in object units, as the body's shape.
  explicit RockRenderer(std::vector<Vector2> outline) : outline_(std::move(outline)) { sortingOrder = SortingOrders::kProp; }

  void Draw(RenderContext& context) const override;

 private:
  std::vector<Vector2> outline_;
};
