#pragma once
// Destructible terrain as polygons: cutting, connected pieces, collider outlines and convex parts.
// Pure geometry: the physics layer turns outlines into chain loops (static terrain) and convex
// parts into polygon fixtures (falling pieces).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Vector2.h"

// Names one connected piece of a TerrainShape for as long as the piece exists; never reused
// within the same shape. 0 is never a piece.
using TerrainPieceId = std::uint32_t;

// One piece's boundary, in the shape's local world units, ready for one-sided chain loops that
// collide from outside the solid: the outer loop runs counter-clockwise, each hole loop
// clockwise. Neighbouring points are more than TerrainShape::kMinPointSpacing apart and
// collinear points are gone, so the loops follow the piece to within that spacing. A hole too
// thin to keep three such points is left out; a piece that thin is dropped as a crumb.
struct TerrainOutline {
  std::vector<Vector2> outer;
  std::vector<std::vector<Vector2>> holes;
};

// Axis-aligned bounds in world units; empty when min > max.
struct TerrainBounds {
  Vector2 min{1.0f, 1.0f};
  Vector2 max{-1.0f, -1.0f};
  bool Empty() const { return min.x > max.x || min.y > max.y; }
};

// What one cut did, so that only these pieces' colliders are rebuilt.
struct TerrainCutReport {
  struct Created {
    TerrainPieceId id;
    TerrainPieceId from;  // the piece it was split off
  };
  std::vector<TerrainPieceId> changed;  // same id, new outline (the largest part of a split keeps the id)
  std::vector<TerrainPieceId> removed;  // cut away entirely
  std::vector<Created> created;         // the other parts of a split
  bool Empty() const { return changed.empty() && removed.empty() && created.empty(); }
};

enum class StampKind { Circle, Box, Custom };

// A cutting shape placed in the terrain's frame. `size` is the full width and height in world
// units (a circle's diameter; unequal sides give an ellipse), the rotation is counter-clockwise
// about `center`. A custom outline is given in a unit square centred on the origin
// ([-0.5, 0.5] on both axes) and scaled by `size`. A circle is a regular polygon of
// kCircleStampSides sides with the area of the true circle.
inline constexpr int kCircleStampSides = 24;
std::vector<Vector2> StampPolygon(StampKind kind, Vector2 center, Vector2 size, float rotationDegrees,
                                  const std::vector<Vector2>& customOutline = {});

// A region of one or more pieces, each a polygon with holes, in local world units. Kept on an
// integer grid of 1/10000 unit. A cut only touches the pieces whose bounds it overlaps, and
// outlines and convex parts are computed on first request after a piece changes, then kept.
// Not thread-safe, not even for const calls (they fill those caches).
class TerrainShape {
 public:
  // Pieces and holes of less area than this (square units), or too thin for an outline, are
  // dropped after every change.
  static constexpr float kMinArea = 1e-4f;
  // A cut that would take less than this from a piece (it grazes the piece) leaves it alone.
  static constexpr float kMinCutArea = 1e-6f;
  // Box2D's chain loops need neighbouring points more than b2_linearSlop (0.005) apart.
  static constexpr float kMinPointSpacing = 0.006f;
  // Convex parts: Box2D's polygon limit, and the smallest part kept. Corners of a part are at
  // least kMinPartPointSpacing apart, so b2PolygonShape::Set (which welds points closer than
  // half of b2_linearSlop, 0.0025) keeps them all; the thickness and area floors keep its float
  // hull test far from a flat polygon (long thin needles are fine: Box2D's polygon skin makes
  // them a centimetre thick in collisions anyway).
  static constexpr int kMaxPartVertices = 8;
  static constexpr float kMinPartPointSpacing = 0.003f;
  static constexpr float kMinPartThickness = 0.00025f;
  static constexpr float kMinPartArea = 2.5e-5f;

  TerrainShape();
  // The union of the outlines: simple polygons, concave allowed, either winding.
  explicit TerrainShape(const std::vector<std::vector<Vector2>>& outlines);
  ~TerrainShape();
  TerrainShape(const TerrainShape& other);
  TerrainShape& operator=(const TerrainShape& other);
  TerrainShape(TerrainShape&& other) noexcept;
  TerrainShape& operator=(TerrainShape&& other) noexcept;

  // Subtracts a placed polygon (see StampPolygon). A stamp that misses, or only grazes a piece
  // (less than kMinCutArea), changes nothing and reports nothing.
  TerrainCutReport Cut(const std::vector<Vector2>& stampPolygon);

  // Removes a piece and returns it as a shape of its own (a piece that starts to fall and is
  // cut in its body's frame from then on). Its id in the new shape is 1.
  TerrainShape Extract(TerrainPieceId piece);

  // The connected pieces, oldest first.
  std::vector<TerrainPieceId> Pieces() const;
  bool HasPiece(TerrainPieceId piece) const;

  // The references below stay valid until this shape next changes. An unknown id throws
  // std::out_of_range.
  const TerrainOutline& Outline(TerrainPieceId piece) const;
  // Convex, counter-clockwise polygons of 3 to kMaxPartVertices vertices that tile the area
  // inside the outline. Slivers that Box2D would reject are left out, so the parts can fall
  // short of the outline's area by those slivers (the tests allow 0.1 % plus a square cm).
  // After a cut, the parts clear of where the outline changed stay as they were (equal
  // polygons, first and in their order) and only the rest of the piece is decomposed anew.
  const std::vector<std::vector<Vector2>>& ConvexParts(TerrainPieceId piece) const;
  // The piece's exact area; outline and parts follow it to within kMinPointSpacing.
  float PieceArea(TerrainPieceId piece) const;
  TerrainBounds PieceBounds(TerrainPieceId piece) const;

  float Area() const;
  TerrainBounds Bounds() const;
  // Points on the boundary count as inside.
  bool Contains(Vector2 point) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
