#pragma once
// The terrain cut shared by the rocket and the stand-alone cutter: a shape placed along a
// segment, stretched to the segment's length, and removed from every destructible sprite on
// the given layers.

#include "platform/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/TerrainGeometry.h"

// Cuts `shape` centred on the segment from `from` to `to`: `baseSize.x` wide and the larger of
// `baseSize.y` and the segment's length × `stretch` long (0 never stretches), turned along the
// segment. `lastAngle` (degrees: 0 for a segment pointing up, -90 for one pointing right) takes
// the segment's turn, and keeps its value when the two points are equal.
void CutSegment(StampKind shape, Vector2 baseSize, float stretch, LayerMask layers, Vector2 from, Vector2 to,
                float& lastAngle);
