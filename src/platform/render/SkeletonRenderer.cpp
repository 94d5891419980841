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
        points.push_back({std::cos(angle) * shape.size.x, std::sin(angle) * shape.size.y});
      }
      return points;
    }
    case ShapeKind::Polygon: return shape.points;
  }
  return {};
}

// The smaller side of the shape's bounds.
float Thickness(const std::vector<Vector2>& points) {
  Vector2 low = points.front(), high = points.front();
  for (Vector2 p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  return std::min(high.x - low.x, high.y - low.y);
}

}  // namespace

void SkeletonRenderer::Awake() { animation_ = gameObject().GetComponent<SkeletonAnimation>(); }

void SkeletonRenderer::Draw(RenderContext& context) const {
  if (!animation_ || !animation_->IsValid()) return;
  struct Placed {
    std::vector<Vector2> outline;
    const ShapePose* pose;
  };
  std::vector<Placed> shapes;
  for (const SlotPose& slot : animation_->Pose()) {
    for (const ShapePose& pose : slot.shapes) {
      if (!pose.shape || pose.color.a <= 0.0f) continue;
      std::vector<Vector2> outline = ShapeOutline(*pose.shape);
      if (outline.size() < 3) continue;
      for (Vector2& point : outline) point = pose.transform.Apply(point);
      shapes.push_back({std::move(outline), &pose});
    }
  }
  // The edge first: the shapes cover its inner half, so only the figure's rim stays dark.
  for (const Placed& placed : shapes)
    context.DrawPolyline(placed.outline, edgeWidth * 2.0f, edgeColor.WithAlpha(edgeColor.a * placed.pose->color.a), true);
  for (const Placed& placed : shapes) {
    const ShapePose& pose = *placed.pose;
    if (pose.shape->kind == ShapeKind::Polygon)
      context.FillPolygon(placed.outline, pose.color);
    else
      context.FillConvex(placed.outline, pose.color);
    // Small features (pupils, buttons) stay crisp without a rim that would swallow them.
    if (Thickness(placed.outline) < outlineWidth * 3.0f) continue;
    const Color rim{pose.color.r * outlineShade, pose.color.g * outlineShade, pose.color.b * outlineShade, pose.color.a};
    context.DrawPolyline(placed.outline, outlineWidth, rim, true);
  }
}
