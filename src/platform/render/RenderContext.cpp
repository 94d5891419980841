/*
 * Turns shapes, lines and textured areas into vertex and index lists and passes them to the
 * virtual DrawTriangles, the one call through which all of them reach the screen. Curved shapes
 * first become outlines through CirclePoints; convex outlines are filled as fans, concave ones go
 * through Triangulate. The group opacity must enter a colour exactly once, so the method that
 * builds the vertices applies Faded, and methods that hand over to another pass their colour on
 * untouched. Named textures are kept here too, so each is built on first use.
 */
#include "platform/render/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Twice the signed area of triangle abc: positive when c lies to the left of the line from a to b,
// zero when the three are in line.
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Shoelace sum over the edges, with j trailing i by one so that the first edge closes the loop.
// Counter-clockwise outlines give a positive area, clockwise ones a negative.
float SignedArea(const std::vector<Vector2>& points) {
  float twice = 0.0f;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    twice += points[j].x * points[i].y - points[i].x * points[j].y;
  return twice * 0.5f;
}

// Inside or on the edges of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Scales a unit circle by the radii and only then rotates it, so the radii lie along the ellipse's
// own axes. A closed loop leaves out the end point, which would repeat the first: 32 segments give
// 32 points closed and 33 open.
std::vector<Vector2> CirclePoints(Vector2 center, Vector2 radii, float rotationDegrees, float startDegrees,
                                  float sweepDegrees, int segments, bool closedLoop) {
  segments = std::max(3, segments);
  const int count = closedLoop ? segments : segments + 1;
  const float cosine = std::cos(rotationDegrees * kDegrees);
  const float sine = std::sin(rotationDegrees * kDegrees);
  std::vector<Vector2> points;
  points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float angle = (startDegrees + sweepDegrees * static_cast<float>(i) / static_cast<float>(segments)) * kDegrees;
    const Vector2 local{std::cos(angle) * radii.x, std::sin(angle) * radii.y};
    points.push_back(center + Vector2{local.x * cosine - local.y * sine, local.x * sine + local.y * cosine});
  }
  return points;
}

// Clips a convex polygon to the half plane where axis coordinate `axis` is >= (or <=) `limit`.
std::vector<Vector2> ClipAxis(const std::vector<Vector2>& polygon, int axis, float limit, bool keepAbove) {
  std::vector<Vector2> out;
  if (polygon.empty()) return out;
  const auto value = [axis](Vector2 p) { return axis == 0 ? p.x : p.y; };
  const auto inside = [&](Vector2 p) { return keepAbove ? value(p) >= limit : value(p) <= limit; };
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vector2 current = polygon[i];
    const Vector2 next = polygon[(i + 1) % polygon.size()];
    if (inside(current)) out.push_back(current);
    if (inside(current) != inside(next)) {
      // Runs only when one end is inside and the other is not, so the two values differ and the
      // divisor is not zero. With limit 4 between 2 and 6, t is 0.5.
      const float t = (limit - value(current)) / (value(next) - value(current));
      out.push_back(current + (next - current) * t);
    }
  }
  return out;
}

}  // namespace

Color RenderContext::Faded(Color color) const { return color.WithAlpha(color.a * opacity_); }

// The callback runs only on a miss, and its pixels are needed only until the texture is created. A
// later call with the same key ignores its own callback, so a key must stand for one picture.
TextureId RenderContext::CachedTexture(const std::string& key, const std::function<PixelImage()>& make) {
  const auto found = namedTextures_.find(key);
  if (found != namedTextures_.end()) return found->second;
  const PixelImage image = make();
  const TextureId texture = CreateTexture(image.width, image.height, image.rgba);
  namedTextures_.emplace(key, texture);
  return texture;
}

void RenderContext::FillConvex(const std::vector<Vector2>& points, Color color) {
  if (points.size() < 3) return;
  const Color faded = Faded(color);
  std::vector<Vertex> vertices;
  vertices.reserve(points.size());
  for (Vector2 p : points) vertices.push_back({p, faded, {}});
  std::vector<int> indices;
  indices.reserve((points.size() - 2) * 3);
  // Fans out from point 0, which covers the outline only if it is convex. Five points give
  // (0,1,2), (0,2,3) and (0,3,4).
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  DrawTriangles(vertices, indices);
}

// Returns indices into the caller's list, so they can be used directly with vertices built in the
// same order. Fewer than three points give an empty list.
std::vector<int> RenderContext::Triangulate(const std::vector<Vector2>& points) {
  std::vector<int> triangles;
  if (points.size() < 3) return triangles;
  std::vector<int> remaining(points.size());
  for (size_t i = 0; i < points.size(); ++i) remaining[i] = static_cast<int>(i);
  // Reverses the index list, not the points, so the corner tests below can assume
  // counter-clockwise order for either winding.
  if (SignedArea(points) < 0.0f) std::reverse(remaining.begin(), remaining.end());

  // Ear clipping: cut off a convex corner whose triangle holds no other corner, until three are left.
  size_t guard = remaining.size() * remaining.size();
  size_t corner = 0;
  // The guard allows at most n * n attempts, 36 for a hexagon, so an outline in which no ear can
  // be found still ends the loop. Normally three corners remain, and the fan after the loop emits
  // them as the last triangle.
  while (remaining.size() > 3 && guard-- > 0) {
    const size_t n = remaining.size();
    const int previous = remaining[(corner + n - 1) % n];
    const int current = remaining[corner % n];
    const int next = remaining[(corner + 1) % n];
    const Vector2 a = points[static_cast<size_t>(previous)];
    const Vector2 b = points[static_cast<size_t>(current)];
    const Vector2 c = points[static_cast<size_t>(next)];
    // Strictly positive, so reflex corners and corners on a straight line are not cut as ears.
    bool isEar = Cross(a, b, c) > 0.0f;
    for (size_t k = 0; isEar && k < n; ++k) {
      const int other = remaining[k];
      if (other == previous || other == current || other == next) continue;
      const Vector2 p = points[static_cast<size_t>(other)];
      // An outline that touches itself has several corners at one position. Such a twin lies on
      // the triangle's border, counts as inside and would block the ear.
      if (p == a || p == b || p == c) continue;
      isEar = !InTriangle(p, a, b, c);
    }
    if (isEar) {
      triangles.insert(triangles.end(), {previous, current, next});
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(corner % n));
      // The erased slot now holds the following corner, so the position stays and only wraps at
      // the end: cutting position 4 of 5 leaves four corners and continues at 0.
      corner = corner % remaining.size();
    } else {
      corner = (corner + 1) % n;
    }
  }
  // A degenerate rest (collinear corners, self-touching outlines) is fanned out rather than lost.
  for (size_t i = 1; i + 1 < remaining.size(); ++i) triangles.insert(triangles.end(), {remaining[0], remaining[i], remaining[i + 1]});
  return triangles;
}

void RenderContext::FillPolygon(const std::vector<Vector2>& points, Color color) {
  if (points.size() < 3) return;
  const Color faded = Faded(color);
  std::vector<Vertex> vertices;
  vertices.reserve(points.size());
  for (Vector2 p : points) vertices.push_back({p, faded, {}});
  DrawTriangles(vertices, Triangulate(points));
}

// Cuts the polygon into columns and then each column into cells, one cell per repeat of the
// texture. The grid starts at the origin of the coordinates and not at the polygon, so
// neighbouring shapes continue the same pattern.
void RenderContext::FillConvexTextured(const std::vector<Vector2>& points, TextureId texture, float texelSize, Color tint) {
  if (points.size() < 3 || texelSize <= 0.0f) return;
  if (!texture) {
    // Passes the plain tint, because FillConvex applies the opacity itself.
    FillConvex(points, tint);
    return;
  }
  // Texture coordinates stay within 0 to 1, so the polygon is cut at every repeat of the texture.
  // Neighbouring cells overlap a little: a renderer may leave a pixel gap along a shared edge.
  const float overlap = texelSize * 0.01f;
  Vector2 low = points[0], high = points[0];
  for (Vector2 p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  const Color faded = Faded(tint);
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  // Using floor makes negative coordinates start in the right column: from -3 to 5 with texelSize
  // 4, the columns begin at -4, 0 and 4.
  for (float column = std::floor(low.x / texelSize); column * texelSize < high.x; column += 1.0f) {
    const float x0 = column * texelSize;
    std::vector<Vector2> strip = ClipAxis(ClipAxis(points, 0, x0 - overlap, true), 0, x0 + texelSize + overlap, false);
    // The column is clipped once and reused for its rows; a strip with fewer than three points has
    // no area and skips them all.
    for (float row = std::floor(low.y / texelSize); strip.size() >= 3 && row * texelSize < high.y; row += 1.0f) {
      const float y0 = row * texelSize;
      const std::vector<Vector2> cell = ClipAxis(ClipAxis(strip, 1, y0 - overlap, true), 1, y0 + texelSize + overlap, false);
      if (cell.size() < 3) continue;
      // Indices of this cell are offset by the vertices already stored, which lets all cells go
      // out in one draw call.
      const int first = static_cast<int>(vertices.size());
      for (Vector2 p : cell) {
        // Rows of the texture run top first while y points up.
        const Vector2 uv{std::clamp((p.x - x0) / texelSize, 0.0f, 1.0f), std::clamp(1.0f - (p.y - y0) / texelSize, 0.0f, 1.0f)};
        // Vertices are not shared between cells, since the same position needs coordinate 1 in one
        // cell and 0 in the next. In the overlap the clamp holds the coordinate at the edge.
        vertices.push_back({p, faded, uv});
      }
      for (int i = 1; i + 1 < static_cast<int>(cell.size()); ++i) indices.insert(indices.end(), {first, first + i, first + i + 1});
    }
  }
  if (!indices.empty()) DrawTriangles(vertices, indices, texture);
}

void RenderContext::FillRect(const Rect& rect, Color color) {
  FillConvex({{rect.left(), rect.bottom()}, {rect.right(), rect.bottom()}, {rect.right(), rect.top()}, {rect.left(), rect.top()}}, color);
}

void RenderContext::FillRoundedRect(const Rect& rect, float radius, Color color) {
  // Half the shorter side is the largest radius that fits: 10 on a 30 by 12 rectangle becomes 6,
  // which rounds the short ends completely.
  radius = std::clamp(radius, 0.0f, std::min(rect.size.x, rect.size.y) * 0.5f);
  if (radius <= 0.0f) {
    FillRect(rect, color);
    return;
  }
  constexpr int kCornerSegments = 8;
  const Vector2 inner = rect.size * 0.5f - Vector2{radius, radius};
  // Centres of the corner arcs, counter-clockwise from the top right. The order must match the
  // start angles of 0, 90, 180 and 270 degrees used in the loop, or the outline crosses itself.
  const Vector2 corners[4] = {{inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
  std::vector<Vector2> outline;
  outline.reserve(4 * (kCornerSegments + 1));
  for (int corner = 0; corner < 4; ++corner) {
    const auto arc = CirclePoints(rect.center + corners[corner], {radius, radius}, 0.0f, 90.0f * static_cast<float>(corner), 90.0f,
                                  kCornerSegments, false);
    outline.insert(outline.end(), arc.begin(), arc.end());
  }
  FillConvex(outline, color);
}

void RenderContext::FillCircle(Vector2 center, float radius, Color color, int segments) {
  FillConvex(CirclePoints(center, {radius, radius}, 0.0f, 0.0f, 360.0f, segments, true), color);
}

void RenderContext::FillEllipse(Vector2 center, Vector2 radii, float rotationDegrees, Color color, int segments) {
  FillConvex(CirclePoints(center, radii, rotationDegrees, 0.0f, 360.0f, segments, true), color);
}

// The centre is the fan's first point, so slices wider than half a turn are covered too, although
// they are not convex. A negative sweep runs clockwise. The segments are spread over the sweep
// whatever its size: 90 degrees in 32 steps is about 2.8 degrees each.
void RenderContext::FillArc(Vector2 center, float radius, float startDegrees, float sweepDegrees, Color color, int segments) {
  if (sweepDegrees == 0.0f) return;
  std::vector<Vector2> fan{center};
  const auto arc = CirclePoints(center, {radius, radius}, 0.0f, startDegrees, sweepDegrees, segments, false);
  fan.insert(fan.end(), arc.begin(), arc.end());
  const Color faded = Faded(color);
  std::vector<Vertex> vertices;
  for (Vector2 p : fan) vertices.push_back({p, faded, {}});
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  DrawTriangles(vertices, indices);
}

void RenderContext::DrawLine(Vector2 from, Vector2 to, float width, Color color) {
  DrawPolyline({from, to}, width, color, false);
}

// Builds one pair of vertices per point, offset to both sides, and joins consecutive pairs into
// quads. Adjacent segments share a pair, so joints have neither gaps nor overlaps that would show
// in translucent colours.
void RenderContext::DrawPolyline(const std::vector<Vector2>& input, float width, Color color, bool closed) {
  // Repeated points have no direction: drop them first.
  std::vector<Vector2> points;
  points.reserve(input.size());
  // Compares with the last point kept. The limit is a squared distance, so points within a
  // millionth of a unit count as repeated.
  for (Vector2 p : input)
    if (points.empty() || (p - points.back()).SqrMagnitude() > 1e-12f) points.push_back(p);
  // A closed outline may repeat its first point at the end; the closing segment would then have no
  // length.
  if (closed && points.size() > 2 && (points.front() - points.back()).SqrMagnitude() <= 1e-12f) points.pop_back();
  if (points.size() < 2 || width <= 0.0f) return;

  const float half = width * 0.5f;
  // A mitre longer than this many half widths (a very sharp corner) is cut back to it.
  constexpr float kMitreLimit = 4.0f;
  const int n = static_cast<int>(points.size());
  const auto normalOf = [&](int from, int to) {
    const Vector2 direction = (points[static_cast<size_t>(to)] - points[static_cast<size_t>(from)]).Normalized();
    return Vector2{-direction.y, direction.x};
  };
  const Color faded = Faded(color);
  std::vector<Vertex> vertices;
  vertices.reserve(static_cast<size_t>(n) * 2 + 2);
  for (int i = 0; i < n; ++i) {
    const bool hasPrevious = closed || i > 0;
    const bool hasNext = closed || i + 1 < n;
    // An end of an open line has only one neighbouring segment and uses its normal twice, which
    // cuts the end off square.
    const Vector2 before = hasPrevious ? normalOf((i + n - 1) % n, i) : normalOf(i, i + 1);
    const Vector2 after = hasNext ? normalOf(i, (i + 1) % n) : before;
    Vector2 mitre = (before + after).Normalized();
    // Where the line turns straight back the two normals cancel out, so the pair falls back to the
    // normal of the following segment.
    if (mitre.SqrMagnitude() == 0.0f) mitre = after;
    const float cosine = Vector2::Dot(mitre, after);
    // Dividing by the cosine keeps the full width along both segments: a right-angle turn has
    // cosine 0.707 and needs 1.41 half widths. The limit takes over below a cosine of 0.25, and
    // the small floor prevents division by zero.
    const float length = std::min(half / std::max(cosine, 1e-3f), half * kMitreLimit);
    const Vector2 p = points[static_cast<size_t>(i)];
    vertices.push_back({p + mitre * length, faded, {}});
    vertices.push_back({p - mitre * length, faded, {}});
  }
  std::vector<int> indices;
  const int segments = closed ? n : n - 1;
  indices.reserve(static_cast<size_t>(segments) * 6);
  for (int i = 0; i < segments; ++i) {
    const int a = i * 2;
    // The wrap matters only for closed lines, where the last pair joins the first.
    const int b = ((i + 1) % n) * 2;
    indices.insert(indices.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
  DrawTriangles(vertices, indices);
}

void RenderContext::DrawRing(Vector2 center, float radius, float width, Color color, int segments) {
  // The stroke is centred on the radius, reaching half the width inwards and outwards.
  DrawPolyline(CirclePoints(center, {radius, radius}, 0.0f, 0.0f, 360.0f, segments, true), width, color, true);
}

void RenderContext::DrawTexture(TextureId texture, const Rect& rect, Color tint) {
  const Color faded = Faded(tint);
  // The top corners get texture row 0, because rows run top first while y points up.
  const std::vector<Vertex> vertices{{{rect.left(), rect.top()}, faded, {0, 0}},
                                     {{rect.right(), rect.top()}, faded, {1, 0}},
                                     {{rect.right(), rect.bottom()}, faded, {1, 1}},
                                     {{rect.left(), rect.bottom()}, faded, {0, 1}}};
  DrawTriangles(vertices, {0, 1, 2, 0, 2, 3}, texture);
}
