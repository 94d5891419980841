#pragma once
// Position, rotation and scale of a scene object, relative to its parent's transform.

#include <cstdint>

#include "platform/Vector2.h"

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner);

  Vector2 localPosition;
  float localRotation = 0.0f;  // degrees, counter-clockwise
  Vector2 localScale{1.0f, 1.0f};

  Transform* parent() const;
  GameObject& gameObject() const { return owner_; }

  // World-space values, composed through every parent.
  Vector2 position() const { return TransformPoint({}); }
  void SetPosition(Vector2 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vector2 lossyScale() const;

  Vector2 TransformPoint(Vector2 local) const;
  Vector2 InverseTransformPoint(Vector2 world) const;

  // A number that changes whenever the world values may have changed: a local value of this
  // transform or of a parent was written, or a parent changed. Asking costs a comparison per
  // level of the hierarchy; the numbers are unique, so one seen on another transform never
  // returns.
  uint64_t placementVersion() const;

 private:
  // Applies this transform alone (scale, then rotation, then translation).
  Vector2 ToParentSpace(Vector2 local) const;
  Vector2 FromParentSpace(Vector2 inParent) const;

  // The fields are written directly, so a change is noticed by comparing with what was seen.
  struct Seen {
    Vector2 position;
    float rotation = 0.0f;
    Vector2 scale;
    const Transform* parent = nullptr;
    uint64_t parentVersion = 0;
  };

  GameObject& owner_;
  mutable Seen seen_;
  mutable uint64_t version_;
};
