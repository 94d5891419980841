#pragma once
// Splits simple polygons into convex pieces that a physics shape can hold.

#include <span>
#include <vector>

#include "platform/Vector2.h"

// The pieces of the simple polygon `outline` (either winding, no self-crossing), each convex,
// counter-clockwise and of at most `maxVertices` points. Repeated and collinear points are
// removed first; pieces narrower than `minWidth` are dropped. Nothing for a degenerate outline.
std::vector<std::vector<Vector2>> DecomposeConvex(std::span<const Vector2> outline, int maxVertices = 8,
                                                  float minWidth = 0.005f);

// Twice the signed area: positive for counter-clockwise points.
float SignedDoubleArea(std::span<const Vector2> points);
// The smallest distance between two parallel lines enclosing the convex polygon.
float ConvexWidth(std::span<const Vector2> convex);
