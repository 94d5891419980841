/*
 * Turns a segment into one centred, rotated shape and cuts it from the terrain.
 */
#include "player/SegmentCut.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/DestructibleSprite.h"

void CutSegment(StampKind shape, Vector2 baseSize, float stretch, LayerMask layers, Vector2 from, Vector2 to,
                float& lastAngle) {
  const Vector2 delta = to - from;
  // With x passed first, the angle counts from +y; equal points would give 0 and lose the previous
  // turn.
  if (from != to) lastAngle = -std::atan2(delta.x, delta.y) * 180.0f / std::numbers::pi_v<float>;
  const Vector2 center = (from + to) * 0.5f;
  const Vector2 size{baseSize.x, std::max(baseSize.y, delta.Magnitude() * stretch)};
  DestructibleSprite::CutAll(shape, center, size, lastAngle, layers);
}
