#pragma once
// A straight or bent line through points in the object's own units (lasers, guides).

#include <vector>

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/render/Renderer.h"

class LineRenderer : public Renderer {
 public:
  std::vector<Vector2> points;
  float width = 0.08f;
  Color color = Color::Hex(0xFF3B3B);
  // A softer, wider line under the core, for a glow; zero alpha draws none.
  Color glowColor = Color::Hex(0xFF3B3B, 0.0f);
  float glowWidth = 0.25f;
  bool loop = false;

  void Draw(RenderContext& context) const override;
};
