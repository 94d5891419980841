#pragma once
// Draws a tutorial hint in a level: its text on a rounded, dark label with a small pointer
// below, sized to the text (world units, centred on the object).

#include <string>

#include "objects/SortingOrders.h"
#include "platform/render/Renderer.h"

class HintRenderer : public Renderer {
 public:
  explicit HintRenderer(std::string hintText) : text(std::move(hintText)) { sortingOrder = SortingOrders::kHint; }

  std::string text;
  float textHeight = 0.45f;  // world units

  void Draw(RenderContext& context) const override;
};
