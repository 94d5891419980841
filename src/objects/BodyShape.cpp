/*
 * Turns the shape of a level object into a collider on its game object, and hands back the
 * collider with the matching outline and box size. Polygons take their own path: their points are
 * localised, wound counter-clockwise and measured. The other shapes are settled as a size plus a
 * round flag, from which the outline and the cheapest fitting collider follow. Rejected input is
 * reported to the build and leaves the collider null.
 */
#include "objects/BodyShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/LevelObjectKinds.h"
#include "objects/TerrainOutline.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr int kEllipsePoints = 16;

// Walks the angle up from zero, so the points run counter-clockwise: point 0 is (size.x / 2, 0)
// and point 4 is (0, size.y / 2).
std::vector<Vector2> EllipseOutline(Vector2 size) {
  std::vector<Vector2> points;
  for (int i = 0; i < kEllipsePoints; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kEllipsePoints;
    points.push_back({std::cos(angle) * size.x * 0.5f, std::sin(angle) * size.y * 0.5f});
  }
  return points;
}

std::vector<Vector2> BoxOutline(Vector2 size) {
  const Vector2 half = size * 0.5f;
  return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
}

// Shoelace sum, positive for counter-clockwise points: a 2 by 1 box from BoxOutline gives four
// terms of 1, halved to 2.
float SignedArea(const std::vector<Vector2>& points) {
  float area = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector2 a = points[i];
    const Vector2 b = points[(i + 1) % points.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

// Needs at least one point, because the search starts from the first.
Vector2 BoxSize(const std::vector<Vector2>& points) {
  Vector2 low = points.front();
  Vector2 high = points.front();
  for (Vector2 point : points) {
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  }
  return high - low;
}

Collider2D* AddPolygon(GameObject& object, const std::vector<Vector2>& outline) {
  PolygonCollider2D& polygon = object.AddComponent<PolygonCollider2D>();
  polygon.SetPoints(outline);
  return &polygon;
}

}  // namespace

BodyShape AddBodyShape(GameObject& object, const LevelFileObject& source, DefaultShape pointShape, LevelBuild& build) {
  BodyShape shape;
  using Shape = LevelFileObject::Shape;
  const bool isPoint = source.shape == Shape::Point;
  if (source.shape == Shape::Polyline) {
    build.Problem(source, "a body needs a rectangle, ellipse, polygon or point object, not a polyline");
    return shape;
  }
  if (source.shape == Shape::Polygon) {
    shape.outline = LocalOutline(source);
    if (SignedArea(shape.outline) < 0) std::reverse(shape.outline.begin(), shape.outline.end());
    shape.size = BoxSize(shape.outline);
    shape.collider = AddPolygon(object, shape.outline);
    return shape;
  }
  shape.size = isPoint ? pointShape.size : source.size;
  const bool round = isPoint ? pointShape.round : source.shape == Shape::Ellipse;
  // Written as a negated test so that a NaN size is rejected too.
  if (!(shape.size.x > 0 && shape.size.y > 0)) {
    build.Problem(source, "a body needs a positive width and height");
    return shape;
  }
  if (!round) {
    shape.outline = BoxOutline(shape.size);
    shape.collider = &object.AddComponent<BoxCollider2D>(shape.size);
  } else if (shape.size.x == shape.size.y) {
    // A circle collider has one radius, so only equal sides can use it; other ellipses become
    // 16-point polygons.
    shape.outline = EllipseOutline(shape.size);
    shape.collider = &object.AddComponent<CircleCollider2D>(shape.size.x * 0.5f);
  } else {
    shape.outline = EllipseOutline(shape.size);
    shape.collider = AddPolygon(object, shape.outline);
  }
  return shape;
}
