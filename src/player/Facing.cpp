#include "player/Facing.h"

#include <cmath>
#include <numbers>

namespace Facing {
namespace {
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
// Turns this close to a half turn count as exactly opposite: beyond float noise, below any aim.
constexpr float kOppositeDegrees = 0.01f;
}  // namespace

Vector2 Of(const Transform& transform) {
  return (transform.TransformPoint({1, 0}) - transform.position()).Normalized();
}

void Set(Transform& transform, Vector2 direction) {
  if (direction.Normalized() == Vector2{}) return;
  Vector2 local = direction;
  if (const Transform* parent = transform.parent()) {
    const Vector2 origin = transform.position();
    local = parent->InverseTransformPoint(origin + direction) - parent->InverseTransformPoint(origin);
  }
  // The own scale is applied before the rotation: a negative x scale turns the axis around.
  if (transform.localScale.x < 0) local = -local;
  transform.localRotation = Degrees(local);
}

float Degrees(Vector2 direction) { return std::atan2(direction.y, direction.x) * kDegreesPerRadian; }

Vector2 FromDegrees(float degrees) {
  const float radians = degrees / kDegreesPerRadian;
  return {std::cos(radians), std::sin(radians)};
}

Vector2 TurnToward(Vector2 from, Vector2 to, float fraction) {
  if (to.Normalized() == Vector2{}) return from.Normalized();
  if (from.Normalized() == Vector2{}) return to.Normalized();
  const float start = Degrees(from);
  float remaining = std::remainder(Degrees(to) - start, 360.0f);
  if (std::abs(remaining) > 180.0f - kOppositeDegrees) {
    // Counter-clockwise passes over the top when `from` points right, clockwise when left.
    remaining = from.x >= 0 ? 180.0f : -180.0f;
  }
  return FromDegrees(start + remaining * fraction);
}

}  // namespace Facing
