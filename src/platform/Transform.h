#pragma once
// Position, rotation and scale of a scene object, relative to its parent's transform.

#include "platform/Vector2.h"

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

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

 private:
  // Applies this transform alone (scale, then rotation, then translation).
  Vector2 ToParentSpace(Vector2 local) const;
  Vector2 FromParentSpace(Vector2 inParent) const;

  GameObject& owner_;
};
