#pragma once
// Draws a mirror: pale blue glass with a bright sheen and a white inner rim inside a dark frame,
// over the outline it was built from (object units).

#include <vector>

#include "platform/Vector2.h"
#include "platform/render/Renderer.h"

class MirrorRenderer : public Renderer {
 public:
  explicit MirrorRenderer(std::vector<Vector2> outline);
  void Draw(RenderContext& context) const override;

 private:
  std::vector<Vector2> outline_;
  std::vector<Vector2> sheen_;  // the outline shrunk toward its centre
  std::vector<Vector2> rim_;
};
