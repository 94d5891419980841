/*
 * Turns skeleton shapes into outlines, then either draws them or measures the box around them.
 * Both draw functions follow one path: each outline is built in the shape's own space, placed by a
 * matrix, paired with its tinted colour and collected, and the full list goes to DrawShapes, whose
 * edge pass must finish before the first fill. The two bounds functions walk the same shapes but
 * grow a box point by point. The renderer component finds its animation in Awake and hands the
 * current pose to the pose function on each draw.
 */
#include "platform/render/SkeletonRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/RenderContext.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr int kEllipseSegments = 28;

// The shape's outline in its own space.
std::vector<Vector2> ShapeOutline(const SkeletonShape& shape) {
  switch (shape.kind) {
    case ShapeKind::Rectangle: {
      const Vector2 half = shape.size * 0.5f;
      return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    }
    case ShapeKind::Ellipse: {
      std::vector<Vector2> points;
      points.reserve(kEllipseSegments);
      for (int i = 0; i < kEllipseSegments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kEllipseSegments;
        // The size acts as the two radii here, while the rectangle above takes it as full width
        // and height: a size of 2 by 1 gives an ellipse 4 wide and a rectangle 2 wide.
        points.push_back({std::cos(angle) * shape.size.x, std::sin(angle) * shape.size.y});
      }
      return points;
    }
    case ShapeKind::Polygon: return shape.points;
  }
  // Reached only when the kind holds none of the three values; PlacedOutline then drops the empty
  // outline.
  return {};
}

// The smaller side of the shape's bounds.
float Thickness(const std::vector<Vector2>& points) {
  // Needs at least one point. DrawShapes meets this because its callers skip empty outlines, and
  // PlacedOutline returns no others with fewer than three points.
  Vector2 low = points.front(), high = points.front();
  for (Vector2 p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  // The bounds follow the axes, not the shape, so a 1 by 0.1 bar turned 45 degrees measures about
  // 0.78 instead of 0.1.
  return std::min(high.x - low.x, high.y - low.y);
}

// Borrows its shape, so a list of these must not outlive the skeleton or pose it was built from;
// here it lasts for one draw call.
struct PlacedShape {
  std::vector<Vector2> outline;  // in the space drawn in
  const SkeletonShape* shape;
  Color color;
};

void DrawShapes(RenderContext& context, const std::vector<PlacedShape>& shapes, const FigureStyle& style) {
  // The edge first: the shapes cover its inner half, so only the figure's rim stays dark.
  for (const PlacedShape& placed : shapes)
    context.DrawPolyline(placed.outline, style.edgeWidth * 2.0f, style.edgeColor.WithAlpha(style.edgeColor.a * placed.color.a), true);
  // Fills and rims go down together, shape by shape, so a later shape also covers the rims of
  // those before it.
  for (const PlacedShape& placed : shapes) {
    const Color& color = placed.color;
    // Polygon points come from the data and may be concave; rectangles and ellipses stay convex
    // under the transform.
    if (placed.shape->kind == ShapeKind::Polygon)
      context.FillPolygon(placed.outline, color);
    else
      context.FillConvex(placed.outline, color);
    // Small features (pupils, buttons) stay crisp without a rim that would swallow them.
    if (Thickness(placed.outline) < style.outlineWidth * 3.0f) continue;
    // Only shapes at least three outline widths thick get here, 0.084 with the default 0.028.
    // Alpha is kept as it is, so a translucent shape gets an equally translucent rim.
    const Color rim{color.r * style.outlineShade, color.g * style.outlineShade, color.b * style.outlineShade, color.a};
    context.DrawPolyline(placed.outline, style.outlineWidth, rim, true);
  }
}

// The shape's outline placed by `transform`; empty when there is nothing to draw.
std::vector<Vector2> PlacedOutline(const SkeletonShape& shape, const Matrix2D& transform, const Color& color) {
  std::vector<Vector2> outline = ShapeOutline(shape);
  if (color.a <= 0.0f || outline.size() < 3) return {};
  for (Vector2& point : outline) point = transform.Apply(point);
  return outline;
}

// Widens the box from `low` to `high` to hold `point`; `any` tells whether one came before.
void Grow(Vector2 point, bool& any, Vector2& low, Vector2& high) {
  // The corners are read only once a point has been stored, so their starting values never mix
  // into the box.
  low = any ? Vector2{std::min(low.x, point.x), std::min(low.y, point.y)} : point;
  high = any ? Vector2{std::max(high.x, point.x), std::max(high.y, point.y)} : point;
  any = true;
}

}  // namespace

void DrawSkeletonAttachment(RenderContext& context, const SkeletonData& skeleton, const SkeletonAttachment& attachment,
                            const Matrix2D& transform, const FigureStyle& style, Color tint) {
  std::vector<PlacedShape> shapes;
  for (const SkeletonShape& shape : attachment.shapes) {
    const Color color = skeleton.ShapeColor(0, shape) * tint;
    // The shape's own offset and rotation place it within the attachment first, and `transform`
    // then places the attachment.
    std::vector<Vector2> outline = PlacedOutline(shape, transform * Matrix2D::FromTrs(shape.offset, shape.rotation, {1.0f, 1.0f}), color);
    if (!outline.empty()) shapes.push_back({std::move(outline), &shape, color});
  }
  FigureStyle tinted = style;
  tinted.edgeColor = style.edgeColor * tint;
  DrawShapes(context, shapes, tinted);
}

Rect SkeletonAttachmentBounds(const SkeletonAttachment& attachment, const Matrix2D& transform) {
  bool any = false;
  Vector2 low, high;
  for (const SkeletonShape& shape : attachment.shapes) {
    const Matrix2D placed = transform * Matrix2D::FromTrs(shape.offset, shape.rotation, {1.0f, 1.0f});
    for (const Vector2 point : ShapeOutline(shape)) Grow(placed.Apply(point), any, low, high);
  }
  // Centre and full size: corners (1, 2) and (5, 4) give centre (3, 3) and size (4, 2).
  return {(low + high) * 0.5f, high - low};
}

void DrawSkeletonPose(RenderContext& context, const std::vector<SlotPose>& pose, const Matrix2D& transform,
                      const FigureStyle& style, Color tint) {
  std::vector<PlacedShape> shapes;
  for (const SlotPose& slot : pose) {
    for (const ShapePose& placed : slot.shapes) {
      if (!placed.shape) continue;
      // The pose carries a colour for each shape, so no skin is looked up here.
      const Color color = placed.color * tint;
      std::vector<Vector2> outline = PlacedOutline(*placed.shape, transform * placed.transform, color);
      if (!outline.empty()) shapes.push_back({std::move(outline), placed.shape, color});
    }
  }
  FigureStyle tinted = style;
  tinted.edgeColor = style.edgeColor * tint;
  DrawShapes(context, shapes, tinted);
}

Rect SkeletonPoseBounds(const std::vector<SlotPose>& pose, const Matrix2D& transform) {
  bool any = false;
  Vector2 low, high;
  for (const SlotPose& slot : pose) {
    for (const ShapePose& placed : slot.shapes) {
      // Shapes the pose has made fully transparent do not widen the box, whereas the attachment's
      // box ignores colour.
      if (!placed.shape || placed.color.a <= 0.0f) continue;
      const Matrix2D shapeToSpace = transform * placed.transform;
      for (const Vector2 point : ShapeOutline(*placed.shape)) Grow(shapeToSpace.Apply(point), any, low, high);
    }
  }
  return {(low + high) * 0.5f, high - low};
}

// Looked up once, as this component is added, so the SkeletonAnimation must already be on the
// object; with one added later, Draw keeps returning early.
void SkeletonRenderer::Awake() { animation_ = gameObject().GetComponent<SkeletonAnimation>(); }

void SkeletonRenderer::Draw(RenderContext& context) const {
  if (!animation_ || !animation_->IsValid()) return;
  DrawSkeletonPose(context, animation_->Pose(), Matrix2D{}, style);
}
