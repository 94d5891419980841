#include "core/PolygonFault.h"

#include <algorithm>
#include <cmath>

namespace {

// Twice the signed area of abc: positive when they turn left, zero when on one line.
double Turn(const MapPoint& a, const MapPoint& b, const MapPoint& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool WithinBox(const MapPoint& p, const MapPoint& a, const MapPoint& b) {
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
}

int Sign(double value) { return (value > 0) - (value < 0); }

// Whether the segments ab and cd share a point.
bool SegmentsMeet(const MapPoint& a, const MapPoint& b, const MapPoint& c, const MapPoint& d) {
  const int d1 = Sign(Turn(a, b, c)), d2 = Sign(Turn(a, b, d));
  const int d3 = Sign(Turn(c, d, a)), d4 = Sign(Turn(c, d, b));
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && WithinBox(c, a, b)) || (d2 == 0 && WithinBox(d, a, b)) || (d3 == 0 && WithinBox(a, c, d)) ||
         (d4 == 0 && WithinBox(b, c, d));
}

std::string Point(const MapPoint& p) {
  const auto number = [](double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  };
  return "(" + number(p.x) + ", " + number(p.y) + ")";
}

}  // namespace

std::string PolygonFault(const std::vector<MapPoint>& points) {
  const size_t n = points.size();
  if (n < 3) return "a polygon needs at least 3 points";
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (points[i] == points[j]) return "the polygon has the point " + Point(points[i]) + " twice";
  const bool onOneLine =
      std::all_of(points.begin(), points.end(), [&](const MapPoint& p) { return Turn(points[0], points[1], p) == 0.0; });
  if (onOneLine) return "the polygon's points lie on one line";
  for (size_t i = 0; i < n; ++i) {
    const MapPoint &a = points[i], &b = points[(i + 1) % n];
    // The next edge starts where this one ends: it meets it again only by turning straight back.
    const MapPoint& c = points[(i + 2) % n];
    if (Turn(a, b, c) == 0.0 && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) < 0)
      return "the polygon turns straight back at " + Point(b);
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing edge neighbours the first
      if (SegmentsMeet(a, b, points[j], points[(j + 1) % n])) return "the polygon's edges cross";
    }
  }
  return {};
}
