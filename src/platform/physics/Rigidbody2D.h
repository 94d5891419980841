#pragma once
// A rigid body for the colliders on its object and on its children (a child with a body of its
// own keeps its colliders). Dynamic bodies move under gravity, forces and contacts and write
// their pose to the object's transform after every physics step; kinematic bodies move only by
// their velocity or MovePosition and push dynamic bodies without being pushed; static bodies
// stay. Moving the transform from code teleports the body before the next step. While the
// object is inactive, or `simulated` is off, the body and its colliders take no part in
// contacts or queries.

#include <memory>

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Bit flags; combine with |.
enum class RigidbodyConstraints2D : unsigned {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

enum class ForceMode2D {
  Force,    // newtons, applied during the next step only
  Impulse,  // newton-seconds, changes the velocity at once
};

enum class CollisionDetectionMode2D {
  Discrete,    // swept against static shapes only (Box2D's default)
  Continuous,  // also swept against other moving bodies, for fast small bodies
};

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  // true: kinematic; false: dynamic.
  void SetIsKinematic(bool kinematic);
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  Vector2 velocity() const;  // units per second
  void SetVelocity(Vector2 velocity);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Kilograms; 1 whatever the colliders' size, unless useAutoMass takes it from their density.
  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool automatic);
  float drag() const { return drag_; }  // linear damping, per second
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D constraints);
  bool freezeRotation() const { return HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation); }
  void SetFreezeRotation(bool freeze);
  CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

  // The body's pose as of the last step or teleport: world units and degrees.
  Vector2 position() const;
  float rotation() const;

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // The body travels to `worldPosition` during the next step, sweeping into what is in the way
  // (a teleport would not); its velocity is the same afterwards. At most 2 units per step.
  void MovePosition(Vector2 worldPosition);
  void MoveRotation(float worldDegrees);
  // Velocity of the body's material at a world point (rotation included).
  Vector2 GetPointVelocity(Vector2 worldPoint) const;

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Internal state of the physics layer, defined in its implementation files.
  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
  float gravityScale_ = 1.0f;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useAutoMass_ = false;
  bool simulated_ = true;
};
