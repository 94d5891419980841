#pragma once
// Draws the pose of the SkeletonAnimation on the same object: every shape in its slot's
// transform and colour, with a thin darker outline, over a dark edge around the whole figure so
// that characters read as cartoon figures against any ground, even small on a phone.

#include "platform/Color.h"
#include "platform/Matrix2D.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"

#include <vector>

class SkeletonAnimation;
class SkeletonData;
struct SkeletonAttachment;
struct SlotPose;

// How figures are outlined, in the units of the space they are drawn in.
struct FigureStyle {
  // Outline width; shapes smaller than a few widths get none.
  float outlineWidth = 0.028f;
  // Outline colour as a fraction of the shape's own colour.
  float outlineShade = 0.5f;
  // The edge around the figure: its width outside the shapes, and colour.
  float edgeWidth = 0.035f;
  Color edgeColor = Color::Hex(0x15131F);
};

// One attachment of `skeleton` by itself in the default skin's colours, drawn as a figure is,
// `transform` placing its space and `tint` multiplying every colour: pictures kept in a skeleton,
// such as the flying rocket and the interface's gun icons.
void DrawSkeletonAttachment(RenderContext& context, const SkeletonData& skeleton, const SkeletonAttachment& attachment,
                            const Matrix2D& transform, const FigureStyle& style, Color tint = Color{1, 1, 1, 1});

// The box around the attachment's shapes placed by `transform`; an empty box at the origin for
// an attachment without shapes.
Rect SkeletonAttachmentBounds(const SkeletonAttachment& attachment, const Matrix2D& transform);

// A pose of a skeleton (SkeletonAnimation::Pose) drawn as a figure, `transform` placing its
// space and `tint` multiplying every colour: figures on the interface's pictures.
void DrawSkeletonPose(RenderContext& context, const std::vector<SlotPose>& pose, const Matrix2D& transform,
                      const FigureStyle& style, Color tint = Color{1, 1, 1, 1});

// The box around the pose's shapes placed by `transform`; an empty box at the origin for a pose
// without shapes.
Rect SkeletonPoseBounds(const std::vector<SlotPose>& pose, const Matrix2D& transform);

class SkeletonRenderer : public Renderer {
 public:
  FigureStyle style;

  void Awake() override;
  void Draw(RenderContext& context) const override;

 private:
  const SkeletonAnimation* animation_ = nullptr;
};
