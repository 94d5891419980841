/*
 * Records where a target has been and draws that path as a ribbon of triangles with round puffs on
 * top. LateUpdate drops expired points, then adds a point or refreshes the newest; Draw only reads
 * the list, which runs from oldest to newest.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/render/RenderContext.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

void TrailRenderer::LateUpdate() {
  const double now = Time::time();
  // Done before the target check, so the trail still runs out after the target is cleared.
  std::erase_if(points_, [&](const Point& point) { return now - point.time > lifetime; });
  if (!target) return;
  const Vector2 head = target->position();
  if (points_.empty() || (head - points_.back().position).SqrMagnitude() >= minDistance * minDistance)
    points_.push_back({head, now});
  else
    points_.back().time = now;  // a resting target keeps its newest point fresh
}

void TrailRenderer::Draw(RenderContext& context) const {
  // A ribbon needs two points, and a lifetime of zero would divide by zero below.
  if (points_.size() < 2 || lifetime <= 0.0f) return;
  const double now = Time::time();
  std::vector<Vertex> vertices;
  vertices.reserve(points_.size() * 2);
  for (size_t i = 0; i < points_.size(); ++i) {
    const float age = std::clamp(static_cast<float>((now - points_[i].time) / lifetime), 0.0f, 1.0f);
    // The end points have one neighbour, so they stand in for the missing one.
    const Vector2 previous = points_[i == 0 ? 0 : i - 1].position;
    const Vector2 next = points_[std::min(i + 1, points_.size() - 1)].position;
    const Vector2 along = (next - previous).Normalized();
    const Vector2 side{-along.y, along.x};
    const float half = (startWidth + (endWidth - startWidth) * age) * 0.5f;
    Color color = headColor.Lerp(tailColor, age);
    color.a *= context.opacity();
    vertices.push_back({points_[i].position + side * half, color, {}});
    vertices.push_back({points_[i].position - side * half, color, {}});
  }
  std::vector<int> indices;
  indices.reserve((points_.size() - 1) * 6);
  for (int i = 0; i + 1 < static_cast<int>(points_.size()); ++i) {
    // Each point owns two vertices: for i = 1 the triangles are 2, 3, 4 and 4, 3, 5.
    const int a = i * 2, b = a + 2;
    indices.insert(indices.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
  context.DrawTriangles(vertices, indices);
  // Puffs along the ribbon make it read as smoke rather than a band.
  for (size_t i = 0; i < points_.size(); i += 2) {
    const float age = std::clamp(static_cast<float>((now - points_[i].time) / lifetime), 0.0f, 1.0f);
    // With i stepping by two, i % 3 runs 0, 2, 1, so the factors cycle through 0.55, 0.95 and
    // 0.75.
    const float radius = (startWidth + (endWidth - startWidth) * age) * (0.55f + 0.2f * static_cast<float>(i % 3));
    context.FillCircle(points_[i].position, radius, headColor.Lerp(tailColor, age).WithAlpha(headColor.a * (1.0f - age) * 0.6f), 14);
  }
}
