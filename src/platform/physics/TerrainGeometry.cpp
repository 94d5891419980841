#include "platform/physics/TerrainGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <iterator>
#include <string>
#include <utility>

#include <clipper.hpp>

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Integer grid: 1 world unit = 10000 steps (0.1 mm), far finer than anything Box2D resolves.
constexpr double kStepsPerUnit = 10000.0;
constexpr double Steps(double units) { return units * kStepsPerUnit; }

constexpr double kMinAreaSteps = Steps(Steps(TerrainShape::kMinArea));
constexpr double kMinCutAreaSteps = Steps(Steps(TerrainShape::kMinCutArea));
constexpr double kPointSpacingSteps = Steps(TerrainShape::kMinPointSpacing);
constexpr double kPartPointSpacingSteps = Steps(TerrainShape::kMinPartPointSpacing);
// Outline points nearer than this to the line through their neighbours carry no shape.
constexpr double kCollinearSteps = 5.0;
// A sharp tip thinner than this is a flake that no convex part could hold (thinner than
// kMinPartThickness, with a margin): it is cut off the outline.
constexpr double kFlakeSteps = 4.0 * Steps(TerrainShape::kMinPartThickness);
// Part corners nearer than this to the chord of their neighbours are dropped, so that rounding
// to float can never make a part concave.
constexpr double kPartCollinearSteps = 2.0;
constexpr double kPartThicknessSteps = Steps(TerrainShape::kMinPartThickness);
constexpr double kPartAreaSteps = Steps(Steps(TerrainShape::kMinPartArea));

// The grid holds points up to this far from the origin: a product of two coordinate differences
// then fits in 64 bits, the in-circle determinant in 128, and Clipper stays in its exact range.
// Points beyond are clamped to it (a level file never places terrain that far), NaN reads as 0.
constexpr double kMaxGridUnits = 50000.0;

cInt ToSteps(float units) {
  const double clamped = std::isnan(units) ? 0.0 : std::clamp(static_cast<double>(units), -kMaxGridUnits, kMaxGridUnits);
  return static_cast<cInt>(std::llround(clamped * kStepsPerUnit));
}
float ToUnits(cInt steps) { return static_cast<float>(static_cast<double>(steps) / kStepsPerUnit); }
Vector2 ToVector(const IntPoint& p) { return {ToUnits(p.X), ToUnits(p.Y)}; }

Path ToPath(const std::vector<Vector2>& points) {
  Path path;
  path.reserve(points.size());
  for (const Vector2& p : points) path.emplace_back(ToSteps(p.x), ToSteps(p.y));
  return path;
}

std::vector<Vector2> ToVectors(const Path& path) {
  std::vector<Vector2> points;
  points.reserve(path.size());
  for (const IntPoint& p : path) points.push_back(ToVector(p));
  return points;
}

// Twice the signed area of triangle abc: positive when a, b, c turn left (counter-clockwise).
cInt Cross(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
  return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

double Dist2(const IntPoint& a, const IntPoint& b) {
  const double dx = static_cast<double>(a.X - b.X);
  const double dy = static_cast<double>(a.Y - b.Y);
  return dx * dx + dy * dy;
}

// Whether b lies within `tolerance` of the line through a and c (or a and c coincide).
bool NearLine(const IntPoint& a, const IntPoint& b, const IntPoint& c, double tolerance) {
  const double cross = static_cast<double>(Cross(a, b, c));
  return cross * cross <= tolerance * tolerance * Dist2(a, c);
}

// Whether the outline point b between a and c adds nothing: it is within kCollinearSteps of the
// line a-c, or it is the tip of a sharp flake (an angle below 90 degrees) thinner than
// kFlakeSteps.
bool Redundant(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
  if (NearLine(a, b, c, kCollinearSteps)) return true;
  const double dot = static_cast<double>(a.X - b.X) * static_cast<double>(c.X - b.X) +
                     static_cast<double>(a.Y - b.Y) * static_cast<double>(c.Y - b.Y);
  if (dot <= 0.0) return false;
  const double cross = static_cast<double>(Cross(a, b, c));
  const double longest2 = std::max({Dist2(a, b), Dist2(b, c), Dist2(a, c)});
  return cross * cross <= kFlakeSteps * kFlakeSteps * longest2;
}

struct IntBox {
  cInt minX = std::numeric_limits<cInt>::max();
  cInt minY = std::numeric_limits<cInt>::max();
  cInt maxX = std::numeric_limits<cInt>::min();
  cInt maxY = std::numeric_limits<cInt>::min();

  void Add(const IntPoint& p) {
    minX = std::min(minX, p.X);
    minY = std::min(minY, p.Y);
    maxX = std::max(maxX, p.X);
    maxY = std::max(maxY, p.Y);
  }
  bool Overlaps(const IntBox& o) const {
    return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
  }
  bool Contains(const IntPoint& p) const { return p.X >= minX && p.X <= maxX && p.Y >= minY && p.Y <= maxY; }
  bool Empty() const { return minX > maxX; }
  TerrainBounds ToBounds() const {
    if (minX > maxX) return {};
    return {{ToUnits(minX), ToUnits(minY)}, {ToUnits(maxX), ToUnits(maxY)}};
  }
};

IntBox BoxOf(const Path& path) {
  IntBox box;
  for (const IntPoint& p : path) box.Add(p);
  return box;
}

// Where the lines through p1-p2 and q1-q2 cross, on the grid; false when they are parallel.
bool LineCrossing(const IntPoint& p1, const IntPoint& p2, const IntPoint& q1, const IntPoint& q2, IntPoint& out) {
  const double d1x = static_cast<double>(p2.X - p1.X), d1y = static_cast<double>(p2.Y - p1.Y);
  const double d2x = static_cast<double>(q2.X - q1.X), d2y = static_cast<double>(q2.Y - q1.Y);
  const double denominator = d1x * d2y - d1y * d2x;
  if (denominator == 0.0) return false;
  const double t =
      (static_cast<double>(q1.X - p1.X) * d2y - static_cast<double>(q1.Y - p1.Y) * d2x) / denominator;
  out = IntPoint(static_cast<cInt>(std::llround(static_cast<double>(p1.X) + t * d1x)),
                 static_cast<cInt>(std::llround(static_cast<double>(p1.Y) + t * d1y)));
  return true;
}

// The grid point nearest to p on the line through a and b (a itself when a and b coincide).
IntPoint Projection(const IntPoint& p, const IntPoint& a, const IntPoint& b) {
  const double length2 = Dist2(a, b);
  if (length2 == 0.0) return a;
  const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
  const double t = (static_cast<double>(p.X - a.X) * dx + static_cast<double>(p.Y - a.Y) * dy) / length2;
  return IntPoint(static_cast<cInt>(std::llround(static_cast<double>(a.X) + t * dx)),
                  static_cast<cInt>(std::llround(static_cast<double>(a.Y) + t * dy)));
}

// Welds points closer than kMinPointSpacing and drops collinear points and flakes, until none
// is left. Two close points become the corner where their outer edges meet, so that long edges
// keep their direction (a tiny notch on a long edge vanishes instead of tilting the edge); when
// that corner is not close by, a point on the longer outer edge's line. Clears a loop that falls
// below 3 points.
void CleanLoop(Path& loop) {
  const int n = static_cast<int>(loop.size());
  if (n < 3) {
    loop.clear();
    return;
  }
  struct Link {
    int prev, next;
    bool alive = true;
  };
  std::vector<Link> links(static_cast<size_t>(n));
  auto prev = [&](int i) -> int& { return links[static_cast<size_t>(i)].prev; };
  auto next = [&](int i) -> int& { return links[static_cast<size_t>(i)].next; };
  std::vector<int> pending;
  pending.reserve(static_cast<size_t>(2 * n));
  for (int i = 0; i < n; ++i) {
    prev(i) = (i + n - 1) % n;
    next(i) = (i + 1) % n;
    pending.push_back(n - 1 - i);
  }
  int count = n;
  const double spacing2 = kPointSpacingSteps * kPointSpacingSteps;
  auto remove = [&](int i) {
    links[static_cast<size_t>(i)].alive = false;
    --count;
    next(prev(i)) = next(i);
    prev(next(i)) = prev(i);
    pending.push_back(prev(i));
    pending.push_back(next(i));
  };
  while (!pending.empty() && count >= 3) {
    const int i = pending.back();
    pending.pop_back();
    if (!links[static_cast<size_t>(i)].alive) continue;
    const int a = prev(i);
    if (Dist2(loop[a], loop[i]) <= spacing2) {
      const IntPoint &before = loop[prev(a)], &after = loop[next(i)];
      const IntPoint middle((loop[a].X + loop[i].X) / 2, (loop[a].Y + loop[i].Y) / 2);
      IntPoint corner;
      if (!LineCrossing(before, loop[a], loop[i], after, corner) || Dist2(corner, middle) > 16.0 * spacing2) {
        // No corner nearby: keep the longer outer edge's line, shift the shorter edge's end.
        corner = Dist2(before, loop[a]) > Dist2(loop[i], after) ? Projection(loop[i], before, loop[a])
                                                                  : Projection(loop[a], loop[i], after);
      }
      loop[a] = corner;
      remove(i);
      pending.push_back(a);
      pending.push_back(prev(a));
    } else if (Redundant(loop[a], loop[i], loop[next(i)])) {
      remove(i);
    }
  }
  if (count < 3) {
    loop.clear();
    return;
  }
  int start = 0;
  while (!links[static_cast<size_t>(start)].alive) ++start;
  Path cleaned;
  cleaned.reserve(static_cast<size_t>(count));
  int i = start;
  do {
    cleaned.push_back(loop[static_cast<size_t>(i)]);
    i = next(i);
  } while (i != start);
  loop = std::move(cleaned);
}

// The loops as the colliders follow them: each cleaned (see CleanLoop), holes that collapse or
// shrink below kMinArea dropped; empty when that happens to the outer loop.
Paths CleanedLoops(const Paths& loops) {
  Paths cleaned;
  for (const Path& loop : loops) {
    Path copy = loop;
    CleanLoop(copy);
    // Outer loops run counter-clockwise (positive area), holes clockwise.
    const double sign = cleaned.empty() ? 1.0 : -1.0;
    const bool kept = !copy.empty() && sign * ClipperLib::Area(copy) >= kMinAreaSteps;
    if (!kept && cleaned.empty()) return {};
    if (kept) cleaned.push_back(std::move(copy));
  }
  return cleaned;
}

// One connected part of a clipping result: loops[0] the outer loop, the rest holes. Loops are
// kept exactly as Clipper made them (simple, but for rounding), never simplified in place: a
// weld or a dropped point could make a loop cross its neighbour.
struct Component {
  Paths loops;
  Paths cleaned;  // CleanedLoops(loops)
  double area = 0.0;  // square steps
  IntBox box;
};

// Turns an outer node of a PolyTree and its holes into a component, dropping what is below
// kMinArea or too thin to keep an outline. Islands inside its holes become components of their
// own. Takes the loops out of the tree.
void CollectComponents(ClipperLib::PolyNode& outerNode, std::vector<Component>& out) {
  Component component;
  component.loops.push_back(std::move(outerNode.Contour));
  const double outerArea = ClipperLib::Area(component.loops[0]);
  double holeArea = 0.0;
  for (ClipperLib::PolyNode* hole : outerNode.Childs) {
    const double area = -ClipperLib::Area(hole->Contour);
    if (area >= kMinAreaSteps) {
      holeArea += area;
      component.loops.push_back(std::move(hole->Contour));
    }
    for (ClipperLib::PolyNode* island : hole->Childs) CollectComponents(*island, out);
  }
  component.area = outerArea - holeArea;
  if (outerArea < kMinAreaSteps || component.area < kMinAreaSteps) return;
  component.cleaned = CleanedLoops(component.loops);
  if (component.cleaned.empty()) return;
  component.box = BoxOf(component.loops[0]);
  out.push_back(std::move(component));
}

std::vector<Component> Components(ClipperLib::PolyTree& tree) {
  std::vector<Component> components;
  for (ClipperLib::PolyNode* outer : tree.Childs) CollectComponents(*outer, components);
  return components;
}

using Triangle = std::array<int, 3>;

// Ear clipping of a polygon with holes on the integer grid, after the algorithm of mapbox's
// earcut: holes are bridged into the outer loop, ears are found through a z-order index, and
// when no ear is left (degenerate or self-touching loops after many cuts) it filters points,
// cures small self-intersections and finally splits the polygon along a valid diagonal, so it
// always ends. Vertex ids number the points of all loops in order.
class Triangulator {
 public:
  void Run(const Paths& loops, std::vector<Triangle>& triangles) {
    nodes_.clear();
    out_ = &triangles;
    size_t total = 0;
    for (const Path& loop : loops) total += loop.size();
    nodes_.reserve(total + 2 * loops.size() + 16);
    int outer = LinkLoop(loops[0], 0, true);
    if (outer < 0 || N(outer).next == N(outer).prev) return;
    hashed_ = total > 80;
    if (hashed_) {
      const IntBox box = BoxOf(loops[0]);
      minX_ = box.minX;
      minY_ = box.minY;
      const double size = static_cast<double>(std::max(box.maxX - box.minX, box.maxY - box.minY));
      invSize_ = size > 0.0 ? 32767.0 / size : 0.0;
    }
    if (loops.size() > 1) outer = EliminateHoles(loops, outer);
    Clip(outer, 0);
  }

 private:
  struct Node {
    IntPoint p;
    int id;
    int prev = -1, next = -1;
    int prevZ = -1, nextZ = -1;
    std::uint32_t z = 0;
  };

  Node& N(int i) { return nodes_[static_cast<size_t>(i)]; }
  const Node& N(int i) const { return nodes_[static_cast<size_t>(i)]; }
  const IntPoint& P(int i) const { return N(i).p; }
  bool Equal(int a, int b) const { return P(a) == P(b); }
  cInt Turn(int a, int b, int c) const { return Cross(P(a), P(b), P(c)); }

  int NewNode(int id, const IntPoint& p, int last) {
    Node node;
    node.p = p;
    node.id = id;
    const int i = static_cast<int>(nodes_.size());
    if (last < 0) {
      node.prev = node.next = i;
      nodes_.push_back(node);
    } else {
      node.next = N(last).next;
      node.prev = last;
      nodes_.push_back(node);
      N(N(last).next).prev = i;
      N(last).next = i;
    }
    return i;
  }

  void Remove(int i) {
    Node& node = N(i);
    N(node.next).prev = node.prev;
    N(node.prev).next = node.next;
    if (node.prevZ >= 0) N(node.prevZ).nextZ = node.nextZ;
    if (node.nextZ >= 0) N(node.nextZ).prevZ = node.prevZ;
  }

  // Links a loop counter-clockwise (outer) or clockwise (hole); returns its last node.
  int LinkLoop(const Path& loop, int firstId, bool counterClockwise) {
    const int n = static_cast<int>(loop.size());
    const bool forward = (ClipperLib::Area(loop) > 0) == counterClockwise;
    int last = -1;
    for (int k = 0; k < n; ++k) {
      const int i = forward ? k : n - 1 - k;
      last = NewNode(firstId + i, loop[static_cast<size_t>(i)], last);
    }
    if (last >= 0 && Equal(last, N(last).next)) {
      const int following = N(last).next;
      Remove(last);
      last = following;
    }
    return last;
  }

  // Removes duplicate and collinear points between start and end; returns a remaining node.
  int Filter(int start, int end = -1) {
    if (start < 0) return start;
    if (end < 0) end = start;
    int p = start;
    bool again;
    do {
      again = false;
      if (Equal(p, N(p).next) || Turn(N(p).prev, p, N(p).next) == 0) {
        Remove(p);
        p = end = N(p).prev;
        if (p == N(p).next) break;
        again = true;
      } else {
        p = N(p).next;
      }
    } while (again || p != end);
    return end;
  }

  std::uint32_t ZOrder(cInt x, cInt y) const {
    auto spread = [](std::uint32_t v) {
      v = (v | (v << 8)) & 0x00FF00FFu;
      v = (v | (v << 4)) & 0x0F0F0F0Fu;
      v = (v | (v << 2)) & 0x33333333u;
      v = (v | (v << 1)) & 0x55555555u;
      return v;
    };
    const auto gx = static_cast<std::uint32_t>(std::clamp(static_cast<double>(x - minX_) * invSize_, 0.0, 32767.0));
    const auto gy = static_cast<std::uint32_t>(std::clamp(static_cast<double>(y - minY_) * invSize_, 0.0, 32767.0));
    return spread(gx) | (spread(gy) << 1);
  }

  // Orders the ring's nodes along the z-order curve.
  void IndexCurve(int start) {
    order_.clear();
    int p = start;
    do {
      N(p).z = ZOrder(P(p).X, P(p).Y);
      order_.push_back(p);
      p = N(p).next;
    } while (p != start);
    std::sort(order_.begin(), order_.end(), [this](int a, int b) { return N(a).z < N(b).z; });
    for (size_t k = 0; k < order_.size(); ++k) {
      N(order_[k]).prevZ = k > 0 ? order_[k - 1] : -1;
      N(order_[k]).nextZ = k + 1 < order_.size() ? order_[k + 1] : -1;
    }
  }

  // Whether p lies in the counter-clockwise triangle abc or on its edges.
  static bool InTriangle(double ax, double ay, double bx, double by, double cx, double cy, double px, double py) {
    return (cx - px) * (ay - py) >= (ax - px) * (cy - py) && (ax - px) * (by - py) >= (bx - px) * (ay - py) &&
           (bx - px) * (cy - py) >= (cx - px) * (by - py);
  }

  // Whether node p blocks the ear a-b-c: a reflex point in it (other than a copy of a). Clipper
  // rounds crossings to the grid, so a point meant to touch an edge can sit a fraction of a step
  // beyond it; points within a step of the ear count as in it.
  bool Blocks(int p, int a, int b, int c) const {
    const IntPoint& q = P(p);
    if (q == P(a)) return false;
    auto inside = [&q](const IntPoint& u, const IntPoint& v) {
      const double cross = static_cast<double>(Cross(u, v, q));
      return cross >= 0.0 || cross * cross <= Dist2(u, v);
    };
    return inside(P(a), P(b)) && inside(P(b), P(c)) && inside(P(c), P(a)) && Turn(N(p).prev, p, N(p).next) <= 0;
  }

  bool IsEar(int ear) const {
    const int a = N(ear).prev, b = ear, c = N(ear).next;
    if (Turn(a, b, c) <= 0) return false;
    const IntPoint &pa = P(a), &pb = P(b), &pc = P(c);
    const cInt x0 = std::min({pa.X, pb.X, pc.X}) - 1, y0 = std::min({pa.Y, pb.Y, pc.Y}) - 1;
    const cInt x1 = std::max({pa.X, pb.X, pc.X}) + 1, y1 = std::max({pa.Y, pb.Y, pc.Y}) + 1;
    auto inBox = [&](int p) {
      const IntPoint& q = P(p);
      return q.X >= x0 && q.X <= x1 && q.Y >= y0 && q.Y <= y1;
    };
    if (!hashed_) {
      for (int p = N(c).next; p != a; p = N(p).next) {
        if (inBox(p) && Blocks(p, a, b, c)) return false;
      }
      return true;
    }
    const std::uint32_t minZ = ZOrder(x0, y0), maxZ = ZOrder(x1, y1);
    int p = N(ear).prevZ, n = N(ear).nextZ;
    while (p >= 0 && N(p).z >= minZ && n >= 0 && N(n).z <= maxZ) {
      if (p != a && p != c && inBox(p) && Blocks(p, a, b, c)) return false;
      p = N(p).prevZ;
      if (n != a && n != c && inBox(n) && Blocks(n, a, b, c)) return false;
      n = N(n).nextZ;
    }
    for (; p >= 0 && N(p).z >= minZ; p = N(p).prevZ) {
      if (p != a && p != c && inBox(p) && Blocks(p, a, b, c)) return false;
    }
    for (; n >= 0 && N(n).z <= maxZ; n = N(n).nextZ) {
      if (n != a && n != c && inBox(n) && Blocks(n, a, b, c)) return false;
    }
    return true;
  }

  void Clip(int ear, int pass) {
    if (ear < 0) return;
    if (pass == 0 && hashed_) IndexCurve(ear);
    int stop = ear;
    while (N(ear).prev != N(ear).next) {
      const int prev = N(ear).prev, next = N(ear).next;
      if (IsEar(ear)) {
        out_->push_back({N(prev).id, N(ear).id, N(next).id});
        Remove(ear);
        // Skipping the next point gives fewer slivers.
        ear = N(next).next;
        stop = ear;
        continue;
      }
      ear = next;
      if (ear == stop) {
        if (pass == 0) {
          Clip(Filter(ear), 1);
        } else if (pass == 1) {
          Clip(CureLocalIntersections(Filter(ear)), 2);
        } else {
          SplitClip(ear);
        }
        break;
      }
    }
  }

  static int Sign(cInt v) { return (v > 0) - (v < 0); }

  static bool OnSegment(const IntPoint& p, const IntPoint& q, const IntPoint& r) {
    return q.X <= std::max(p.X, r.X) && q.X >= std::min(p.X, r.X) && q.Y <= std::max(p.Y, r.Y) &&
           q.Y >= std::min(p.Y, r.Y);
  }

  static bool Intersects(const IntPoint& p1, const IntPoint& q1, const IntPoint& p2, const IntPoint& q2) {
    const int o1 = Sign(Cross(p1, q1, p2)), o2 = Sign(Cross(p1, q1, q2));
    const int o3 = Sign(Cross(p2, q2, p1)), o4 = Sign(Cross(p2, q2, q1));
    if (o1 != o2 && o3 != o4) return true;
    if (o1 == 0 && OnSegment(p1, p2, q1)) return true;
    if (o2 == 0 && OnSegment(p1, q2, q1)) return true;
    if (o3 == 0 && OnSegment(p2, p1, q2)) return true;
    if (o4 == 0 && OnSegment(p2, q1, q2)) return true;
    return false;
  }

  // Whether the diagonal a-b leaves a into the polygon's inside.
  bool LocallyInside(int a, int b) const {
    const int prev = N(a).prev, next = N(a).next;
    return Turn(prev, a, next) > 0 ? Turn(a, b, next) <= 0 && Turn(a, prev, b) <= 0
                                   : Turn(a, b, prev) > 0 || Turn(a, next, b) > 0;
  }

  bool MiddleInside(int a, int b) const {
    const double px = (static_cast<double>(P(a).X) + static_cast<double>(P(b).X)) / 2.0;
    const double py = (static_cast<double>(P(a).Y) + static_cast<double>(P(b).Y)) / 2.0;
    bool inside = false;
    int p = a;
    do {
      const IntPoint& u = P(p);
      const IntPoint& v = P(N(p).next);
      const double uy = static_cast<double>(u.Y), vy = static_cast<double>(v.Y);
      if ((uy > py) != (vy > py) && v.Y != u.Y &&
          px < static_cast<double>(v.X - u.X) * (py - uy) / (vy - uy) + static_cast<double>(u.X)) {
        inside = !inside;
      }
      p = N(p).next;
    } while (p != a);
    return inside;
  }

  bool IntersectsPolygon(int a, int b) const {
    const int ia = N(a).id, ib = N(b).id;
    int p = a;
    do {
      const int q = N(p).next;
      if (N(p).id != ia && N(q).id != ia && N(p).id != ib && N(q).id != ib && Intersects(P(p), P(q), P(a), P(b))) {
        return true;
      }
      p = q;
    } while (p != a);
    return false;
  }

  bool IsValidDiagonal(int a, int b) const {
    const int ib = N(b).id;
    if (N(N(a).next).id == ib || N(N(a).prev).id == ib || IntersectsPolygon(a, b)) return false;
    if (LocallyInside(a, b) && LocallyInside(b, a) && MiddleInside(a, b) &&
        (Turn(N(a).prev, a, N(b).prev) != 0 || Turn(a, N(b).prev, b) != 0)) {
      return true;
    }
    return Equal(a, b) && Turn(N(a).prev, a, N(a).next) < 0 && Turn(N(b).prev, b, N(b).next) < 0;
  }

  // Cuts the ring along a-b into two rings; returns the new copy of b.
  int Split(int a, int b) {
    const int an = N(a).next, bp = N(b).prev;
    const int a2 = static_cast<int>(nodes_.size());
    nodes_.push_back(Node{P(a), N(a).id});
    const int b2 = static_cast<int>(nodes_.size());
    nodes_.push_back(Node{P(b), N(b).id});
    N(a).next = b;
    N(b).prev = a;
    N(a2).next = an;
    N(an).prev = a2;
    N(b2).next = a2;
    N(a2).prev = b2;
    N(bp).next = b2;
    N(b2).prev = bp;
    return b2;
  }

  int CureLocalIntersections(int start) {
    int p = start;
    do {
      const int a = N(p).prev, b = N(N(p).next).next;
      if (!Equal(a, b) && Intersects(P(a), P(p), P(N(p).next), P(b)) && LocallyInside(a, b) && LocallyInside(b, a)) {
        out_->push_back({N(a).id, N(p).id, N(b).id});
        const int pn = N(p).next;
        Remove(p);
        Remove(pn);
        p = start = b;
      }
      p = N(p).next;
    } while (p != start);
    return Filter(p);
  }

  void SplitClip(int start) {
    int a = start;
    do {
      for (int b = N(N(a).next).next; b != N(a).prev; b = N(b).next) {
        if (N(a).id != N(b).id && IsValidDiagonal(a, b)) {
          int c = Split(a, b);
          a = Filter(a, N(a).next);
          c = Filter(c, N(c).next);
          Clip(a, 0);
          Clip(c, 0);
          return;
        }
      }
      a = N(a).next;
    } while (a != start);
  }

  int Leftmost(int start) const {
    int p = start, best = start;
    do {
      if (P(p).X < P(best).X || (P(p).X == P(best).X && P(p).Y < P(best).Y)) best = p;
      p = N(p).next;
    } while (p != start);
    return best;
  }

  double Slope(int i) const {
    const double dx = static_cast<double>(P(N(i).next).X - P(i).X);
    const double dy = static_cast<double>(P(N(i).next).Y - P(i).Y);
    if (dx == 0.0) return dy >= 0.0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    return dy / dx;
  }

  int EliminateHoles(const Paths& loops, int outer) {
    std::vector<int> queue;
    int firstId = static_cast<int>(loops[0].size());
    for (size_t h = 1; h < loops.size(); ++h) {
      const int last = LinkLoop(loops[h], firstId, false);
      firstId += static_cast<int>(loops[h].size());
      if (last >= 0) queue.push_back(Leftmost(last));
    }
    std::sort(queue.begin(), queue.end(), [this](int a, int b) {
      if (P(a).X != P(b).X) return P(a).X < P(b).X;
      if (P(a).Y != P(b).Y) return P(a).Y < P(b).Y;
      return Slope(a) < Slope(b);
    });
    for (int hole : queue) outer = EliminateHole(hole, outer);
    return outer;
  }

  int EliminateHole(int hole, int outer) {
    const int bridge = FindHoleBridge(hole, outer);
    if (bridge < 0) return outer;
    const int reverse = Split(bridge, hole);
    Filter(reverse, N(reverse).next);
    return Filter(bridge, N(bridge).next);
  }

  // A point of the outer ring that the hole's leftmost point can be joined to.
  int FindHoleBridge(int hole, int outer) const {
    const cInt hx = P(hole).X, hy = P(hole).Y;
    double qx = -std::numeric_limits<double>::infinity();
    int m = -1;
    int p = outer;
    if (Equal(hole, p)) return p;
    // The nearest edge crossed by a ray from the hole to the left; its left end is the candidate.
    do {
      const int q = N(p).next;
      if (Equal(hole, q)) return q;
      if (hy <= P(p).Y && hy >= P(q).Y && P(q).Y != P(p).Y) {
        const double x = static_cast<double>(P(p).X) + static_cast<double>(hy - P(p).Y) *
                                                           static_cast<double>(P(q).X - P(p).X) /
                                                           static_cast<double>(P(q).Y - P(p).Y);
        if (x <= static_cast<double>(hx) && x > qx) {
          qx = x;
          m = P(p).X < P(q).X ? p : q;
          if (x == static_cast<double>(hx)) return m;
        }
      }
      p = q;
    } while (p != outer);
    if (m < 0) return -1;

    // Points inside the triangle of hole point, crossing and candidate would hide the candidate:
    // take the one at the smallest angle to the ray instead.
    const int stop = m;
    const double mx = static_cast<double>(P(m).X), my = static_cast<double>(P(m).Y);
    const double fx = static_cast<double>(hx), fy = static_cast<double>(hy);
    double tanMin = std::numeric_limits<double>::infinity();
    p = m;
    do {
      const double px = static_cast<double>(P(p).X), py = static_cast<double>(P(p).Y);
      if (fx >= px && px >= mx && fx != px &&
          InTriangle(fy < my ? fx : qx, fy, mx, my, fy < my ? qx : fx, fy, px, py)) {
        const double tan = std::abs(fy - py) / (fx - px);
        if (LocallyInside(p, hole) &&
            (tan < tanMin ||
             (tan == tanMin && (P(p).X > P(m).X || (P(p).X == P(m).X && SectorContainsSector(m, p)))))) {
          m = p;
          tanMin = tan;
        }
      }
      p = N(p).next;
    } while (p != stop);
    return m;
  }

  bool SectorContainsSector(int m, int p) const {
    return Turn(N(m).prev, m, N(p).prev) > 0 && Turn(N(p).next, m, N(m).next) > 0;
  }

  std::vector<Node> nodes_;
  std::vector<int> order_;
  std::vector<Triangle>* out_ = nullptr;
  bool hashed_ = false;
  cInt minX_ = 0, minY_ = 0;
  double invSize_ = 0.0;
};

__extension__ typedef __int128 Int128;

// Whether d lies strictly inside the circle through the counter-clockwise triangle abc.
bool InCircle(const IntPoint& a, const IntPoint& b, const IntPoint& c, const IntPoint& d) {
  const Int128 adx = a.X - d.X, ady = a.Y - d.Y;
  const Int128 bdx = b.X - d.X, bdy = b.Y - d.Y;
  const Int128 cdx = c.X - d.X, cdy = c.Y - d.Y;
  const Int128 det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) -
                     (bdx * bdx + bdy * bdy) * (adx * cdy - cdx * ady) +
                     (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
  return det > 0;
}

// Flips diagonals until the triangulation is constrained Delaunay (Lawson). Ear clipping fans
// long needles out of single points; after the flips each triangle is as fat as the outline
// allows, which is what keeps merged parts from being slivers.
void MakeDelaunay(const std::vector<IntPoint>& points, std::vector<Triangle>& triangles) {
  const size_t halfEdgeCount = triangles.size() * 3;
  auto corner = [&](size_t h) -> int& { return triangles[h / 3][h % 3]; };
  auto from = [&](size_t h) { return corner(h); };
  auto to = [&](size_t h) { return corner(h / 3 * 3 + (h + 1) % 3); };
  struct Key {
    std::uint64_t key;
    size_t halfEdge;
  };
  std::vector<Key> keys;
  keys.reserve(halfEdgeCount);
  for (size_t h = 0; h < halfEdgeCount; ++h) {
    const auto u = static_cast<std::uint32_t>(from(h)), v = static_cast<std::uint32_t>(to(h));
    keys.push_back({(static_cast<std::uint64_t>(std::min(u, v)) << 32) | std::max(u, v), h});
  }
  std::sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.key < y.key; });
  constexpr size_t kNone = std::numeric_limits<size_t>::max();
  std::vector<size_t> twin(halfEdgeCount, kNone);
  std::vector<size_t> pending;
  for (size_t i = 0; i < keys.size();) {
    size_t j = i;
    while (j < keys.size() && keys[j].key == keys[i].key) ++j;
    const size_t h = keys[i].halfEdge, g = j - i == 2 ? keys[i + 1].halfEdge : kNone;
    if (g != kNone && from(h) == to(g)) {
      twin[h] = g;
      twin[g] = h;
      pending.push_back(h);
    }
    i = j;
  }
  auto at = [&](int id) -> const IntPoint& { return points[static_cast<size_t>(id)]; };
  // Each flip strictly improves the triangulation, so this ends; the cap only guards against
  // inconsistent input.
  size_t budget = 50 * halfEdgeCount + 100;
  while (!pending.empty() && budget-- > 0) {
    const size_t h = pending.back();
    pending.pop_back();
    const size_t g = twin[h];
    if (g == kNone) continue;
    const size_t t = h / 3, u = g / 3;
    const size_t k = h % 3, l = g % 3;
    const int a = corner(h), b = to(h), c = triangles[t][(k + 2) % 3], d = triangles[u][(l + 2) % 3];
    if (!InCircle(at(a), at(b), at(c), at(d))) continue;
    if (Cross(at(c), at(a), at(d)) <= 0 || Cross(at(d), at(b), at(c)) <= 0) continue;
    const size_t bc = t * 3 + (k + 1) % 3, ca = t * 3 + (k + 2) % 3;
    const size_t ad = u * 3 + (l + 1) % 3, db = u * 3 + (l + 2) % 3;
    const size_t outer[4] = {twin[ca], twin[ad], twin[db], twin[bc]};
    // t becomes (c, a, d), u becomes (d, b, c); the new diagonal is d-c.
    triangles[t] = {c, a, d};
    triangles[u] = {d, b, c};
    const size_t link[4] = {t * 3, t * 3 + 1, u * 3, u * 3 + 1};
    for (int e = 0; e < 4; ++e) {
      twin[link[e]] = outer[e];
      if (outer[e] != kNone) {
        twin[outer[e]] = link[e];
        pending.push_back(link[e]);
      }
    }
    twin[t * 3 + 2] = u * 3 + 2;
    twin[u * 3 + 2] = t * 3 + 2;
  }
}

// Hertel–Mehlhorn: drops diagonals between triangles, longest first, while the merged polygon
// stays convex. Returns counter-clockwise id rings (collinear points included).
std::vector<std::vector<int>> MergeConvex(const std::vector<IntPoint>& points, const std::vector<Triangle>& triangles) {
  const int count = static_cast<int>(triangles.size());
  std::vector<std::vector<int>> rings(triangles.size());
  struct HalfEdge {
    std::uint64_t key;
    int triangle;
    int from;
  };
  std::vector<HalfEdge> halfEdges;
  halfEdges.reserve(triangles.size() * 3);
  for (int t = 0; t < count; ++t) {
    const Triangle& tri = triangles[static_cast<size_t>(t)];
    rings[static_cast<size_t>(t)].assign(tri.begin(), tri.end());
    for (int k = 0; k < 3; ++k) {
      const auto u = static_cast<std::uint32_t>(tri[static_cast<size_t>(k)]);
      const auto v = static_cast<std::uint32_t>(tri[static_cast<size_t>((k + 1) % 3)]);
      halfEdges.push_back({(static_cast<std::uint64_t>(std::min(u, v)) << 32) | std::max(u, v), t, static_cast<int>(u)});
    }
  }
  std::sort(halfEdges.begin(), halfEdges.end(), [](const HalfEdge& a, const HalfEdge& b) { return a.key < b.key; });

  struct Diagonal {
    int a, b;       // `left` holds the edge a->b, `right` the edge b->a
    int left, right;
    double length2;
  };
  std::vector<Diagonal> diagonals;
  for (size_t i = 0; i < halfEdges.size();) {
    size_t j = i;
    while (j < halfEdges.size() && halfEdges[j].key == halfEdges[i].key) ++j;
    if (j - i == 2 && halfEdges[i].from != halfEdges[i + 1].from) {
      const int a = halfEdges[i].from, b = halfEdges[i + 1].from;
      diagonals.push_back({a, b, halfEdges[i].triangle, halfEdges[i + 1].triangle,
                           Dist2(points[static_cast<size_t>(a)], points[static_cast<size_t>(b)])});
    }
    i = j;
  }
  std::sort(diagonals.begin(), diagonals.end(),
            [](const Diagonal& x, const Diagonal& y) { return x.length2 > y.length2; });

  std::vector<int> parent(triangles.size());
  for (int t = 0; t < count; ++t) parent[static_cast<size_t>(t)] = t;
  auto find = [&](int t) {
    while (parent[static_cast<size_t>(t)] != t) {
      parent[static_cast<size_t>(t)] = parent[static_cast<size_t>(parent[static_cast<size_t>(t)])];
      t = parent[static_cast<size_t>(t)];
    }
    return t;
  };
  auto at = [&](int id) -> const IntPoint& { return points[static_cast<size_t>(id)]; };

  std::vector<int> merged;
  for (const Diagonal& d : diagonals) {
    const int left = find(d.left), right = find(d.right);
    if (left == right) continue;
    const std::vector<int>& p = rings[static_cast<size_t>(left)];
    const std::vector<int>& q = rings[static_cast<size_t>(right)];
    const size_t n = p.size(), m = q.size();
    size_t ia = n, jb = m;
    for (size_t k = 0; k < n; ++k) {
      if (p[k] == d.a && p[(k + 1) % n] == d.b) ia = k;
    }
    for (size_t k = 0; k < m; ++k) {
      if (q[k] == d.b && q[(k + 1) % m] == d.a) jb = k;
    }
    if (ia == n || jb == m) continue;
    // p from b round to a, then q from after a to before b.
    merged.clear();
    for (size_t k = 0; k < n; ++k) merged.push_back(p[(ia + 1 + k) % n]);
    for (size_t k = 0; k + 2 < m; ++k) merged.push_back(q[(jb + 2 + k) % m]);
    const size_t size = merged.size();
    auto turn = [&](size_t k) {
      return Cross(at(merged[(k + size - 1) % size]), at(merged[k]), at(merged[(k + 1) % size]));
    };
    if (turn(0) < 0 || turn(n - 1) < 0) continue;
    bool repeated = false;
    for (size_t k = 0; k < size && !repeated; ++k) {
      repeated = std::find(merged.begin() + static_cast<std::ptrdiff_t>(k) + 1, merged.end(), merged[k]) != merged.end();
    }
    if (repeated) continue;
    rings[static_cast<size_t>(left)] = merged;
    rings[static_cast<size_t>(right)].clear();
    parent[static_cast<size_t>(right)] = left;
  }
  std::vector<std::vector<int>> parts;
  for (int t = 0; t < count; ++t) {
    if (find(t) == t && !rings[static_cast<size_t>(t)].empty()) parts.push_back(std::move(rings[static_cast<size_t>(t)]));
  }
  return parts;
}

// Cuts a strictly convex polygon into strips of at most kMaxPartVertices corners, along chords
// that take three corners from each side in turn, so the strips stay fat.
void SplitConvex(const std::vector<IntPoint>& poly, std::vector<std::vector<IntPoint>>& out) {
  constexpr size_t kMax = TerrainShape::kMaxPartVertices;
  size_t lo = 0, hi = poly.size() - 1;  // what is left: poly[lo..hi], closed by the chord hi-lo
  while (hi - lo + 1 > kMax) {
    const size_t take = std::min<size_t>((kMax - 2) / 2, (hi - lo + 1 - 3) / 2);
    std::vector<IntPoint>& strip = out.emplace_back(poly.begin() + static_cast<std::ptrdiff_t>(hi - take),
                                                    poly.begin() + static_cast<std::ptrdiff_t>(hi + 1));
    strip.insert(strip.end(), poly.begin() + static_cast<std::ptrdiff_t>(lo),
                 poly.begin() + static_cast<std::ptrdiff_t>(lo + take + 1));
    lo += take;
    hi -= take;
  }
  out.emplace_back(poly.begin() + static_cast<std::ptrdiff_t>(lo), poly.begin() + static_cast<std::ptrdiff_t>(hi + 1));
}

// Makes a convex part safe for Box2D: drops flat corners, then, while two corners are closer
// than kMinPartPointSpacing, the one whose removal loses less area. False when what is left is a
// sliver (too thin or too small) or has too many corners.
bool SanitizePart(std::vector<IntPoint>& poly) {
  const double spacing2 = kPartPointSpacingSteps * kPartPointSpacingSteps;
  auto weight = [&](size_t k) {
    const size_t n = poly.size();
    return std::abs(static_cast<double>(Cross(poly[(k + n - 1) % n], poly[k], poly[(k + 1) % n])));
  };
  bool changed = true;
  while (changed && poly.size() >= 3) {
    changed = false;
    const size_t n = poly.size();
    for (size_t k = 0; k < n && !changed; ++k) {
      const IntPoint& a = poly[(k + n - 1) % n];
      const IntPoint& c = poly[(k + 1) % n];
      if (Cross(a, poly[k], c) <= 0 || NearLine(a, poly[k], c, kPartCollinearSteps)) {
        poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(k));
        changed = true;
      }
    }
    for (size_t i = 0; i < n && !changed; ++i) {
      for (size_t j = i + 1; j < n && !changed; ++j) {
        if (Dist2(poly[i], poly[j]) < spacing2) {
          const size_t victim = weight(i) < weight(j) ? i : j;
          poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(victim));
          changed = true;
        }
      }
    }
  }
  const size_t n = poly.size();
  if (n < 3 || n > static_cast<size_t>(TerrainShape::kMaxPartVertices)) return false;
  double area2 = 0.0;
  for (size_t k = 1; k + 1 < n; ++k) area2 += static_cast<double>(Cross(poly[0], poly[k], poly[k + 1]));
  if (area2 * 0.5 < kPartAreaSteps) return false;
  // Thickness: the smallest over edges of the farthest corner's distance from the edge's line.
  for (size_t k = 0; k < n; ++k) {
    const IntPoint& a = poly[k];
    const IntPoint& b = poly[(k + 1) % n];
    double farthest = 0.0;
    for (const IntPoint& v : poly) farthest = std::max(farthest, static_cast<double>(Cross(a, b, v)));
    if (farthest < kPartThicknessSteps * std::sqrt(Dist2(a, b))) return false;
  }
  return true;
}

// Clipper rounds crossings to the grid, so where a point should just touch another edge it can
// end up a fraction of a step beyond it, and the loops cross. Moves each such point two steps
// back to the side its neighbours are on. Returns whether anything moved.
bool SeparateCrossings(Paths& loops) {
  bool moved = false;
  for (size_t vl = 0; vl < loops.size(); ++vl) {
    Path& loop = loops[vl];
    const size_t n = loop.size();
    for (size_t vi = 0; vi < n; ++vi) {
      IntPoint& v = loop[vi];
      const IntPoint& before = loop[(vi + n - 1) % n];
      const IntPoint& after = loop[(vi + 1) % n];
      for (size_t el = 0; el < loops.size(); ++el) {
        const Path& edges = loops[el];
        const size_t m = edges.size();
        for (size_t ei = 0; ei < m; ++ei) {
          if (el == vl && (ei == vi || (ei + 1) % m == vi)) continue;
          const IntPoint& u = edges[ei];
          const IntPoint& w = edges[(ei + 1) % m];
          if (v.X < std::min(u.X, w.X) - 2 || v.X > std::max(u.X, w.X) + 2 || v.Y < std::min(u.Y, w.Y) - 2 ||
              v.Y > std::max(u.Y, w.Y) + 2 || v == u || v == w) {
            continue;
          }
          const double length2 = Dist2(u, w);
          const double offset = static_cast<double>(Cross(u, w, v));  // signed distance times length
          if (offset * offset > 2.25 * length2) continue;
          const double along = static_cast<double>(v.X - u.X) * static_cast<double>(w.X - u.X) +
                               static_cast<double>(v.Y - u.Y) * static_cast<double>(w.Y - u.Y);
          if (along < 0.0 || along > length2) continue;
          const cInt sideBefore = Cross(u, w, before), sideAfter = Cross(u, w, after);
          const bool neighboursLeft = sideBefore > 0 && sideAfter > 0;
          const bool neighboursRight = sideBefore < 0 && sideAfter < 0;
          if (!(neighboursLeft && offset <= 0.0) && !(neighboursRight && offset >= 0.0)) continue;
          const double length = std::sqrt(length2);
          const double shift = ((neighboursLeft ? 2.0 : -2.0) * length - offset) / length2;
          v.X += static_cast<cInt>(std::llround(-static_cast<double>(w.Y - u.Y) * shift));
          v.Y += static_cast<cInt>(std::llround(static_cast<double>(w.X - u.X) * shift));
          moved = true;
        }
      }
    }
  }
  return moved;
}

// Twice the area the triangles cover, exactly.
cInt TriangleArea2(const std::vector<IntPoint>& points, const std::vector<Triangle>& triangles) {
  cInt sum = 0;
  for (const Triangle& t : triangles) {
    sum += Cross(points[static_cast<size_t>(t[0])], points[static_cast<size_t>(t[1])], points[static_cast<size_t>(t[2])]);
  }
  return sum;
}

cInt LoopArea2(const Path& loop) {
  cInt sum = 0;
  for (size_t k = 0; k < loop.size(); ++k) {
    const IntPoint& a = loop[k];
    const IntPoint& b = loop[(k + 1) % loop.size()];
    sum += a.X * b.Y - b.X * a.Y;
  }
  return sum;
}

// Triangles covering the loops exactly once, when the triangulator manages that.
void Triangulate(const Paths& loops, std::vector<IntPoint>& points, std::vector<Triangle>& triangles) {
  points.clear();
  for (const Path& loop : loops) points.insert(points.end(), loop.begin(), loop.end());
  triangles.clear();
  triangles.reserve(points.size() + 2 * loops.size());
  Triangulator triangulator;
  triangulator.Run(loops, triangles);
  // Cures of self-touching input can emit flat or inverted triangles: they cover nothing.
  std::erase_if(triangles, [&](const Triangle& t) {
    return Cross(points[static_cast<size_t>(t[0])], points[static_cast<size_t>(t[1])],
                 points[static_cast<size_t>(t[2])]) <= 0;
  });
}

cInt LoopsArea2(const Paths& loops) {
  cInt sum = 0;
  for (const Path& loop : loops) sum += LoopArea2(loop);
  return sum;
}

// Triangles covering the loops exactly once. Cleaning can make loops that pass within a weld of
// each other cross, and Clipper's rounding can leave a point a fraction of a step across an
// edge; either shows as triangles that do not add up to the area. Then the crossings are
// undone, by nudging points for the fractional kind and by Clipper for the rest.
void TriangulateCovering(const Paths& loops, std::vector<IntPoint>& points, std::vector<Triangle>& triangles) {
  Triangulate(loops, points, triangles);
  if (TriangleArea2(points, triangles) == LoopsArea2(loops)) return;
  Paths separated = loops;
  if (SeparateCrossings(separated)) {
    Triangulate(separated, points, triangles);
    if (TriangleArea2(points, triangles) == LoopsArea2(separated)) return;
  }
  ClipperLib::Clipper clipper;
  clipper.StrictlySimple(true);
  clipper.AddPaths(loops, ClipperLib::ptSubject, true);
  ClipperLib::PolyTree tree;
  clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  points.clear();
  triangles.clear();
  std::vector<IntPoint> componentPoints;
  std::vector<Triangle> componentTriangles;
  for (Component& component : Components(tree)) {
    Triangulate(component.loops, componentPoints, componentTriangles);
    const int offset = static_cast<int>(points.size());
    points.insert(points.end(), componentPoints.begin(), componentPoints.end());
    for (Triangle t : componentTriangles) triangles.push_back({t[0] + offset, t[1] + offset, t[2] + offset});
  }
}

// Appends the convex parts, on the grid, of the region that the triangles cover once.
void AppendParts(const std::vector<IntPoint>& points, std::vector<Triangle>& triangles, std::vector<Path>& parts) {
  MakeDelaunay(points, triangles);
  std::vector<IntPoint> poly;
  std::vector<std::vector<IntPoint>> pieces;
  for (const std::vector<int>& ring : MergeConvex(points, triangles)) {
    poly.clear();
    const size_t n = ring.size();
    for (size_t k = 0; k < n; ++k) {
      const IntPoint& p = points[static_cast<size_t>(ring[k])];
      // Collinear points are where neighbouring parts meet; this part does not need them.
      if (Cross(points[static_cast<size_t>(ring[(k + n - 1) % n])], p, points[static_cast<size_t>(ring[(k + 1) % n])]) > 0) {
        poly.push_back(p);
      }
    }
    if (poly.size() < 3) continue;
    pieces.clear();
    SplitConvex(poly, pieces);
    for (std::vector<IntPoint>& piece : pieces) {
      if (SanitizePart(piece)) parts.push_back(std::move(piece));
    }
  }
}

// Convex parts, on the grid, of the region inside `loops` (the outer loop first, then holes).
std::vector<Path> ConvexDecomposition(const Paths& loops) {
  std::vector<Path> parts;
  std::vector<IntPoint> points;
  std::vector<Triangle> triangles;
  TriangulateCovering(loops, points, triangles);
  AppendParts(points, triangles, parts);
  return parts;
}

// A grid point as one number that sorts as (X, Y) does (coordinates stay far inside 32 bits).
std::uint64_t Packed(const IntPoint& p) {
  constexpr cInt kOffset = cInt{1} << 31;
  return static_cast<std::uint64_t>(p.X + kOffset) << 32 | static_cast<std::uint32_t>(p.Y + kOffset);
}

struct Edge {
  IntPoint from, to;
  auto Key() const { return std::pair(Packed(from), Packed(to)); }
  bool operator<(const Edge& other) const { return Key() < other.Key(); }
  bool operator==(const Edge& other) const { return Key() == other.Key(); }
};

std::vector<Edge> SortedEdges(const Paths& loops) {
  std::vector<Edge> edges;
  size_t count = 0;
  for (const Path& loop : loops) count += loop.size();
  edges.reserve(count);
  for (const Path& loop : loops) {
    for (size_t k = 0; k < loop.size(); ++k) edges.push_back({loop[k], loop[(k + 1) % loop.size()]});
  }
  std::sort(edges.begin(), edges.end());
  return edges;
}

// Of two states' sorted edges (see SortedEdges), those that only `b` has, and reversed those that
// only `a` has: the boundary of what `b` covers minus the boundary of what `a` covers. Empty when
// the two states are the same.
std::vector<Edge> BoundaryChange(const std::vector<Edge>& a, const std::vector<Edge>& b) {
  std::vector<Edge> change;
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(change));
  const size_t added = change.size();
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(change));
  for (size_t k = added; k < change.size(); ++k) std::swap(change[k].from, change[k].to);
  return change;
}

// The box around the edges. Whatever one state covers and the other does not is bounded by the
// edges of BoundaryChange, so it lies in their box.
IntBox BoxOf(const std::vector<Edge>& edges) {
  IntBox box;
  for (const Edge& edge : edges) {
    box.Add(edge.from);
    box.Add(edge.to);
  }
  return box;
}

// Whether a counter-clockwise convex polygon and the box share inner points.
bool OverlapsInside(const Path& convex, const IntBox& box) {
  const IntBox own = BoxOf(convex);
  if (own.maxX <= box.minX || box.maxX <= own.minX || own.maxY <= box.minY || box.maxY <= own.minY) return false;
  const IntPoint corners[4] = {{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
  for (size_t k = 0; k < convex.size(); ++k) {
    const IntPoint& a = convex[k];
    const IntPoint& b = convex[(k + 1) % convex.size()];
    if (std::all_of(std::begin(corners), std::end(corners), [&](const IntPoint& c) { return Cross(a, b, c) <= 0; })) {
      return false;
    }
  }
  return true;
}

// One pass of Sutherland–Hodgman: the loop cut to the side of the line x = limit (or y = limit
// when `onX` is false) that `keep` accepts. Points strictly on that side keep their winding.
template <typename Keep>
Path ClipToSide(const Path& loop, bool onX, cInt limit, Keep keep) {
  Path out;
  const size_t n = loop.size();
  for (size_t k = 0; k < n; ++k) {
    const IntPoint& a = loop[k];
    const IntPoint& b = loop[(k + 1) % n];
    const cInt ca = onX ? a.X : a.Y, cb = onX ? b.X : b.Y;
    if (keep(ca)) out.push_back(a);
    if (keep(ca) != keep(cb) && ca != limit && cb != limit) {
      const double t = static_cast<double>(limit - ca) / static_cast<double>(cb - ca);
      const cInt other = static_cast<cInt>(std::llround(static_cast<double>(onX ? a.Y : a.X) +
                                                        t * static_cast<double>(onX ? b.Y - a.Y : b.X - a.X)));
      out.push_back(onX ? IntPoint(limit, other) : IntPoint(other, limit));
    }
  }
  return out;
}

// The loops cut to the box: inside it they wind as before, outside it not at all.
Paths ClippedToBox(const Paths& loops, const IntBox& box) {
  Paths clipped;
  for (const Path& loop : loops) {
    if (!BoxOf(loop).Overlaps(box)) continue;
    Path cut = ClipToSide(loop, true, box.minX, [&](cInt x) { return x >= box.minX; });
    cut = ClipToSide(cut, true, box.maxX, [&](cInt x) { return x <= box.maxX; });
    cut = ClipToSide(cut, false, box.minY, [&](cInt y) { return y >= box.minY; });
    cut = ClipToSide(cut, false, box.maxY, [&](cInt y) { return y <= box.maxY; });
    if (cut.size() >= 3) clipped.push_back(std::move(cut));
  }
  return clipped;
}

// Each outer loop of the tree with its holes; islands in holes come as regions of their own.
void CollectRegions(const ClipperLib::PolyNode& outer, std::vector<Paths>& regions) {
  Paths loops{outer.Contour};
  for (const ClipperLib::PolyNode* hole : outer.Childs) {
    loops.push_back(hole->Contour);
    for (const ClipperLib::PolyNode* island : hole->Childs) CollectRegions(*island, regions);
  }
  regions.push_back(std::move(loops));
}

// Sums the edges as a chain: an edge and its reverse cancel. False when an edge is left twice
// over, which only overlapping input makes.
bool CancelOpposites(std::vector<Edge>& edges) {
  struct Undirected {
    Edge edge;  // from < to
    int count;  // +1 for an edge from -> to, -1 for its reverse
  };
  std::vector<Undirected> all;
  all.reserve(edges.size());
  for (const Edge& edge : edges) {
    const bool forward = Packed(edge.from) < Packed(edge.to);
    all.push_back({forward ? edge : Edge{edge.to, edge.from}, forward ? 1 : -1});
  }
  std::sort(all.begin(), all.end(), [](const Undirected& a, const Undirected& b) { return a.edge < b.edge; });
  edges.clear();
  for (size_t i = 0; i < all.size();) {
    int sum = 0;
    size_t j = i;
    for (; j < all.size() && all[j].edge == all[i].edge; ++j) sum += all[j].count;
    if (sum > 1 || sum < -1) return false;
    if (sum != 0) edges.push_back(sum > 0 ? all[i].edge : Edge{all[i].edge.to, all[i].edge.from});
    i = j;
  }
  return true;
}

// Joins edges that meet end to start into closed loops. Where several edges leave a point, the
// one that turns furthest left goes on, so a region that touches itself there comes apart into
// loops that each keep it on their left.
Paths JoinEdges(std::vector<Edge>& edges) {
  std::sort(edges.begin(), edges.end());
  std::vector<char> used(edges.size(), 0);
  auto leaving = [&](const IntPoint& p) {
    return std::equal_range(edges.begin(), edges.end(), Edge{p, p},
                            [](const Edge& a, const Edge& b) { return Packed(a.from) < Packed(b.from); });
  };
  auto clockwiseFrom = [](const IntPoint& at, const IntPoint& back, const IntPoint& next) {
    const double angle = std::atan2(static_cast<double>(back.Y - at.Y), static_cast<double>(back.X - at.X)) -
                         std::atan2(static_cast<double>(next.Y - at.Y), static_cast<double>(next.X - at.X));
    return angle <= 0.0 ? angle + 2.0 * std::numbers::pi : angle;
  };
  Paths loops;
  for (size_t first = 0; first < edges.size(); ++first) {
    if (used[first]) continue;
    Path& loop = loops.emplace_back();
    size_t k = first;
    while (true) {
      used[k] = 1;
      loop.push_back(edges[k].from);
      const IntPoint at = edges[k].to;
      if (at == edges[first].from) break;
      const auto [begin, end] = leaving(at);
      size_t best = edges.size();
      double bestAngle = 0.0;
      for (auto it = begin; it != end; ++it) {
        const size_t candidate = static_cast<size_t>(it - edges.begin());
        if (used[candidate]) continue;
        const double angle = clockwiseFrom(at, edges[k].from, it->to);
        if (best == edges.size() || angle < bestAngle) {
          best = candidate;
          bestAngle = angle;
        }
      }
      if (best == edges.size()) break;  // a chain always leads back; should it not, stop here
      k = best;
    }
  }
  return loops;
}

// Whether two of the edges cross, or overlap along a stretch; meeting at ends or touching is fine.
bool AnyCross(std::vector<Edge> edges) {
  for (Edge& edge : edges) {
    if (edge.to.X < edge.from.X) std::swap(edge.from, edge.to);
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.from.X < b.from.X; });
  auto sign = [](cInt v) { return (v > 0) - (v < 0); };
  for (size_t i = 0; i < edges.size(); ++i) {
    const Edge& a = edges[i];
    const cInt aMinY = std::min(a.from.Y, a.to.Y), aMaxY = std::max(a.from.Y, a.to.Y);
    for (size_t j = i + 1; j < edges.size() && edges[j].from.X <= a.to.X; ++j) {
      const Edge& b = edges[j];
      if (std::max(b.from.Y, b.to.Y) < aMinY || std::min(b.from.Y, b.to.Y) > aMaxY) continue;
      const int o1 = sign(Cross(a.from, a.to, b.from)), o2 = sign(Cross(a.from, a.to, b.to));
      const int o3 = sign(Cross(b.from, b.to, a.from)), o4 = sign(Cross(b.from, b.to, a.to));
      if (o1 * o2 < 0 && o3 * o4 < 0) return true;
      if (o1 == 0 && o2 == 0) {
        // Collinear: they overlap when their extents along the line share more than a point.
        const bool alongX = a.from.X != a.to.X || b.from.X != b.to.X;
        const cInt lo = alongX ? std::max(a.from.X, b.from.X) : std::max(aMinY, std::min(b.from.Y, b.to.Y));
        const cInt hi = alongX ? std::min(a.to.X, b.to.X) : std::min(aMaxY, std::max(b.from.Y, b.to.Y));
        if (lo < hi) return true;
      }
    }
  }
  return false;
}

// Convex parts for what the dropped parts covered that is still in the piece, built from edges
// alone: the dropped parts' boundaries plus the change of the piece's boundary (see
// BoundaryChange), summed, bound that region. Slivers that no part can hold are left out: tiny
// loops around gaps between parts, or around a grid step of rounding. Nothing when the edges do
// not bound a simple region that triangulates cleanly.
std::optional<std::vector<Path>> PartsFromEdges(const std::vector<Path>& dropped, const std::vector<Edge>& change) {
  std::vector<Edge> edges = change;
  for (const Path& part : dropped) {
    for (size_t k = 0; k < part.size(); ++k) edges.push_back({part[k], part[(k + 1) % part.size()]});
  }
  // Where the old parts did not meet edge to edge (a sliver left out, a corner on another part's
  // edge), the sum can cross itself, and then it bounds no simple region.
  if (!CancelOpposites(edges) || AnyCross(edges)) return std::nullopt;
  constexpr double kSliverArea2 = 2.0 * kPartAreaSteps;
  std::vector<Paths> regions;
  Paths holes;
  for (Path& loop : JoinEdges(edges)) {
    const double area2 = static_cast<double>(LoopArea2(loop));
    if (area2 >= kSliverArea2) {
      regions.emplace_back().push_back(std::move(loop));
    } else if (area2 <= -kSliverArea2) {
      holes.push_back(std::move(loop));
    }
  }
  // Each hole goes to the smallest region around it.
  for (Path& hole : holes) {
    Paths* home = nullptr;
    double homeArea = 0.0;
    for (Paths& region : regions) {
      const double area = ClipperLib::Area(region[0]);
      if (home && area >= homeArea) continue;
      int inside = -1;
      for (size_t k = 0; k < hole.size() && inside < 0; ++k) inside = ClipperLib::PointInPolygon(hole[k], region[0]);
      if (inside == 1) {
        home = &region;
        homeArea = area;
      }
    }
    if (!home) return std::nullopt;
    home->push_back(std::move(hole));
  }
  std::vector<Path> parts;
  std::vector<IntPoint> points;
  std::vector<Triangle> triangles;
  for (const Paths& region : regions) {
    Triangulate(region, points, triangles);
    if (TriangleArea2(points, triangles) != LoopsArea2(region)) return std::nullopt;
    AppendParts(points, triangles, parts);
  }
  return parts;
}

// Convex parts for the region inside `cleaned` that the dropped parts covered or that lies in
// the box: (dropped ∪ box) minus (box outside the loops). Clipper's way, for what PartsFromEdges
// cannot take.
std::vector<Path> RefilledParts(const Paths& cleaned, const std::vector<Path>& dropped, const IntBox& box) {
  const Path rect{{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
  // Not strictly simple: that costs three times as much here, and the triangulator takes loops
  // that touch themselves.
  ClipperLib::Clipper clipper;
  for (const Path& part : dropped) {
    const IntBox own = BoxOf(part);
    const bool inside = own.minX >= box.minX && own.maxX <= box.maxX && own.minY >= box.minY && own.maxY <= box.maxY;
    if (!inside) clipper.AddPath(part, ClipperLib::ptSubject, true);
  }
  clipper.AddPath(rect, ClipperLib::ptSubject, true);
  // The box winds once; the loops clipped to it, reversed, take that back where the piece is.
  clipper.AddPath(rect, ClipperLib::ptClip, true);
  for (Path& loop : ClippedToBox(cleaned, box)) {
    ClipperLib::ReversePath(loop);
    clipper.AddPath(loop, ClipperLib::ptClip, true);
  }
  ClipperLib::PolyTree tree;
  clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftPositive);
  std::vector<Paths> regions;
  for (const ClipperLib::PolyNode* outer : tree.Childs) CollectRegions(*outer, regions);
  std::vector<Path> parts;
  for (const Paths& region : regions) {
    for (Path& part : ConvexDecomposition(region)) parts.push_back(std::move(part));
  }
  return parts;
}

Vector2 Rotated(Vector2 v, float degrees) {
  const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  return {static_cast<float>(c * v.x - s * v.y), static_cast<float>(s * v.x + c * v.y)};
}

}  // namespace

std::vector<Vector2> StampPolygon(StampKind kind, Vector2 center, Vector2 size, float rotationDegrees,
                                  const std::vector<Vector2>& customOutline) {
  std::vector<Vector2> local;
  switch (kind) {
    case StampKind::Circle: {
      const double step = 2.0 * std::numbers::pi / kCircleStampSides;
      // Scaled so the polygon has the area of the circle it stands for.
      const double scale = std::sqrt(step / std::sin(step));
      for (int i = 0; i < kCircleStampSides; ++i) {
        const double angle = step * i;
        local.push_back({static_cast<float>(std::cos(angle) * scale * 0.5 * size.x),
                         static_cast<float>(std::sin(angle) * scale * 0.5 * size.y)});
      }
      break;
    }
    case StampKind::Box: {
      const Vector2 half = size * 0.5f;
      local = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
      break;
    }
    case StampKind::Custom:
      for (const Vector2& p : customOutline) local.push_back({p.x * size.x, p.y * size.y});
      break;
  }
  for (Vector2& p : local) p = Rotated(p, rotationDegrees) + center;
  return local;
}

namespace {

struct Piece {
  TerrainPieceId id = 0;
  Paths loops;    // [0] outer, counter-clockwise; then holes, clockwise
  Paths cleaned;  // what the outline and the convex parts follow
  IntBox box;
  double area = 0.0;  // square steps
  mutable bool hasOutline = false;
  mutable TerrainOutline outline;
  // The convex parts tile `cleaned` when hasParts; after a cut they tile an earlier state, whose
  // edges `tiledEdges` keeps sorted (none before the first decomposition), and are brought up to
  // date near where the loops changed.
  mutable bool hasParts = false;
  mutable std::vector<Edge> tiledEdges;
  mutable std::vector<Path> gridParts;
  mutable std::vector<std::vector<Vector2>> parts;  // gridParts in world units

  void Assign(Component&& component) {
    loops = std::move(component.loops);
    cleaned = std::move(component.cleaned);
    box = component.box;
    area = component.area;
    hasOutline = hasParts = false;
    outline = {};
  }

  void UpdateParts() const {
    std::vector<Edge> edges = SortedEdges(cleaned);
    const std::vector<Edge> change = tiledEdges.empty() ? std::vector<Edge>{} : BoundaryChange(tiledEdges, edges);
    const IntBox changed = BoxOf(change);
    std::vector<bool> redo(gridParts.size(), false);
    size_t redone = 0;
    for (size_t k = 0; k < gridParts.size() && !changed.Empty(); ++k) {
      redo[k] = OverlapsInside(gridParts[k], changed);
      redone += redo[k] ? 1 : 0;
    }
    if (tiledEdges.empty() || 2 * redone > gridParts.size()) {
      // Never decomposed before, or so much changed that decomposing the rest costs more.
      gridParts = ConvexDecomposition(cleaned);
      parts.clear();
    } else if (!changed.Empty()) {
      // Parts clear of the change stay as they are; the rest is decomposed anew.
      std::vector<Path> dropped;
      size_t kept = 0;
      for (size_t k = 0; k < gridParts.size(); ++k) {
        if (redo[k]) {
          dropped.push_back(std::move(gridParts[k]));
        } else if (kept++ != k) {
          gridParts[kept - 1] = std::move(gridParts[k]);
          parts[kept - 1] = std::move(parts[k]);
        }
      }
      gridParts.resize(kept);
      parts.resize(kept);
      std::optional<std::vector<Path>> refilled = PartsFromEdges(dropped, change);
      if (!refilled) refilled = RefilledParts(cleaned, dropped, changed);
      for (Path& part : *refilled) gridParts.push_back(std::move(part));
    }
    for (size_t k = parts.size(); k < gridParts.size(); ++k) parts.push_back(ToVectors(gridParts[k]));
    tiledEdges = std::move(edges);
    hasParts = true;
  }
};

// Whether two loops hold the same points in the same cyclic order.
bool SameLoop(const Path& a, const Path& b) {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  const auto start = std::find(b.begin(), b.end(), a[0]);
  if (start == b.end()) return false;
  const size_t offset = static_cast<size_t>(start - b.begin());
  for (size_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[(k + offset) % b.size()]) return false;
  }
  return true;
}

// Whether a cut left a piece exactly as it was (it only grazed it, and cleaning undid that).
bool SameLoops(const Paths& a, const Paths& b) {
  if (a.size() != b.size() || !SameLoop(a[0], b[0])) return false;
  for (size_t k = 1; k < a.size(); ++k) {
    if (std::none_of(b.begin() + 1, b.end(), [&](const Path& loop) { return SameLoop(a[k], loop); })) return false;
  }
  return true;
}

double TreeArea(const ClipperLib::PolyTree& tree) {
  double area = 0.0;
  for (const ClipperLib::PolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
    area += ClipperLib::Area(node->Contour);
  }
  return area;
}

}  // namespace

struct TerrainShape::Impl {
  std::vector<Piece> pieces;  // by ascending id
  TerrainPieceId nextId = 1;

  void Add(Component&& component) {
    Piece piece;
    piece.id = nextId++;
    piece.Assign(std::move(component));
    pieces.push_back(std::move(piece));
  }

  // The piece with this id, or pieces.end().
  template <typename Self>
  static auto Position(Self& self, TerrainPieceId id) {
    auto it = std::lower_bound(self.pieces.begin(), self.pieces.end(), id,
                               [](const Piece& piece, TerrainPieceId value) { return piece.id < value; });
    return it != self.pieces.end() && it->id == id ? it : self.pieces.end();
  }

  const Piece& Find(TerrainPieceId id) const {
    auto it = Position(*this, id);
    if (it == pieces.end()) throw std::out_of_range("no terrain piece " + std::to_string(id));
    return *it;
  }
};

TerrainShape::TerrainShape() : impl_(std::make_unique<Impl>()) {}

TerrainShape::TerrainShape(const std::vector<std::vector<Vector2>>& outlines) : TerrainShape() {
  ClipperLib::Clipper clipper;
  clipper.StrictlySimple(true);
  for (const std::vector<Vector2>& outline : outlines) {
    if (outline.size() < 3) continue;
    Path path = ToPath(outline);
    if (!ClipperLib::Orientation(path)) ClipperLib::ReversePath(path);
    clipper.AddPath(path, ClipperLib::ptSubject, true);
  }
  ClipperLib::PolyTree tree;
  clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  for (Component& component : Components(tree)) impl_->Add(std::move(component));
}

TerrainShape::~TerrainShape() = default;
TerrainShape::TerrainShape(const TerrainShape& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
TerrainShape& TerrainShape::operator=(const TerrainShape& other) {
  if (this != &other) *impl_ = *other.impl_;
  return *this;
}
TerrainShape::TerrainShape(TerrainShape&& other) noexcept : impl_(std::exchange(other.impl_, std::make_unique<Impl>())) {}
TerrainShape& TerrainShape::operator=(TerrainShape&& other) noexcept {
  std::swap(impl_, other.impl_);
  return *this;
}

TerrainCutReport TerrainShape::Cut(const std::vector<Vector2>& stampPolygon) {
  TerrainCutReport report;
  if (stampPolygon.size() < 3) return report;
  const Path stamp = ToPath(stampPolygon);
  const IntBox stampBox = BoxOf(stamp);
  std::vector<Component> splitOff;
  std::vector<TerrainPieceId> splitFrom;
  auto& pieces = impl_->pieces;
  for (size_t i = 0; i < pieces.size();) {
    Piece& piece = pieces[i];
    if (!piece.box.Overlaps(stampBox)) {
      ++i;
      continue;
    }
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(true);
    clipper.AddPaths(piece.loops, ClipperLib::ptSubject, true);
    clipper.AddPath(stamp, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    if (piece.area - TreeArea(tree) < kMinCutAreaSteps) {
      ++i;
      continue;
    }
    std::vector<Component> components = Components(tree);
    if (components.size() == 1 && SameLoops(components[0].loops, piece.loops)) {
      ++i;
      continue;
    }
    if (components.empty()) {
      report.removed.push_back(piece.id);
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    std::sort(components.begin(), components.end(),
              [](const Component& a, const Component& b) { return a.area > b.area; });
    piece.Assign(std::move(components[0]));
    report.changed.push_back(piece.id);
    for (size_t k = 1; k < components.size(); ++k) {
      splitOff.push_back(std::move(components[k]));
      splitFrom.push_back(piece.id);
    }
    ++i;
  }
  for (size_t k = 0; k < splitOff.size(); ++k) {
    impl_->Add(std::move(splitOff[k]));
    report.created.push_back({pieces.back().id, splitFrom[k]});
  }
  return report;
}

TerrainShape TerrainShape::Extract(TerrainPieceId piece) {
  auto it = Impl::Position(*impl_, piece);
  if (it == impl_->pieces.end()) throw std::out_of_range("no terrain piece " + std::to_string(piece));
  TerrainShape extracted;
  Piece moved = std::move(*it);
  impl_->pieces.erase(it);
  moved.id = extracted.impl_->nextId++;
  extracted.impl_->pieces.push_back(std::move(moved));
  return extracted;
}

std::vector<TerrainPieceId> TerrainShape::Pieces() const {
  std::vector<TerrainPieceId> ids;
  ids.reserve(impl_->pieces.size());
  for (const Piece& piece : impl_->pieces) ids.push_back(piece.id);
  return ids;
}

bool TerrainShape::HasPiece(TerrainPieceId piece) const {
  return Impl::Position(*impl_, piece) != impl_->pieces.end();
}

const TerrainOutline& TerrainShape::Outline(TerrainPieceId id) const {
  const Piece& piece = impl_->Find(id);
  if (!piece.hasOutline) {
    piece.outline = {};
    piece.outline.outer = ToVectors(piece.cleaned[0]);
    for (size_t k = 1; k < piece.cleaned.size(); ++k) piece.outline.holes.push_back(ToVectors(piece.cleaned[k]));
    piece.hasOutline = true;
  }
  return piece.outline;
}

const std::vector<std::vector<Vector2>>& TerrainShape::ConvexParts(TerrainPieceId id) const {
  const Piece& piece = impl_->Find(id);
  if (!piece.hasParts) piece.UpdateParts();
  return piece.parts;
}

float TerrainShape::PieceArea(TerrainPieceId id) const {
  return static_cast<float>(impl_->Find(id).area / (kStepsPerUnit * kStepsPerUnit));
}

TerrainBounds TerrainShape::PieceBounds(TerrainPieceId id) const { return impl_->Find(id).box.ToBounds(); }

float TerrainShape::Area() const {
  double area = 0.0;
  for (const Piece& piece : impl_->pieces) area += piece.area;
  return static_cast<float>(area / (kStepsPerUnit * kStepsPerUnit));
}

TerrainBounds TerrainShape::Bounds() const {
  IntBox box;
  for (const Piece& piece : impl_->pieces) {
    box.Add({piece.box.minX, piece.box.minY});
    box.Add({piece.box.maxX, piece.box.maxY});
  }
  return box.ToBounds();
}

bool TerrainShape::Contains(Vector2 point) const {
  const IntPoint p(ToSteps(point.x), ToSteps(point.y));
  for (const Piece& piece : impl_->pieces) {
    if (!piece.box.Contains(p) || ClipperLib::PointInPolygon(p, piece.loops[0]) == 0) continue;
    bool inHole = false;
    for (size_t k = 1; k < piece.loops.size() && !inHole; ++k) {
      inHole = ClipperLib::PointInPolygon(p, piece.loops[k]) == 1;
    }
    if (!inHole) return true;
  }
  return false;
}
