/*
 * Breaks a polygon outline into small convex pieces. DecomposeConvex cleans the outline, makes it
 * counter-clockwise, cuts it into triangles, joins neighbouring triangles into larger convex
 * pieces and turns those into Vector2 polygons. Between these steps a piece is a list of indices
 * into the one cleaned point vector, so two pieces that share a diagonal hold the same two
 * indices. The winding has to be settled before triangulation, because the ear test and the merge
 * both rely on it.
 */
#include "platform/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

// Points closer than this are one point.
constexpr double kWeld = 1e-5;
// Relative tolerance under which three points count as collinear.
constexpr double kCollinear = 1e-7;

struct Point {
  double x;
  double y;
};

// Twice the signed area of triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1) gives
// 1, and swapping the last two gives -1.
double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double Distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool Collinear(Point prev, Point cur, Point next) {
  // The cross product is both lengths times the sine of the turn, so scaling the limit by the
  // lengths makes it an angle, whatever the polygon's size. A zero-length side gives 0 <= 0 and
  // counts as collinear.
  return std::abs(Cross(prev, cur, next)) <= kCollinear * Distance(prev, cur) * Distance(cur, next);
}

// Removes repeated points, then collinear ones (straight runs and zero-width spikes alike).
std::vector<Point> Clean(std::span<const Vector2> outline) {
  std::vector<Point> points;
  for (const Vector2& v : outline) {
    const Point p{v.x, v.y};
    if (points.empty() || Distance(points.back(), p) > kWeld) points.push_back(p);
  }
  while (points.size() > 1 && Distance(points.front(), points.back()) <= kWeld) points.pop_back();
  bool removed = true;
  // Removing a point gives its neighbours new corners that may be collinear in turn, so passes
  // repeat until one removes nothing. After an erase the next point already sits at i, so i stays.
  // An outline lying on one line ends with two points, which DecomposeConvex turns away.
  while (removed && points.size() >= 3) {
    removed = false;
    for (size_t i = 0; i < points.size() && points.size() >= 3;) {
      const size_t n = points.size();
      if (Collinear(points[(i + n - 1) % n], points[i], points[(i + 1) % n])) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      } else {
        ++i;
      }
    }
  }
  return points;
}

bool InTriangle(Point p, Point a, Point b, Point c) {
  return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles of vertex indices.
std::vector<std::vector<int>> Triangulate(const std::vector<Point>& points) {
  std::vector<int> ring(points.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  std::vector<std::vector<int>> triangles;
  size_t start = 0;
  while (ring.size() > 3) {
    const size_t m = ring.size();
    size_t ear = m;
    for (size_t step = 0; step < m && ear == m; ++step) {
      const size_t i = (start + step) % m;
      const int a = ring[(i + m - 1) % m];
      const int b = ring[i];
      const int c = ring[(i + 1) % m];
      if (Cross(points[a], points[b], points[c]) <= 0.0) continue;
      bool empty = true;
      for (int j : ring) {
        if (j == a || j == b || j == c) continue;
        const Point p = points[j];
        // A vertex at the same place as a or c only touches an end of the new diagonal, so it does
        // not block the ear.
        if (Distance(p, points[a]) <= kWeld || Distance(p, points[c]) <= kWeld) continue;
        if (InTriangle(p, points[a], points[b], points[c])) {
          empty = false;
          break;
        }
      }
      if (empty) ear = i;
    }
    if (ear == m) {
      // Not a simple polygon after all: cut the most convex corner and carry on.
      double best = 0.0;
      for (size_t i = 0; i < m; ++i) {
        const double cross = Cross(points[ring[(i + m - 1) % m]], points[ring[i]], points[ring[(i + 1) % m]]);
        if (cross > best) {
          best = cross;
          ear = i;
        }
      }
      if (ear == m) return triangles;
    }
    triangles.push_back({ring[(ear + m - 1) % m], ring[ear], ring[(ear + 1) % m]});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    // Index ear now holds the vertex after the removed one, and the search goes on from there.
    // With 6 vertices and ear 5, 5 % 5 wraps to 0.
    start = ear % ring.size();
  }
  if (Cross(points[ring[0]], points[ring[1]], points[ring[2]]) > 0.0) triangles.push_back(ring);
  return triangles;
}

bool IsConvex(const std::vector<int>& piece, const std::vector<Point>& points) {
  const size_t n = piece.size();
  for (size_t i = 0; i < n; ++i) {
    const Point prev = points[piece[(i + n - 1) % n]];
    const Point cur = points[piece[i]];
    const Point next = points[piece[(i + 1) % n]];
    // The small negative allowance lets a straight joint pass despite rounding; DecomposeConvex
    // drops such vertices later.
    if (Cross(prev, cur, next) < -kCollinear * Distance(prev, cur) * Distance(cur, next)) return false;
  }
  return true;
}

// `piece` rotated so that it starts at vertex `first`.
std::vector<int> StartingAt(const std::vector<int>& piece, int first) {
  const auto at = std::find(piece.begin(), piece.end(), first);
  std::vector<int> rotated(at, piece.end());
  rotated.insert(rotated.end(), piece.begin(), at);
  return rotated;
}

// Hertel-Mehlhorn: joins neighbouring pieces across their shared diagonal while the result stays
// convex and small enough.
void MergePieces(std::vector<std::vector<int>>& pieces, const std::vector<Point>& points, size_t maxVertices) {
  for (bool merged = true; merged;) {
    merged = false;
    // Maps each directed edge to its piece. Pieces run counter-clockwise, so a shared diagonal is
    // u to v in one and v to u in its neighbour.
    std::map<std::pair<int, int>, size_t> owner;
    for (size_t p = 0; p < pieces.size(); ++p)
      for (size_t k = 0; k < pieces[p].size(); ++k)
        owner[{pieces[p][k], pieces[p][(k + 1) % pieces[p].size()]}] = p;
    for (size_t p = 0; p < pieces.size() && !merged; ++p) {
      for (size_t k = 0; k < pieces[p].size() && !merged; ++k) {
        const int u = pieces[p][k];
        const int v = pieces[p][(k + 1) % pieces[p].size()];
        const auto other = owner.find({v, u});
        if (other == owner.end() || other->second == p) continue;
        const size_t q = other->second;
        if (pieces[p].size() + pieces[q].size() - 2 > maxVertices) continue;
        std::vector<int> joined = StartingAt(pieces[p], v);        // v ... u
        const std::vector<int> rest = StartingAt(pieces[q], u);    // u ... v
        // The ends of `rest` are u and v, already in `joined`, hence the - 2 in the size check.
        // Pieces {0,1,2} and {0,2,3} meet at u = 2, v = 0: 0,1,2 plus the inner 3 gives 0,1,2,3.
        joined.insert(joined.end(), rest.begin() + 1, rest.end() - 1);
        if (!IsConvex(joined, points)) continue;
        pieces[p] = std::move(joined);
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(q));
        // The erase shifts the indices stored in `owner`, so both loops end here and the map is
        // built afresh.
        merged = true;
      }
    }
  }
}

}  // namespace

float SignedDoubleArea(std::span<const Vector2> points) {
  double sum = 0.0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector2 a = points[i];
    const Vector2 b = points[(i + 1) % points.size()];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(sum);
}

// The narrowest strip around a convex polygon lies flush with one of its edges, so it is enough to
// take the farthest point from each edge and keep the smallest result. A 4 by 1 rectangle gives 1,
// 4, 1, 4 and so 1. With no edge longer than kWeld the width is 0.
float ConvexWidth(std::span<const Vector2> convex) {
  double width = INFINITY;
  const size_t n = convex.size();
  for (size_t i = 0; i < n; ++i) {
    const Point a{convex[i].x, convex[i].y};
    const Point b{convex[(i + 1) % n].x, convex[(i + 1) % n].y};
    const double length = Distance(a, b);
    if (length <= kWeld) continue;
    double farthest = 0.0;
    for (const Vector2& v : convex) farthest = std::max(farthest, std::abs(Cross(a, b, Point{v.x, v.y})) / length);
    width = std::min(width, farthest);
  }
  return std::isinf(width) ? 0.0f : static_cast<float>(width);
}

std::vector<std::vector<Vector2>> DecomposeConvex(std::span<const Vector2> outline, int maxVertices, float minWidth) {
  std::vector<Point> points = Clean(outline);
  std::vector<std::vector<Vector2>> result;
  if (points.size() < 3) return result;
  double doubleArea = 0.0;
  for (size_t i = 0; i < points.size(); ++i)
    doubleArea += Cross({0.0, 0.0}, points[i], points[(i + 1) % points.size()]);
  if (doubleArea < 0.0) std::reverse(points.begin(), points.end());

  std::vector<std::vector<int>> pieces = Triangulate(points);
  // A limit below 3 is raised to 3, which leaves the triangles unmerged.
  MergePieces(pieces, points, static_cast<size_t>(std::max(3, maxVertices)));

  for (const std::vector<int>& piece : pieces) {
    std::vector<Vector2> polygon;
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
      const Point prev = points[piece[(i + n - 1) % n]];
      const Point cur = points[piece[i]];
      const Point next = points[piece[(i + 1) % n]];
      // Merging can leave a vertex in the middle of a straight side; it is dropped only now, after
      // the size limit has counted it.
      if (!Collinear(prev, cur, next)) polygon.push_back({static_cast<float>(cur.x), static_cast<float>(cur.y)});
    }
    if (polygon.size() < 3 || ConvexWidth(polygon) < minWidth) continue;
    result.push_back(std::move(polygon));
  }
  return result;
}
