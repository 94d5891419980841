// Stand-in for the shape helpers of RenderContext until the real ones are merged: only what the
// interface widgets call, each built on DrawTriangles. Remove when merging.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/RenderContext.h"

namespace {
// Point on an axis-aligned ellipse at the given angle, counter-clockwise from the right with y up.
Vector2 OnEllipse(Vector2 center, Vector2 radii, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  return {center.x + radii.x * std::cos(radians), center.y + radii.y * std::sin(radians)};
}
}  // namespace

// Triangles all start at point 0, so n points give n - 2 of them and the outline must be convex.
// The outline shapes below end here, which makes this the place where too few points are turned
// away.
void RenderContext::FillConvex(const std::vector<Vector2>& points, Color color) {
  if (points.size() < 3) return;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (const Vector2 p : points) vertices.push_back({p, color, {}});
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  DrawTriangles(vertices, indices);
}

void RenderContext::FillRect(const Rect& rect, Color color) {
  FillConvex({{rect.left(), rect.bottom()}, {rect.right(), rect.bottom()}, {rect.right(), rect.top()}, {rect.left(), rect.top()}},
             color);
}

void RenderContext::FillRoundedRect(const Rect& rect, float radius, Color color) {
  radius = std::clamp(radius, 0.0f, std::min(rect.size.x, rect.size.y) * 0.5f);
  const Vector2 inner = rect.size * 0.5f - Vector2{radius, radius};
  // Listed counter-clockwise from the top right, so that corner number times 90 degrees is the
  // angle at which that corner's arc starts.
  const Vector2 corners[] = {{inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
  std::vector<Vector2> outline;
  for (int corner = 0; corner < 4; ++corner)
    for (int step = 0; step <= 6; ++step)
      outline.push_back(OnEllipse(rect.center + corners[corner], {radius, radius}, 90.0f * corner + 15.0f * step));
  FillConvex(outline, color);
}

void RenderContext::FillEllipse(Vector2 center, Vector2 radii, float rotationDegrees, Color color, int segments) {
  std::vector<Vector2> outline;
  const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < segments; ++i) {
    // The point is taken around the origin first, because the rotation that follows must turn
    // about the ellipse's centre. Step i stops before 360 degrees, so the first point is not
    // repeated.
    const Vector2 p = OnEllipse({}, radii, 360.0f * static_cast<float>(i) / static_cast<float>(segments));
    outline.push_back({center.x + p.x * std::cos(radians) - p.y * std::sin(radians),
                       center.y + p.x * std::sin(radians) + p.y * std::cos(radians)});
  }
  FillConvex(outline, color);
}

void RenderContext::FillArc(Vector2 center, float radius, float startDegrees, float sweepDegrees, Color color, int segments) {
  // Steps follow the share of a full circle, rounded up: 32 segments over 90 degrees make 8 steps,
  // over 100 degrees 9. The lower bound keeps the division by steps valid for a zero sweep.
  const int steps = std::max(1, static_cast<int>(std::ceil(segments * std::abs(sweepDegrees) / 360.0f)));
  std::vector<Vertex> vertices{{center, color, {}}};
  std::vector<int> indices;
  for (int i = 0; i <= steps; ++i) {
    vertices.push_back({OnEllipse(center, {radius, radius}, startDegrees + sweepDegrees * static_cast<float>(i) / static_cast<float>(steps)),
                        color, {}});
    // The centre is vertex 0, so the point just added has index i + 1 and the one before it index
    // i. The first point has no predecessor and makes no triangle.
    if (i > 0) indices.insert(indices.end(), {0, i, i + 1});
  }
  DrawTriangles(vertices, indices);
}

// Spaces the points evenly without repeating the first; fewer than three segments draw nothing,
// since FillConvex returns early.
void RenderContext::FillCircle(Vector2 center, float radius, Color color, int segments) {
  std::vector<Vector2> points;
  for (int i = 0; i < segments; ++i) points.push_back(center + Vector2{std::cos(i * 2.0f * std::numbers::pi_v<float> / segments), std::sin(i * 2.0f * std::numbers::pi_v<float> / segments)} * radius);
  FillConvex(points, color);
}

void RenderContext::DrawLine(Vector2 from, Vector2 to, float width, Color color) {
  const Vector2 along = (to - from).Normalized();
  // With both ends at the same place there is no direction to offset from, so nothing is drawn.
  if (along.SqrMagnitude() == 0.0f) return;
  // Perpendicular to the line and half the width long; adding and subtracting it gives the quad's
  // four corners.
  const Vector2 side = Vector2{-along.y, along.x} * (width * 0.5f);
  FillConvex({from - side, to - side, to + side, from + side}, color);
}

// Builds a band of quads between two circles, with outer points at even indices and inner points
// at odd ones.
void RenderContext::DrawRing(Vector2 center, float radius, float width, Color color, int segments) {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (int i = 0; i < segments; ++i) {
    const float turn = static_cast<float>(i) / segments;
    vertices.push_back({center + Vector2{std::cos(turn * 2.0f * std::numbers::pi_v<float>), std::sin(turn * 2.0f * std::numbers::pi_v<float>)} * (radius + width * 0.5f), color, {}});
    // The inner radius stops at zero, so a wide stroke becomes a full disc: radius 3 and width 10
    // give 0 and 8.
    vertices.push_back({center + Vector2{std::cos(turn * 2.0f * std::numbers::pi_v<float>), std::sin(turn * 2.0f * std::numbers::pi_v<float>)} * (std::max(0.0f, radius - width * 0.5f)), color, {}});
    // The modulo joins the last pair to the first. Other steps name a pair that is added one step
    // later, which works because drawing waits until the loop is done.
    const int a = 2 * i, b = 2 * ((i + 1) % segments);
    indices.insert(indices.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
  DrawTriangles(vertices, indices);
}
