#pragma once
// Draws the pose of the SkeletonAnimation on the same object: every shape in its slot's
// transform and colour, with a thin darker outline, over a dark edge around the whole figure so
// that characters read as cartoon figures against any ground, even small on a phone.

#include "platform/Color.h"
#include "platform/render/Renderer.h"

class SkeletonAnimation;

class SkeletonRenderer : public Renderer {
 public:
  // Outline width in the object's units; shapes smaller than a few widths get none.
  float outlineWidth = 0.028f;
  // Outline colour as a fraction of the shape's own colour.
  float outlineShade = 0.5f;
  // The edge around the figure: its width outside the shapes, in the object's units, and colour.
  float edgeWidth = 0.035f;
  Color edgeColor = Color::Hex(0x15131F);

  void Awake() override;
  void Draw(RenderContext& context) const override;

 private:
  const SkeletonAnimation* animation_ = nullptr;
};
