/*
 * Stores joint settings and turns them into Box2D joints. Components register with the physics
 * world in Awake; a change either goes straight to the live Box2D joint or, through
 * SettingsChanged, destroys it and marks it dirty so that the world calls Build again. Build works
 * out both anchors in world space, converts them to each body's local space and leaves the new
 * joint in the builder. The fields here are the lasting record, so settings made while no joint
 * exists take effect at the next Build.
 */
#include "platform/physics/Joint2D.h"

#include <algorithm>
#include <utility>

#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

using physics::kRadiansPerDegree;
using physics::ToB2;

namespace {

PhysicsWorld::Impl& World() { return Engine::Current().physics().impl(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Joint2D

Joint2D::Joint2D() : impl_(std::make_unique<Impl>()) {}

Joint2D::~Joint2D() = default;

void Joint2D::Awake() { World().AddJoint(*this); }

void Joint2D::OnEnable() { impl_->dirty = true; }

// Only the Box2D joint goes; the component stays registered until OnDestroy, so OnEnable just has
// to mark it dirty.
void Joint2D::OnDisable() { World().DestroyJoint(*this); }

void Joint2D::OnDestroy() { World().RemoveJoint(*this); }

// Rebuilding is put off, so several changes in a row lead to one new joint.
void Joint2D::SettingsChanged() {
  World().DestroyJoint(*this);
  impl_->dirty = true;
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  SettingsChanged();
}

void Joint2D::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  SettingsChanged();
}

// ---------------------------------------------------------------------------------------------
// AnchoredJoint2D

void AnchoredJoint2D::SetAnchor(Vector2 anchor) {
  anchor_ = anchor;
  SettingsChanged();
}

void AnchoredJoint2D::SetConnectedAnchor(Vector2 anchor) {
  connectedAnchor_ = anchor;
  SettingsChanged();
}

void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
  autoConfigureConnectedAnchor_ = automatic;
  SettingsChanged();
}

// In automatic mode the connected anchor is overwritten in the connected body's space, or in world
// space without a body. SettingsChanged is not called for this, as Build itself comes through
// here.
void AnchoredJoint2D::WorldAnchors(Vector2& own, Vector2& connected) {
  own = transform().TransformPoint(anchor_);
  Rigidbody2D* body = connectedBody();
  if (autoConfigureConnectedAnchor_) {
    connected = own;
    connectedAnchor_ = body ? body->transform().InverseTransformPoint(own) : own;
  } else {
    connected = body ? body->transform().TransformPoint(connectedAnchor_) : connectedAnchor_;
  }
}

// ---------------------------------------------------------------------------------------------
// HingeJoint2D

namespace {

// Null while no joint is built. The cast holds because HingeJoint2D::Build creates only revolute
// joints.
b2RevoluteJoint* Revolute(const Joint2D& joint) { return static_cast<b2RevoluteJoint*>(joint.impl().joint); }

}  // namespace

// The hinge setters change the live joint rather than rebuild it, so its reference angle, and with
// it the zero of jointAngle, is kept.
void HingeJoint2D::SetUseLimits(bool use) {
  useLimits_ = use;
  if (b2RevoluteJoint* joint = Revolute(*this)) joint->EnableLimit(use);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  limits_ = limits;
  if (b2RevoluteJoint* joint = Revolute(*this))
    joint->SetLimits(std::min(limits.min, limits.max) * kRadiansPerDegree,
                     std::max(limits.min, limits.max) * kRadiansPerDegree);
}

void HingeJoint2D::SetUseMotor(bool use) {
  useMotor_ = use;
  if (b2RevoluteJoint* joint = Revolute(*this)) joint->EnableMotor(use);
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
  motor_ = motor;
  if (b2RevoluteJoint* joint = Revolute(*this)) {
    joint->SetMotorSpeed(motor.motorSpeed * kRadiansPerDegree);
    joint->SetMaxMotorTorque(motor.maxMotorTorque);
  }
}

float HingeJoint2D::jointAngle() const {
  const b2RevoluteJoint* joint = Revolute(*this);
  return joint ? joint->GetJointAngle() / kRadiansPerDegree : 0.0f;
}

void HingeJoint2D::Build(JointBuilder& builder) {
  Vector2 own;
  Vector2 connected;
  WorldAnchors(own, connected);
  // Box2D measures B against A: B is this body, so angles read as this body against the other.
  b2RevoluteJointDef def;
  def.bodyA = &builder.connected;
  def.bodyB = &builder.own;
  def.localAnchorA = builder.connected.GetLocalPoint(ToB2(connected));
  def.localAnchorB = builder.own.GetLocalPoint(ToB2(own));
  // Makes the pose at build time angle 0. With this body at 30 degrees and the other at 10 the
  // reference is 20; turning this body to 45 then reads 15.
  def.referenceAngle = builder.own.GetAngle() - builder.connected.GetAngle();
  def.enableLimit = useLimits_;
  def.lowerAngle = std::min(limits_.min, limits_.max) * kRadiansPerDegree;
  def.upperAngle = std::max(limits_.min, limits_.max) * kRadiansPerDegree;
  def.enableMotor = useMotor_;
  def.motorSpeed = motor_.motorSpeed * kRadiansPerDegree;
  def.maxMotorTorque = motor_.maxMotorTorque;
  def.collideConnected = builder.collideConnected;
  builder.joint = builder.world.CreateJoint(&def);
}

// ---------------------------------------------------------------------------------------------
// DistanceJoint2D

namespace {

b2DistanceJoint* Distance(const Joint2D& joint) { return static_cast<b2DistanceJoint*>(joint.impl().joint); }

}  // namespace

void DistanceJoint2D::SetDistance(float distance) {
  // Keeps the length from reaching zero or below; b2_linearSlop is Box2D's own small length
  // tolerance.
  distance_ = std::max(distance, b2_linearSlop);
  autoConfigureDistance_ = false;
  if (b2DistanceJoint* joint = Distance(*this)) {
    joint->SetLength(distance_);
    joint->SetMaxLength(distance_);
    joint->SetMinLength(maxDistanceOnly_ ? 0.0f : distance_);
  } else {
    SettingsChanged();
  }
}

void DistanceJoint2D::SetAutoConfigureDistance(bool automatic) {
  autoConfigureDistance_ = automatic;
  // WorldAnchors may also rewrite the connected anchor here. Turning the setting off leaves
  // distance_ at its last value.
  if (automatic) {
    Vector2 own;
    Vector2 connected;
    WorldAnchors(own, connected);
    distance_ = (own - connected).Magnitude();
  }
  SettingsChanged();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly) {
  maxDistanceOnly_ = maxOnly;
  SettingsChanged();
}

void DistanceJoint2D::Build(JointBuilder& builder) {
  Vector2 own;
  Vector2 connected;
  WorldAnchors(own, connected);
  if (autoConfigureDistance_) distance_ = (own - connected).Magnitude();
  // With both automatic settings on, the two anchors coincide, distance_ becomes 0 and the length
  // used is b2_linearSlop. distance_ itself is not raised.
  const float length = std::max(distance_, b2_linearSlop);
  b2DistanceJointDef def;
  def.bodyA = &builder.own;
  def.bodyB = &builder.connected;
  def.localAnchorA = builder.own.GetLocalPoint(ToB2(own));
  def.localAnchorB = builder.connected.GetLocalPoint(ToB2(connected));
  def.length = length;
  // A minimum of 0 lets the anchors come together like the ends of a rope; equal limits make a
  // rod.
  def.minLength = maxDistanceOnly_ ? 0.0f : length;
  def.maxLength = length;
  def.collideConnected = builder.collideConnected;
  builder.joint = builder.world.CreateJoint(&def);
}
