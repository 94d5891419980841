// Stand-in definitions of the shape helpers used by the particle system, until the shared ones
// land; each builds triangles for DrawTriangles.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/RenderContext.h"

namespace {
Vector2 OnCircle(Vector2 center, float radius, float turn) {
  const float radians = turn * 2.0f * std::numbers::pi_v<float>;
  return center + Vector2{std::cos(radians), std::sin(radians)} * radius;
}
}  // namespace

void RenderContext::FillConvex(const std::vector<Vector2>& points, Color color) {
  if (points.size() < 3) return;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (Vector2 p : points) vertices.push_back({p, color, {}});
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  DrawTriangles(vertices, indices);
}

void RenderContext::FillCircle(Vector2 center, float radius, Color color, int segments) {
  std::vector<Vector2> points;
  for (int i = 0; i < segments; ++i) points.push_back(OnCircle(center, radius, static_cast<float>(i) / segments));
  FillConvex(points, color);
}

void RenderContext::DrawLine(Vector2 from, Vector2 to, float width, Color color) {
  const Vector2 along = (to - from).Normalized();
  if (along.SqrMagnitude() == 0.0f) return;
  const Vector2 side = Vector2{-along.y, along.x} * (width * 0.5f);
  FillConvex({from - side, to - side, to + side, from + side}, color);
}

void RenderContext::DrawRing(Vector2 center, float radius, float width, Color color, int segments) {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (int i = 0; i < segments; ++i) {
    const float turn = static_cast<float>(i) / segments;
    vertices.push_back({OnCircle(center, radius + width * 0.5f, turn), color, {}});
    vertices.push_back({OnCircle(center, std::max(0.0f, radius - width * 0.5f), turn), color, {}});
    const int a = 2 * i, b = 2 * ((i + 1) % segments);
    indices.insert(indices.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
  DrawTriangles(vertices, indices);
}

// Plain stand-ins for the interface pictures the number pop carries: the text without rich-text
// markup, the image as its filled rectangle.
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

void Text::Draw(RenderContext& context) const { context.DrawText(text, {}, fontSize, color, align, bold); }

void Image::Draw(RenderContext& context) const {
  const UIRect* rect = gameObject().GetComponent<UIRect>();
  if (!rect) return;
  const Rect box = rect->LocalRect();
  context.FillConvex({{box.left(), box.bottom()}, {box.right(), box.bottom()}, {box.right(), box.top()}, {box.left(), box.top()}},
                     color);
}
