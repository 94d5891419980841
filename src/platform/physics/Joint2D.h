#pragma once
// Joints between the Rigidbody2D on their own object and a connected body, or a fixed point in
// the world while no body is connected. The joint is (re)built before the next physics step
// after any change, from the bodies' poses at that moment; disabling the component or
// deactivating its object removes it until it is enabled again. When the connected body is
// destroyed the joint falls back to the world.

#include <memory>

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class JointBuilder;
class Rigidbody2D;

class Joint2D : public Component {
 public:
  ~Joint2D() override;

  Rigidbody2D* connectedBody() const { return connectedBody_; }
  // nullptr fixes this end to the world.
  void SetConnectedBody(Rigidbody2D* body);
  // Whether the two bodies still collide with each other (off by default).
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Internal state of the physics layer, defined in its implementation files.
  struct Impl;
  Impl& impl() const { return *impl_; }
  // Creates the Box2D joint of this kind; called by the physics world.
  virtual void Build(JointBuilder& builder) = 0;

 protected:
  Joint2D();
  // Kinds call this after a change of their settings.
  void SettingsChanged();

 private:
  std::unique_ptr<Impl> impl_;
  Rigidbody2D* connectedBody_ = nullptr;
  bool enableCollision_ = false;
};

// A joint with one anchor on each end.
class AnchoredJoint2D : public Joint2D {
 public:
  // In this object's own space.
  Vector2 anchor() const { return anchor_; }
  void SetAnchor(Vector2 anchor);
  // In the connected object's own space, or in the world without a connected body.
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector2 anchor);
  // On (the default): the connected anchor is placed where the anchor is when the joint is
  // built, and written back to connectedAnchor.
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool automatic);

 protected:
  // Both anchors in world space, resolving the automatic connected anchor.
  void WorldAnchors(Vector2& own, Vector2& connected);

 private:
  Vector2 anchor_;
  Vector2 connectedAnchor_;
  bool autoConfigureConnectedAnchor_ = true;
};

struct JointAngleLimits2D {
  float min = 0.0f;  // degrees
  float max = 0.0f;  // degrees
};

struct JointMotor2D {
  float motorSpeed = 0.0f;        // degrees per second
  float maxMotorTorque = 10000.0f;  // newton-metres
};

// A pin: the bodies share the anchor point and turn freely about it, within limits if set.
// Angles are this body's rotation relative to the connected one, from when the joint was built.
class HingeJoint2D : public AnchoredJoint2D {
 public:
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D limits);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D motor);
  // Degrees; 0 while the joint is not built.
  float jointAngle() const;
  void Build(JointBuilder& builder) override;

 private:
  JointAngleLimits2D limits_;
  JointMotor2D motor_;
  bool useLimits_ = false;
  bool useMotor_ = false;
};

// Keeps the anchors a fixed distance apart (a rod), or at most that far (a rope) with
// maxDistanceOnly.
class DistanceJoint2D : public AnchoredJoint2D {
 public:
  float distance() const { return distance_; }
  // Also turns autoConfigureDistance off, so that the value stays.
  void SetDistance(float distance);
  // On (the default): the distance is measured between the anchors when the joint is built.
  // Turning it on measures it at once from the current transforms.
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void SetAutoConfigureDistance(bool automatic);
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool maxOnly);
  void Build(JointBuilder& builder) override;

 private:
  float distance_ = 1.0f;
  bool autoConfigureDistance_ = true;
  bool maxDistanceOnly_ = false;
};
