/*
 * Checks terrain that is cut by stamps and split into convex parts, against two judges that don't
 * rely on the terrain code: Clipper for areas and a cut-down Box2D hull routine for what physics
 * would accept. A typical test builds a TerrainShape from loops, calls Cut, compares the returned
 * report and areas with hand-worked numbers, then passes piece ids to ValidOutline and ValidParts.
 * Those two return at the first broken rule with a message that prints the offending loop or
 * figures. Anything to be compared across a cut (outline, parts, area, overlap) has to be copied
 * or computed before Cut, which changes the shape in place.
 */
#include "platform/physics/TerrainGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <clipper.hpp>
#include <gtest/gtest.h>

namespace {

using Loop = std::vector<Vector2>;
using Loops = std::vector<Loop>;

constexpr float kPi = std::numbers::pi_v<float>;
// Box2D 2.4.1's b2_linearSlop and b2_epsilon.
constexpr float kLinearSlop = 0.005f;
// Box2DHull uses it twice: squared, as the limit for an edge's squared length, and plain, as the
// limit for the area.
constexpr float kBox2DEpsilon = 1.1920929e-7f;

// Runs counter-clockwise from the lower left corner, given x0 < x1 and y0 < y1 with y pointing up;
// swapping one pair would turn it clockwise.
Loop Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Shoelace sum, positive for a counter-clockwise loop and negative for a clockwise one, which is
// how outer loops and holes are told apart here. Rect(0, 0, 4, 2) adds 0 + 8 + 8 + 0 = 16, halved
// to 8. The products are taken in double, and an empty loop gives 0.
double SignedArea(const Loop& loop) {
  double twice = 0.0;
  for (size_t i = 0; i < loop.size(); ++i) {
    const Vector2 a = loop[i];
    const Vector2 b = loop[(i + 1) % loop.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return twice / 2.0;
}

// Twice the signed area of triangle abc, positive when c lies to the left of the line from a to b.
// Divided by the length of ab it becomes the height of c over that line: for (0, 0), (4, 0), (4,
// 2) it is 8, and 8 / 4 = 2. Thickness and ValidOutline both use it that way.
double Cross(Vector2 a, Vector2 b, Vector2 c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

double Distance(Vector2 a, Vector2 b) { return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y); }

// Prints with the stream's default of six significant digits, so two points a hair apart can look
// identical in a failure message.
std::string Describe(const Loop& loop) {
  std::ostringstream out;
  for (const Vector2& p : loop) out << "(" << p.x << ", " << p.y << ") ";
  return out.str();
}

// Independent area oracle on a finer grid than the terrain's own.
namespace oracle {

// Grid steps per world unit. A coordinate of 50000 becomes 5e10, so this relies on Clipper's
// 64-bit integers.
constexpr double kScale = 1e6;

// Equal floats round to equal integers, so parts that share a corner still meet exactly on the
// grid and leave no gap between them.
ClipperLib::Path ToPath(const Loop& loop) {
  ClipperLib::Path path;
  for (const Vector2& p : loop) path.emplace_back(std::llround(p.x * kScale), std::llround(p.y * kScale));
  return path;
}

// Clipper's area is signed by winding: outer loops add and clockwise holes subtract, so the sum is
// the net area. Dividing by the scale squared brings it back to world units.
double Area(const ClipperLib::Paths& paths) {
  double area = 0.0;
  for (const ClipperLib::Path& path : paths) area += ClipperLib::Area(path);
  return area / (kScale * kScale);
}

// Under non-zero filling, ground covered by several paths of one operand counts once; the overlap
// figure in ValidParts depends on that. For a difference the order matters, as b is taken out of
// a. With an empty b, a union just merges a with itself.
ClipperLib::Paths Combine(ClipperLib::ClipType type, const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(a, ClipperLib::ptSubject, true);
  clipper.AddPaths(b, ClipperLib::ptClip, true);
  ClipperLib::Paths result;
  clipper.Execute(type, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return result;
}

// Outer and holes as one region (holes are clockwise, so non-zero filling leaves them open).
ClipperLib::Paths Region(const TerrainOutline& outline) {
  ClipperLib::Paths paths{ToPath(outline.outer)};
  for (const Loop& hole : outline.holes) paths.push_back(ToPath(hole));
  return paths;
}

// Joins the loops of the shape's pieces into one set of paths. A piece lying inside another's hole
// stays solid: the winding there is 1 for the outer loop, -1 for the hole and 1 for the island,
// which makes 1.
ClipperLib::Paths Region(const TerrainShape& shape) {
  ClipperLib::Paths all;
  for (TerrainPieceId id : shape.Pieces()) {
    const ClipperLib::Paths piece = Region(shape.Outline(id));
    all.insert(all.end(), piece.begin(), piece.end());
  }
  return all;
}

}  // namespace oracle

// b2PolygonShape::Set of Box2D 2.4.1 reduced to what it does before asserting: welds points
// closer than half the linear slop, wraps the rest in a convex hull, and asserts on fewer than
// 3 points, a flat hull, a zero-length edge or no area. Empty when Box2D would abort.
Loop Box2DHull(const Loop& vertices) {
  // The count is tested before welding, so nine points are refused even if two of them coincide.
  if (vertices.size() < 3 || vertices.size() > 8) return {};
  Loop ps;
  for (const Vector2& v : vertices) {
    // Each point is compared with those already kept, so the earlier one of a close pair survives.
    // The limit is 0.0025 units, compared as squares to avoid a root.
    const bool unique = std::none_of(ps.begin(), ps.end(), [&](Vector2 p) {
      return (v - p).SqrMagnitude() < (0.5f * kLinearSlop) * (0.5f * kLinearSlop);
    });
    if (unique) ps.push_back(v);
  }
  const int n = static_cast<int>(ps.size());
  // Welding may have left too few points, though the input had enough.
  if (n < 3) return {};
  // The rightmost point, the lowest of them on a tie, is certain to be a hull corner, so the wrap
  // can start there and end on coming back to it.
  int i0 = 0;
  for (int i = 1; i < n; ++i) {
    if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) i0 = i;
  }
  std::vector<int> hull;
  // Gift wrapping: each round starts at hull corner ih and finds the point ie that has no other
  // point to the right of the line from ih to ie. The corners therefore come out
  // counter-clockwise.
  for (int ih = i0;;) {
    // A full hull of eight has already left the loop through the break below. Getting here means
    // the wrap did not return to its start, and without this exit it could go round forever.
    if (hull.size() >= 8) return {};
    hull.push_back(ih);
    int ie = 0;
    for (int j = 1; j < n; ++j) {
      // The candidate may be the current corner itself. Its zero-length r would make the cross
      // product 0 for each j, so the next point takes its place first.
      if (ie == ih) {
        ie = j;
        continue;
      }
      const Vector2 r = ps[ie] - ps[hull.back()];
      const Vector2 v = ps[j] - ps[hull.back()];
      // Negative means j lies to the right of the candidate's line and replaces it. On an exact
      // tie the farther point wins, which drops a point in the middle of a straight edge. Box2D
      // works in float here too, so widening to double could change close verdicts.
      const float c = r.x * v.y - r.y * v.x;
      if (c < 0.0f) ie = j;
      if (c == 0.0f && v.SqrMagnitude() > r.SqrMagnitude()) ie = j;
    }
    ih = ie;
    if (ie == i0) break;
  }
  if (hull.size() < 3) return {};
  Loop result;
  for (int i : hull) result.push_back(ps[i]);
  // Summed as a fan of triangles from the first corner; for i = 0 and for the last edge the
  // triangle is flat and adds nothing.
  float area = 0.0f;
  for (size_t i = 0; i < result.size(); ++i) {
    const Vector2 next = result[(i + 1) % result.size()];
    if ((next - result[i]).SqrMagnitude() <= kBox2DEpsilon * kBox2DEpsilon) return {};
    const Vector2 e1 = result[i] - result[0], e2 = next - result[0];
    area += 0.5f * (e1.x * e2.y - e1.y * e2.x);
  }
  if (area <= kBox2DEpsilon) return {};
  return result;
}

// Smallest width of a convex polygon: over its edges, the farthest corner from the edge's line.
double Thickness(const Loop& part) {
  // Larger than the polygons measured here, so the first edge replaces it. A part without edges
  // would return this value.
  double thinnest = 1e9;
  for (size_t i = 0; i < part.size(); ++i) {
    const Vector2 a = part[i], b = part[(i + 1) % part.size()];
    double farthest = 0.0;
    // For a counter-clockwise convex part these heights are not negative. Rect(0, 0, 4, 2) gives 2
    // over the bottom edge and 4 over the right one, so its thickness is 2. An edge of length zero
    // would divide by zero; ValidParts calls this only once Box2DHull has taken the part
    // unaltered.
    for (const Vector2& v : part) farthest = std::max(farthest, Cross(a, b, v) / Distance(a, b));
    thinnest = std::min(thinnest, farthest);
  }
  return thinnest;
}

// Checks that the loops wind the right way, hold no needless or crowded points, and enclose about
// the area the shape reports for the piece. The result carries its own message, so callers wrap it
// in EXPECT_TRUE. The id must belong to a present piece, as Outline throws for a removed one.
testing::AssertionResult ValidOutline(const TerrainShape& shape, TerrainPieceId id) {
  const TerrainOutline& outline = shape.Outline(id);
  double area = SignedArea(outline.outer);
  if (area <= 0.0) return testing::AssertionFailure() << "outer loop not counter-clockwise";
  std::vector<const Loop*> loops{&outline.outer};
  for (const Loop& hole : outline.holes) {
    const double holeArea = SignedArea(hole);
    if (holeArea >= 0.0) return testing::AssertionFailure() << "hole loop not clockwise: " << Describe(hole);
    if (-holeArea < TerrainShape::kMinArea) return testing::AssertionFailure() << "tiny hole " << -holeArea;
    // holeArea is negative, so adding it takes the hole out of the total.
    area += holeArea;
    loops.push_back(&hole);
  }
  for (const Loop* loop : loops) {
    const size_t n = loop->size();
    if (n < 3) return testing::AssertionFailure() << "loop of " << n << " points";
    for (size_t i = 0; i < n; ++i) {
      // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i = 0,
      // where the previous point is the last one.
      const Vector2 a = (*loop)[(i + n - 1) % n], b = (*loop)[i], c = (*loop)[(i + 1) % n];
      // b2ChainShape::CreateLoop asserts on neighbours closer than the linear slop.
      if ((b - a).SqrMagnitude() <= kLinearSlop * kLinearSlop) {
        return testing::AssertionFailure() << "points closer than the linear slop at " << i << ": " << Describe(*loop);
      }
      // This is the distance of b from the line through its neighbours. For (0, 0), (2, 0.00005),
      // (4, 0) the cross product is -0.0002, and 0.0002 / 4 = 0.00005 falls under the limit, so
      // the middle point should have been dropped.
      if (std::abs(Cross(a, b, c)) / Distance(a, c) < 1e-4) {
        return testing::AssertionFailure() << "collinear point " << i << ": " << Describe(*loop);
      }
    }
  }
  // Welds move the outline by about the point spacing at most, and far less on average.
  double perimeter = 0.0;
  for (const Loop* loop : loops) {
    for (size_t i = 0; i < loop->size(); ++i) perimeter += Distance((*loop)[i], (*loop)[(i + 1) % loop->size()]);
  }
  // The allowance grows with the length of the loops, holes included, because shifting a boundary
  // sideways changes the area in proportion to its length.
  if (std::abs(area - shape.PieceArea(id)) > 0.5 * TerrainShape::kMinPointSpacing * perimeter) {
    return testing::AssertionFailure() << "outline area " << area << " but piece area " << shape.PieceArea(id);
  }
  return testing::AssertionSuccess();
}

// Every part strictly convex, counter-clockwise, of 3 to 8 corners, taken by Box2D as it is (no
// point welded or dropped) and not flat (a tenth of a millimetre thick at least); together they
// cover the piece's outline without overlapping, short of a small sliver allowance.
testing::AssertionResult ValidParts(const TerrainShape& shape, TerrainPieceId id) {
  const std::vector<Loop>& parts = shape.ConvexParts(id);
  // The parts are measured against the published outline, not against PieceArea, which
  // ValidOutline compares separately.
  const ClipperLib::Paths piece = oracle::Region(shape.Outline(id));
  const double pieceArea = oracle::Area(piece);
  double sum = 0.0;
  ClipperLib::Paths partPaths;
  for (const Loop& part : parts) {
    if (part.size() < 3 || part.size() > 8) {
      return testing::AssertionFailure() << "part of " << part.size() << " corners: " << Describe(part);
    }
    for (size_t i = 0; i < part.size(); ++i) {
      // Each three corners in a row must turn left. A straight run gives 0 and fails as well.
      if (Cross(part[i], part[(i + 1) % part.size()], part[(i + 2) % part.size()]) <= 0.0) {
        return testing::AssertionFailure() << "part not strictly convex counter-clockwise: " << Describe(part);
      }
    }
    // An empty hull means Box2D would abort; a shorter one means it welded two corners or dropped
    // one on a straight edge.
    if (Box2DHull(part).size() != part.size()) {
      return testing::AssertionFailure() << "Box2D would reject or alter part " << Describe(part);
    }
    if (Thickness(part) < 1e-4) return testing::AssertionFailure() << "flat part " << Describe(part);
    // Ground shared by two parts is counted twice here but once in the union below, and the
    // difference between the two is the overlap.
    sum += SignedArea(part);
    partPaths.push_back(oracle::ToPath(part));
  }
  // A share of the area plus a fixed floor, so that tiny pieces aren't held to less than rounding
  // allows: a piece of area 8 gets 0.0081, one of 0.001 gets 0.000101.
  const double tolerance = 1e-3 * pieceArea + 1e-4;
  const ClipperLib::Paths covered = oracle::Combine(ClipperLib::ctUnion, partPaths, {});
  // Two unit squares sharing half their area sum to 2 and cover 1.5, which leaves an overlap of
  // 0.5.
  const double overlap = sum - oracle::Area(covered);
  const double outside = oracle::Area(oracle::Combine(ClipperLib::ctDifference, covered, piece));
  const double missing = oracle::Area(oracle::Combine(ClipperLib::ctDifference, piece, covered));
  // The sum alone would not do: a part sticking out by as much as another falls short leaves it
  // unchanged, so each kind of error is tested by itself.
  if (overlap > tolerance || outside > tolerance || missing > tolerance || std::abs(sum - pieceArea) > tolerance) {
    return testing::AssertionFailure() << "parts sum " << sum << " for outline area " << pieceArea << ", overlap "
                                       << overlap << ", outside " << outside << ", missing " << missing;
  }
  return testing::AssertionSuccess();
}

// Sizes are full widths, not radii, and a stamp is scaled first, then rotated, then moved to its
// centre. The quarter turns below swap width and height, which shows that order.
TEST(TerrainStampTest, PolygonsArePlacedSizedAndRotated) {
  const Loop circle = StampPolygon(StampKind::Circle, {2.0f, -1.0f}, {1.0f, 1.0f}, 0.0f);
  ASSERT_EQ(circle.size(), static_cast<size_t>(kCircleStampSides));
  EXPECT_NEAR(SignedArea(circle), kPi * 0.25, 1e-5);  // same area as the true circle
  const double radius = Distance(circle[0], {2.0f, -1.0f});
  // A polygon inside the true circle would be smaller than it, so corners of an equal-area one lie
  // slightly outside: with 24 sides the radius is about 0.503, hence the loose tolerance.
  EXPECT_NEAR(radius, 0.5, 0.01);
  for (const Vector2& p : circle) EXPECT_NEAR(Distance(p, {2.0f, -1.0f}), radius, 1e-5);

  // The 2 by 0.5 ellipse on its side reaches 0.25 in x and 1 in y, and the limits leave room for
  // the corners that lie just outside the curve.
  const Loop ellipse = StampPolygon(StampKind::Circle, {}, {2.0f, 0.5f}, 90.0f);
  EXPECT_NEAR(SignedArea(ellipse), kPi * 1.0 * 0.25, 1e-4);
  for (const Vector2& p : ellipse) {
    EXPECT_LE(std::abs(p.x), 0.26f);
    EXPECT_LE(std::abs(p.y), 1.01f);
  }

  const Loop box = StampPolygon(StampKind::Box, {1.0f, 1.0f}, {4.0f, 2.0f}, 90.0f);
  ASSERT_EQ(box.size(), 4u);
  EXPECT_NEAR(SignedArea(box), 8.0, 1e-5);
  for (const Vector2& p : box) {
    EXPECT_NEAR(std::abs(p.x - 1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(p.y - 1.0f), 2.0f, 1e-5f);
  }

  // The apex (0, 0.5) scales to (0, 2), turns to (0, -2) and moves up by 3 to (0, 1). The unit
  // outline has area 0.5, times 2 and 4 gives 4.
  const Loop triangle = StampPolygon(StampKind::Custom, {0.0f, 3.0f}, {2.0f, 4.0f}, 180.0f,
                                     {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}});
  ASSERT_EQ(triangle.size(), 3u);
  EXPECT_NEAR(triangle[2].x, 0.0f, 1e-5f);  // the apex, turned to point down
  EXPECT_NEAR(triangle[2].y, 1.0f, 1e-5f);
  EXPECT_NEAR(SignedArea(triangle), 4.0, 1e-5);
}

TEST(TerrainShapeTest, BuildsPiecesFromOutlines) {
  struct Case {
    const char* name;
    Loops outlines;
    size_t pieces;
    double area;
  };
  // In the merging case both rectangles have area 8 and share the unit square from (3, 1) to (4,
  // 2), so it counts once. The concave one is a 3 by 3 square less a 1 by 2 slot. The last has
  // only two points in one outline and no area in the other, and leaves no piece.
  const Case cases[] = {
      {"one rectangle", {Rect(0, 0, 4, 2)}, 1, 8.0},
      {"clockwise outline is solid", {{{0, 0}, {0, 2}, {4, 2}, {4, 0}}}, 1, 8.0},
      {"overlapping rectangles merge", {Rect(0, 0, 4, 2), Rect(3, 1, 5, 5)}, 1, 8.0 + 8.0 - 1.0},
      {"disjoint rectangles stay apart", {Rect(0, 0, 1, 1), Rect(2, 0, 3, 1)}, 2, 2.0},
      {"concave outline", {{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}}, 1, 7.0},
      {"degenerate outlines are ignored", {{{0, 0}, {1, 1}}, {{0, 0}, {1, 0}, {2, 0}}}, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TerrainShape shape(c.outlines);
    EXPECT_EQ(shape.Pieces().size(), c.pieces);
    EXPECT_NEAR(shape.Area(), c.area, 1e-5);
    for (TerrainPieceId id : shape.Pieces()) {
      EXPECT_TRUE(ValidOutline(shape, id));
      EXPECT_TRUE(ValidParts(shape, id));
    }
  }
}

TEST(TerrainShapeTest, PointsBeyondTheGridsRangeAreClampedNotOverflowed) {
  // A ground 1e9 map pixels tall, and one far out at 1e30: clamped to the grid's range, their
  // parts are computed without integer overflow (the sanitizer build checks that).
  const Loops outlines[] = {{Rect(-5.5f, -1.6e7f, 5.5f, 1.6e7f)}, {Rect(1e30f, 1e30f, 2e30f, 2e30f)}};
  for (const Loops& outline : outlines) {
    const TerrainShape shape(outline);
    // An outline that ends up without pieces passes this loop unchecked, which is why the count
    // for the tall ground is asserted separately.
    for (TerrainPieceId id : shape.Pieces()) {
      EXPECT_TRUE(ValidParts(shape, id));
      EXPECT_LE(shape.PieceBounds(id).max.y, 50000.0f);
    }
  }
  EXPECT_EQ(TerrainShape({Rect(-5.5f, -1.6e7f, 5.5f, 1.6e7f)}).Pieces().size(), 1u) << "the tall ground stays";
}

// Splitting along diagonals, parts of n corners each use up n - 2 of the outline's total less 2.
// The 24-gon has 22 to share out and a part of 8 takes 6, so three parts reach only 18 and four
// are needed. The L has one inward corner, and one split there is enough.
TEST(TerrainShapeTest, ConvexPartsAreAsFewAsTheShapeAllows) {
  auto regular = [](int sides) {
    Loop loop;
    for (int i = 0; i < sides; ++i) {
      const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
      loop.push_back({std::cos(angle), std::sin(angle)});
    }
    return loop;
  };
  struct Case {
    const char* name;
    Loop outline;
    size_t parts;  // the fewest convex parts of at most 8 corners
  };
  const Case cases[] = {
      {"rectangle", Rect(0, 0, 4, 2), 1},
      {"octagon", regular(8), 1},
      {"24-gon", regular(24), 4},
      {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TerrainShape shape({c.outline});
    EXPECT_EQ(shape.ConvexParts(shape.Pieces()[0]).size(), c.parts);
    EXPECT_TRUE(ValidParts(shape, shape.Pieces()[0]));
  }
}

TEST(TerrainShapeTest, OutlineDropsCollinearAndNearDuplicatePoints) {
  // A 4 x 2 rectangle drawn with extra points along its edges and a few doubled corners.
  const TerrainShape shape({{{0, 0},
                             {1, 0},
                             {2, 0},
                             {2.0005f, 0.0003f},
                             {4, 0},
                             {4, 0.002f},
                             {4, 1},
                             {4, 2},
                             {3.999f, 2},
                             {2, 2},
                             {0, 2},
                             {0, 1.5f}}});
  ASSERT_EQ(shape.Pieces().size(), 1u);
  const TerrainOutline& outline = shape.Outline(shape.Pieces()[0]);
  // Of the twelve points only the four real corners may remain: those halfway along an edge are
  // collinear, and the doubled ones lie at most 0.002 from a neighbour.
  EXPECT_EQ(outline.outer.size(), 4u) << Describe(outline.outer);
  EXPECT_TRUE(outline.holes.empty());
  // The point at (2.0005, 0.0003) dents the bottom edge by about 0.0003 of area, so the result is
  // not expected to be 8 to the last digit.
  EXPECT_NEAR(shape.Area(), 8.0, 1e-3);
  EXPECT_TRUE(ValidOutline(shape, shape.Pieces()[0]));
}

TEST(TerrainShapeTest, CircleCutRemovesItsOverlapWithTheBlock) {
  // A 4 x 2 block from (-2, -1) to (2, 1); circles of radius 0.5 placed so that all, half or a
  // quarter of them lies on the block (the 24-gon is symmetric about both axes).
  struct Case {
    const char* name;
    Vector2 center;
    double removed;
    size_t holes;
  };
  const double disc = kPi * 0.25;
  const Case cases[] = {
      {"inside", {0.3f, -0.2f}, disc, 1},
      {"on the top edge", {-0.5f, 1.0f}, disc / 2, 0},
      {"on a corner", {2.0f, -1.0f}, disc / 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerrainShape shape({Rect(-2, -1, 2, 1)});
    const TerrainPieceId id = shape.Pieces()[0];
    const TerrainCutReport report = shape.Cut(StampPolygon(StampKind::Circle, c.center, {1.0f, 1.0f}, 0.0f));
    // The piece keeps its id through a cut that doesn't split it, even when it gains a hole.
    EXPECT_EQ(report.changed, std::vector<TerrainPieceId>{id});
    EXPECT_TRUE(report.removed.empty());
    EXPECT_TRUE(report.created.empty());
    EXPECT_NEAR(shape.Area(), 8.0 - c.removed, 1e-4);
    EXPECT_EQ(shape.Outline(id).holes.size(), c.holes);
    EXPECT_FALSE(shape.Contains(c.center + Vector2{0.1f, 0.0f}));
    EXPECT_TRUE(ValidOutline(shape, id));
    EXPECT_TRUE(ValidParts(shape, id));
  }
}

TEST(TerrainShapeTest, CutInsideLeavesAClockwiseHole) {
  TerrainShape shape({Rect(-2, -1, 2, 1)});
  const TerrainPieceId id = shape.Pieces()[0];
  // The box measures 1 by 0.5 and turning it doesn't alter its area, so the hole is 0.5 and 7.5 of
  // the 8 remain.
  shape.Cut(StampPolygon(StampKind::Box, {0.0f, 0.0f}, {1.0f, 0.5f}, 30.0f));
  const TerrainOutline& outline = shape.Outline(id);
  ASSERT_EQ(outline.holes.size(), 1u);
  EXPECT_LT(SignedArea(outline.holes[0]), 0.0);
  EXPECT_GT(SignedArea(outline.outer), 0.0);
  EXPECT_NEAR(SignedArea(outline.holes[0]), -0.5, 1e-4);
  EXPECT_NEAR(shape.Area(), 7.5, 1e-4);

  struct Probe {
    Vector2 point;
    bool inside;
  };
  const Probe probes[] = {
      {{0.0f, 0.0f}, false},   // in the hole
      {{1.5f, 0.5f}, true},    // solid
      {{2.0f, 0.0f}, true},    // on the outer boundary
      {{2.5f, 0.0f}, false},   // outside
      {{0.0f, -0.9f}, true},   // solid below the hole
  };
  for (const Probe& probe : probes) {
    EXPECT_EQ(shape.Contains(probe.point), probe.inside) << probe.point.x << ", " << probe.point.y;
  }
  EXPECT_TRUE(ValidParts(shape, id));
}

TEST(TerrainShapeTest, CutThroughBarSplitsItInTwo) {
  TerrainShape shape({Rect(-3.0f, 0.0f, 3.0f, 0.5f)});
  const TerrainPieceId bar = shape.Pieces()[0];
  const TerrainCutReport report = shape.Cut(StampPolygon(StampKind::Box, {1.0f, 0.25f}, {0.5f, 2.0f}, 0.0f));

  // The larger part keeps the bar's id; the smaller one is new and says where it came from.
  EXPECT_EQ(report.changed, std::vector<TerrainPieceId>{bar});
  EXPECT_TRUE(report.removed.empty());
  ASSERT_EQ(report.created.size(), 1u);
  EXPECT_EQ(report.created[0].from, bar);
  const TerrainPieceId right = report.created[0].id;
  EXPECT_NE(right, bar);
  // The order counts in this comparison: the old piece comes first and the new one after it.
  EXPECT_EQ(shape.Pieces(), (std::vector<TerrainPieceId>{bar, right}));

  // The stamp is 0.5 wide around x = 1 and takes 0.75 to 1.25. That leaves 0.75 + 3 = 3.75 on the
  // left and 3 - 1.25 = 1.75 on the right, each 0.5 high.
  EXPECT_NEAR(shape.PieceArea(bar), 3.75 * 0.5, 1e-4);
  EXPECT_NEAR(shape.PieceArea(right), 1.75 * 0.5, 1e-4);
  EXPECT_NEAR(shape.PieceBounds(bar).max.x, 0.75f, 1e-4f);
  EXPECT_NEAR(shape.PieceBounds(right).min.x, 1.25f, 1e-4f);
  EXPECT_NEAR(shape.Bounds().min.x, -3.0f, 1e-4f);
  EXPECT_NEAR(shape.Bounds().max.x, 3.0f, 1e-4f);
  for (TerrainPieceId id : {bar, right}) {
    EXPECT_TRUE(ValidOutline(shape, id));
    EXPECT_TRUE(ValidParts(shape, id));
  }
}

TEST(TerrainShapeTest, EnclosedIslandBecomesItsOwnPiece) {
  TerrainShape shape({Rect(-3, -3, 3, 3)});
  const TerrainPieceId block = shape.Pieces()[0];
  // A square ring open on the right, then a box that closes it: the middle is cut loose.
  const Loop ring{{-2, -2}, {2, -2}, {2, -1.9f}, {-1.9f, -1.9f}, {-1.9f, 1.9f}, {2, 1.9f}, {2, 2}, {-2, 2}};
  const Loop rightSide{{1.9f, -2}, {2, -2}, {2, 2}, {1.9f, 2}};
  // The middle still hangs on at the right after this cut, so no new piece may appear yet.
  EXPECT_EQ(shape.Cut(ring).changed, std::vector<TerrainPieceId>{block});
  const TerrainCutReport report = shape.Cut(rightSide);

  EXPECT_EQ(report.changed, std::vector<TerrainPieceId>{block});
  ASSERT_EQ(report.created.size(), 1u);
  const TerrainPieceId island = report.created[0].id;
  // The island spans -1.9 to 1.9 both ways, 14.44 in area. The block loses the whole 4 by 4
  // square, ring and island together, and with 20 left it is the larger part and keeps the id.
  EXPECT_NEAR(shape.PieceArea(island), 3.8 * 3.8, 1e-3);
  EXPECT_NEAR(shape.PieceArea(block), 36.0 - 16.0, 1e-3);
  ASSERT_EQ(shape.Outline(block).holes.size(), 1u);
  EXPECT_TRUE(shape.Outline(island).holes.empty());
  EXPECT_TRUE(ValidParts(shape, block));
  EXPECT_TRUE(ValidParts(shape, island));
}

TEST(TerrainShapeTest, CutThatRemovesNothingReportsNothing) {
  // An L-shaped piece: its bounds include the empty top-right square.
  const Loop l{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
  struct Case {
    const char* name;
    Loop stamp;
  };
  const Case cases[] = {
      {"far away", StampPolygon(StampKind::Circle, {10, 10}, {1, 1}, 0)},
      {"inside the bounds, outside the L", StampPolygon(StampKind::Circle, {2.5f, 2.5f}, {1, 1}, 0)},
      {"touching an edge", Rect(4, 0, 5, 1)},
      {"flat stamp", {{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}}},
      {"too few points", {{0.5f, 0.5f}, {0.6f, 0.6f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerrainShape shape({l});
    const TerrainPieceId id = shape.Pieces()[0];
    // A copy, because it has to outlive the cut. The comparison below is exact, so a cut without
    // effect may not even weld or reorder the points again.
    const TerrainOutline before = shape.Outline(id);
    const TerrainCutReport report = shape.Cut(c.stamp);
    EXPECT_TRUE(report.Empty());
    EXPECT_EQ(shape.Pieces(), std::vector<TerrainPieceId>{id});
    EXPECT_EQ(shape.Outline(id).outer, before.outer);
    EXPECT_NEAR(shape.Area(), 7.0, 1e-6);
  }
}

TEST(TerrainShapeTest, StampCoveringAPieceRemovesOnlyThatPiece) {
  TerrainShape shape({Rect(0, 0, 2, 1), Rect(3, 0, 5, 1)});
  const std::vector<TerrainPieceId> ids = shape.Pieces();
  ASSERT_EQ(ids.size(), 2u);
  // Which id belongs to which rectangle isn't assumed, so the bounds decide.
  const TerrainPieceId left = shape.PieceBounds(ids[0]).min.x < 1.0f ? ids[0] : ids[1];
  const TerrainPieceId right = left == ids[0] ? ids[1] : ids[0];
  const TerrainOutline rightBefore = shape.Outline(right);

  // The disc reaches about 1.25 from (1, 0.5). The left rectangle's corners are 1.12 away and
  // covered, while the right one starts at x = 3, out of reach.
  const TerrainCutReport report = shape.Cut(StampPolygon(StampKind::Circle, {1.0f, 0.5f}, {2.5f, 2.5f}, 0.0f));
  EXPECT_EQ(report.removed, std::vector<TerrainPieceId>{left});
  EXPECT_TRUE(report.changed.empty());
  EXPECT_TRUE(report.created.empty());
  EXPECT_FALSE(shape.HasPiece(left));
  EXPECT_THROW(shape.Outline(left), std::out_of_range);
  EXPECT_EQ(shape.Outline(right).outer, rightBefore.outer);
  EXPECT_NEAR(shape.Area(), 2.0, 1e-5);

  EXPECT_EQ(shape.Cut(Rect(-10, -10, 10, 10)).removed, std::vector<TerrainPieceId>{right});
  EXPECT_TRUE(shape.Pieces().empty());
  EXPECT_TRUE(shape.Bounds().Empty());
  // Exactly zero, with no tolerance: an emptied shape may not keep a rounding remainder.
  EXPECT_EQ(shape.Area(), 0.0f);
}

TEST(TerrainShapeTest, CutLeavingOnlyCrumbsRemovesThePiece) {
  // What is left of the bar is crumbs below kMinArea: the piece goes.
  TerrainShape shape({Rect(0, 0, 1, 0.1f)});
  const TerrainPieceId id = shape.Pieces()[0];
  // Leaves a strip 0.0005 wide and 0.1 high, an area of 0.00005.
  const TerrainCutReport report = shape.Cut(Rect(-1, -1, 0.9995f, 1));
  EXPECT_EQ(report.removed, std::vector<TerrainPieceId>{id});
  EXPECT_TRUE(shape.Pieces().empty());
}

TEST(TerrainShapeTest, ExtractMovesAPieceIntoItsOwnShape) {
  TerrainShape shape({Rect(-3.0f, 0.0f, 3.0f, 0.5f)});
  const TerrainCutReport report = shape.Cut(Rect(0.9f, -1, 1.1f, 1));
  ASSERT_EQ(report.created.size(), 1u);
  const TerrainPieceId loose = report.created[0].id;
  // Copied before Extract, after which the id is no longer known to the source shape.
  const TerrainOutline outline = shape.Outline(loose);

  TerrainShape falling = shape.Extract(loose);
  EXPECT_FALSE(shape.HasPiece(loose));
  EXPECT_NEAR(shape.Area(), 3.9 * 0.5, 1e-4);
  // Ids belong to one shape: the moved piece is numbered 1 in its new shape, whatever id it had
  // before.
  ASSERT_EQ(falling.Pieces(), std::vector<TerrainPieceId>{1});
  EXPECT_EQ(falling.Outline(1).outer, outline.outer);
  EXPECT_NEAR(falling.Area(), 1.9 * 0.5, 1e-4);
  // The extracted shape can be cut like any other. It runs from 1.1 to 3, so this stamp leaves
  // parts 0.9 and 0.8 long, and the smaller is the new piece.
  EXPECT_EQ(falling.Cut(Rect(2, -1, 2.2f, 1)).created.size(), 1u);
}

// Seeded random craters, boxes and shards on several terrains, with every few cuts a stamp
// nudged a hair from the one before (tiny notches and near-duplicate points). After each cut
// the report must match what changed, the area must drop by the stamp's overlap, and every
// piece the report names must have valid outlines and convex parts.
// Ground with a row of notches in its top, so that it takes many parts.
Loop NotchedGround() {
  Loop ground{{-6, -2}, {6, -2}, {6, 0}};
  // Goes from right to left so that the loop stays counter-clockwise. i = 11 adds the rim (5.75,
  // 0) and the notch bottom (5.5, -0.2). The 23 notch bottoms are inward corners, which a convex
  // part can't contain in its interior.
  for (int i = 11; i >= -11; --i) {
    const float x = static_cast<float>(i) * 0.5f;
    ground.push_back({x + 0.25f, 0});
    ground.push_back({x, -0.2f});
  }
  ground.push_back({-6, 0});
  return ground;
}

TEST(TerrainShapeTest, CutsRedoOnlyTheConvexPartsNearThem) {
  TerrainShape shape({NotchedGround()});
  const TerrainPieceId id = shape.Pieces()[0];
  const Loops before = shape.ConvexParts(id);

  // The disc reaches left to about x = 4.1, so parts wholly left of 3.5 are well clear of it and
  // have to come back corner for corner.
  shape.Cut(StampPolygon(StampKind::Circle, {4.5f, 0}, {0.8f, 0.8f}, 0));
  const Loops& after = shape.ConvexParts(id);
  EXPECT_TRUE(ValidParts(shape, id));
  int far = 0;
  for (const Loop& part : before) {
    if (std::all_of(part.begin(), part.end(), [](Vector2 p) { return p.x < 3.5f; })) {
      ++far;
      EXPECT_TRUE(std::count(after.begin(), after.end(), part)) << "part redone far from the cut: " << Describe(part);
    }
  }
  // Without a minimum the test would also pass if no part lay far from the cut.
  EXPECT_GT(far, 5);
}

// Parts redone next to a hole must leave the hole open, whether the cut stays apart from it,
// joins it, or opens it to the surface; the parts far away stay.
TEST(TerrainShapeTest, PartsRedoneBesideAHoleLeaveItOpen) {
  TerrainShape shape({NotchedGround()});
  const TerrainPieceId id = shape.Pieces()[0];
  shape.Cut(StampPolygon(StampKind::Circle, {3, -1}, {0.5f, 0.5f}, 0));
  const Loops before = shape.ConvexParts(id);
  // The discs have radius 0.25 and add up on one shape, so two join when their centres are closer
  // than about 0.5. The first cut is 0.73 from the existing hole and stays apart. The second is
  // 0.36 from that hole but 0.57 from the first cut, so two holes remain. The third bridges both.
  // The last meets the joined hole and breaks through the notched surface, leaving none.
  const struct {
    Vector2 center;
    size_t holes;
  } cuts[] = {{{3.7f, -1.2f}, 2}, {{3.3f, -0.8f}, 2}, {{3.5f, -1.05f}, 1}, {{3.35f, -0.35f}, 0}};
  for (const auto& cut : cuts) {
    SCOPED_TRACE(Describe({cut.center}));
    shape.Cut(StampPolygon(StampKind::Circle, cut.center, {0.5f, 0.5f}, 0));
    EXPECT_EQ(shape.Outline(id).holes.size(), cut.holes);
    EXPECT_TRUE(ValidParts(shape, id));
  }
  const Loops& after = shape.ConvexParts(id);
  for (const Loop& part : before) {
    if (std::all_of(part.begin(), part.end(), [](Vector2 p) { return p.x < 1.5f; })) {
      EXPECT_TRUE(std::count(after.begin(), after.end(), part)) << "part redone far from the cuts: " << Describe(part);
    }
  }
}

TEST(TerrainShapeTest, PartsKeptOverManyCutsAreAboutAsFewAsAFreshDecomposition) {
  TerrainShape shape({Rect(-5.5f, -10, 5.5f, -4)});
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> x(-5.0f, 5.0f), depth(-0.4f, 0.4f), diameter(0.4f, 1.4f);
  for (int cut = 0; cut < 80; ++cut) {
    const float d = diameter(rng);
    shape.Cut(StampPolygon(StampKind::Circle, {x(rng), -4 + depth(rng)}, {d, d}, 0));
    // Asking after each cut means parts exist for the next cut to keep or redo. Asked only at the
    // end, they would not be the result of many partial updates.
    for (TerrainPieceId id : shape.Pieces()) shape.ConvexParts(id);
  }
  for (TerrainPieceId id : shape.Pieces()) {
    EXPECT_TRUE(ValidParts(shape, id)) << id;
    const TerrainOutline& outline = shape.Outline(id);
    // The fresh shape is built from the outer loop alone, so a piece with holes would be compared
    // with a solid one.
    if (!outline.holes.empty()) continue;
    const TerrainShape fresh({outline.outer});
    const size_t freshParts = fresh.ConvexParts(fresh.Pieces()[0]).size();
    // Integer arithmetic: 9 fresh parts allow 27 / 2 = 13, plus 4, so 17. The constant keeps
    // pieces of very few parts from failing over one or two extra.
    EXPECT_LE(shape.ConvexParts(id).size(), freshParts * 3 / 2 + 4) << id << ": " << freshParts << " fresh";
  }
}

TEST(TerrainShapeTest, RandomCutsKeepPiecesValid) {
  struct Case {
    const char* name;
    Loops terrain;
    unsigned seed;
    int cuts;
  };
  const Loops blocks{Rect(-5.5f, -10, 5.5f, -4), Rect(-4, -2, 1, -1), Rect(2, -3, 3.5f, 4)};
  // Seeds 117 and 1004 lead to self-touching and crossing loops that only the triangulator's
  // fallbacks can take apart.
  const Case cases[] = {
      {"view of blocks", blocks, 7, 100},
      {"view of blocks, degenerate loops", blocks, 117, 120},
      {"concave", {{{-3, -3}, {3, -3}, {3, 3}, {2, 3}, {2, -2}, {-2, -2}, {-2, 3}, {-3, 3}}}, 11, 100},
      {"thin bars", {Rect(-3, 0, 3, 0.08f), Rect(-3, 0.5f, 3, 0.56f), Rect(-0.05f, -2, 0.05f, 2)}, 1004, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerrainShape shape(c.terrain);
    std::mt19937 rng(c.seed);
    // The draws share one generator, so adding, removing or reordering one changes the later
    // stamps of that seed, and with them the degenerate loops that some seeds are there to reach.
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // Taken once before the first cut, so stamps keep landing across the original area however
    // much of it is gone.
    const TerrainBounds bounds = shape.Bounds();
    Loop previous;
    for (int cut = 0; cut < c.cuts; ++cut) {
      SCOPED_TRACE("cut " + std::to_string(cut));
      Loop stamp;
      // Cuts 3, 7, 11 and so on repeat the previous stamp, moved by up to 0.01 each way.
      if (cut % 4 == 3 && !previous.empty()) {
        const Vector2 nudge{uniform(-0.01f, 0.01f), uniform(-0.01f, 0.01f)};
        for (const Vector2& p : previous) stamp.push_back(p + nudge);
      } else {
        const Vector2 center{uniform(bounds.min.x - 0.3f, bounds.max.x + 0.3f),
                             uniform(bounds.min.y - 0.3f, bounds.max.y + 0.3f)};
        // Drawn evenly on a logarithmic scale, so small craters are as common as large ones: half
        // of the diameters fall below about 0.245, the root of 0.03 times 2.
        const float diameter = std::exp(uniform(std::log(0.03f), std::log(2.0f)));
        const float rotation = uniform(0.0f, 360.0f);
        // Values 0 to 5 make circles, 6 and 7 boxes, and the rest a shard with one inward corner,
        // so stamps that aren't convex are cut as well.
        const int kind = static_cast<int>(uniform(0.0f, 10.0f));
        if (kind < 6) {
          stamp = StampPolygon(StampKind::Circle, center, {diameter, diameter * uniform(0.5f, 1.5f)}, rotation);
        } else if (kind < 8) {
          stamp = StampPolygon(StampKind::Box, center, {diameter, diameter * uniform(0.1f, 1.0f)}, rotation);
        } else {
          stamp = StampPolygon(StampKind::Custom, center, {diameter, diameter}, rotation,
                               {{-0.5f, -0.5f}, {0.5f, -0.2f}, {0.1f, 0.0f}, {0.4f, 0.5f}, {-0.3f, 0.1f}});
        }
      }
      previous = stamp;

      std::map<TerrainPieceId, Loop> before;
      std::set<TerrainPieceId> missed;
      // Starts from a real point, since starting from zero would stretch the box to the origin.
      TerrainBounds stampBounds{stamp[0], stamp[0]};
      for (const Vector2& p : stamp) {
        stampBounds.min = {std::min(stampBounds.min.x, p.x), std::min(stampBounds.min.y, p.y)};
        stampBounds.max = {std::max(stampBounds.max.x, p.x), std::max(stampBounds.max.y, p.y)};
      }
      for (TerrainPieceId id : shape.Pieces()) {
        before[id] = shape.Outline(id).outer;
        const TerrainBounds b = shape.PieceBounds(id);
        // Only pieces more than 0.001 clear of the stamp's box count as missed, so a near touch
        // settled by rounding is not held against the report.
        if (b.max.x < stampBounds.min.x - 1e-3f || b.min.x > stampBounds.max.x + 1e-3f ||
            b.max.y < stampBounds.min.y - 1e-3f || b.min.y > stampBounds.max.y + 1e-3f) {
          missed.insert(id);
        }
      }
      // Has to come before Cut, as it measures how much solid ground the stamp is about to take.
      const double overlap = oracle::Area(
          oracle::Combine(ClipperLib::ctIntersection, oracle::Region(shape), {oracle::ToPath(stamp)}));
      const double areaBefore = shape.Area();

      const TerrainCutReport report = shape.Cut(stamp);

      // The fixed part covers welding and dropped crumbs, the other grows with the size of the
      // bite.
      EXPECT_NEAR(areaBefore - shape.Area(), overlap, 2e-3 + 1e-3 * overlap);
      std::set<TerrainPieceId> named;
      for (TerrainPieceId id : report.removed) {
        EXPECT_TRUE(before.count(id) && !shape.HasPiece(id)) << id;
        named.insert(id);
      }
      // Collects the surviving pieces that the cut altered or made; removed ids stay out, because
      // the validity checks below need an outline.
      std::vector<TerrainPieceId> touched = report.changed;
      for (TerrainPieceId id : report.changed) {
        EXPECT_TRUE(before.count(id) && shape.HasPiece(id)) << id;
        named.insert(id);
      }
      for (TerrainPieceId id : named) EXPECT_FALSE(missed.count(id)) << id;
      for (const TerrainCutReport::Created& created : report.created) {
        // A new piece may not take an id that was in use before the cut. Its source must be listed
        // as changed, since one part of a split piece keeps the old id.
        EXPECT_FALSE(before.count(created.id)) << created.id;
        EXPECT_TRUE(std::count(report.changed.begin(), report.changed.end(), created.from)) << created.from;
        touched.push_back(created.id);
      }
      for (TerrainPieceId id : shape.Pieces()) {
        // A piece the report doesn't name must have exactly its old outer loop, point for point;
        // pieces created by this cut have no earlier one to compare with.
        if (!named.count(id) && before.count(id)) {
          EXPECT_EQ(shape.Outline(id).outer, before[id]) << id;
        }
      }
      // Pieces whose bounds the stamp misses are not even looked at; a real bite is reported.
      if (overlap > 1e-3) {
        EXPECT_FALSE(report.changed.empty() && report.removed.empty());
      }
      for (TerrainPieceId id : touched) {
        EXPECT_TRUE(ValidOutline(shape, id)) << id;
        EXPECT_TRUE(ValidParts(shape, id)) << id;
      }
      // Later cuts on a broken shape would bury the first failure under others. This ends the
      // whole test, remaining cases included, and the traces name the case and the cut.
      if (HasFailure()) return;
    }
    // Also covers pieces that no cut touched, which the checks inside the loop pass over.
    for (TerrainPieceId id : shape.Pieces()) {
      EXPECT_TRUE(ValidOutline(shape, id)) << id;
      EXPECT_TRUE(ValidParts(shape, id)) << id;
    }
  }
}

}  // namespace
