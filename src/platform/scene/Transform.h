#pragma once
// Position, rotation and scale of a scene object, relative to its parent's transform.

#include <cstdint>

#include "platform/BitCast.h"
#include "platform/Vector2.h"

class GameObject;

// Aligned so that the local values and what placementVersion compares them with share one
// cache line: the physics asks every transform of a body or collider before each step.
class alignas(64) Transform {
 public:
  explicit Transform(GameObject& owner);

  Vector2 localPosition;
  float localRotation = 0.0f;  // degrees, counter-clockwise
  Vector2 localScale{1.0f, 1.0f};

  Transform* parent() const { return parent_; }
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
  // level of the hierarchy; no two transforms ever have the same number.
  uint64_t placementVersion() const {
    const uint64_t parentVersion = parent_ ? parent_->placementVersion() : 0;
    return SameAsSeen(parentVersion) ? version_ : RenewVersion(parentVersion);
  }

 private:
  friend class GameObject;  // keeps parent_ in line with the object's parent
  friend class Scene;

  // Applies this transform alone (scale, then rotation, then translation).
  Vector2 ToParentSpace(Vector2 local) const;
  Vector2 FromParentSpace(Vector2 inParent) const;

  // The local values are written directly, so a change is found by comparing them with the
  // ones seen when the version was last given out; a new parent has a version of its own.
  // Compared as bits, without branches: asked of every body and collider before each step.
  bool SameAsSeen(uint64_t parentVersion) const {
    const auto bits = [](auto value) {
      if constexpr (sizeof(value) == 8)
        return BitCast<uint64_t>(value);
      else
        return uint64_t{BitCast<uint32_t>(value)};
    };
    return ((bits(localPosition) ^ bits(seenPosition_)) | (bits(localRotation) ^ bits(seenRotation_)) |
            (bits(localScale) ^ bits(seenScale_)) | (parentVersion ^ seenParentVersion_)) == 0;
  }
  uint64_t RenewVersion(uint64_t parentVersion) const;
  mutable float seenRotation_ = 0.0f;
  mutable Vector2 seenPosition_;
  mutable Vector2 seenScale_{1.0f, 1.0f};
  mutable uint64_t seenParentVersion_ = 0;
  Transform* parent_ = nullptr;
  mutable uint64_t version_;
  GameObject& owner_;
};
