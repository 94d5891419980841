/*
 * Converts points, rotations and scales between local and world space by walking the parent chain,
 * and hands out the version numbers that reveal a change. World values are recomputed on each call
 * and not stored; setters turn a world value into the parent's space and write the local field.
 */
#include "platform/scene/Transform.h"

#include <numbers>

#include "platform/scene/GameObject.h"

namespace {

uint64_t NextVersion() {
  // Numbers start at 1, leaving 0 to mean "no parent" in placementVersion.
  static uint64_t last = 0;
  return ++last;
}

Vector2 Rotate(Vector2 v, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform::Transform(GameObject& owner) : version_(NextVersion()), owner_(owner) {}

Vector2 Transform::ToParentSpace(Vector2 local) const {
  // Local (1, 0) with scale (2, 1), rotation 90 and position (3, 0) becomes (2, 0), then (0, 2),
  // then (3, 2).
  return Rotate({local.x * localScale.x, local.y * localScale.y}, localRotation) + localPosition;
}

Vector2 Transform::FromParentSpace(Vector2 inParent) const {
  const Vector2 unrotated = Rotate(inParent - localPosition, -localRotation);
  // Undoes ToParentSpace in reverse order. An axis scaled to 0 cannot be inverted and gives 0
  // instead of a division by zero.
  return {localScale.x != 0.0f ? unrotated.x / localScale.x : 0.0f,
          localScale.y != 0.0f ? unrotated.y / localScale.y : 0.0f};
}

Vector2 Transform::TransformPoint(Vector2 local) const {
  Vector2 point = ToParentSpace(local);
  for (const Transform* t = parent(); t; t = t->parent()) point = t->ToParentSpace(point);
  return point;
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  const Transform* p = parent();
  // The recursion reaches the outermost parent first and applies the inverses on the way back
  // down.
  return FromParentSpace(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetPosition(Vector2 world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
  float degrees = localRotation;
  for (const Transform* t = parent(); t; t = t->parent()) degrees += t->localRotation;
  // The sum is not wrapped: 300 under a parent at 100 gives 400.
  return degrees;
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* p = parent();
  localRotation = worldDegrees - (p ? p->rotation() : 0.0f);
}

Vector2 Transform::lossyScale() const {
  Vector2 scale = localScale;
  for (const Transform* t = parent(); t; t = t->parent()) scale = {scale.x * t->localScale.x, scale.y * t->localScale.y};
  return scale;
}

uint64_t Transform::RenewVersion(uint64_t parentVersion) const {
  seenPosition_ = localPosition;
  seenRotation_ = localRotation;
  seenScale_ = localScale;
  seenParentVersion_ = parentVersion;
  // The fresh number differs from what children saw, so they renew theirs when next asked.
  version_ = NextVersion();
  return version_;
}
