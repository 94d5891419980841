#pragma once
// Draws the pose of the SkeletonAnimation on the same object: every shape in its slot's
// transform and colour, with a thin darker outline so that characters read as cartoon figures.

#include "platform/render/Renderer.h"

class SkeletonAnimation;

class SkeletonRenderer : public Renderer {
 public:
  // Outline width in the object's units; shapes smaller than a few widths get none.
  float outlineWidth = 0.028f;
  // Outline colour as a fraction of the shape's own colour.
  float outlineShade = 0.5f;

  void Awake() override;
  void Draw(RenderContext& context) const override;

 private:
  const SkeletonAnimation* animation_ = nullptr;
};
