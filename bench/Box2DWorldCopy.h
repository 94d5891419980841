#pragma once
// A bare Box2D copy of the engine's physics world, for benchmarks that step both side by side:
// bodies and their fixtures created in the same order (so that Box2D meets their contacts in the
// same order), and the hinge and distance joints the engine makes.

#include <algorithm>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

// A Box2D list (bodies, a body's fixtures, joints) in creation order: Box2D lists the newest first.
template <typename T>
std::vector<const T*> OldestFirst(const T* first) {
  std::vector<const T*> items;
  for (const T* item = first; item; item = item->GetNext()) items.push_back(item);
  std::reverse(items.begin(), items.end());
  return items;
}

inline b2Body* CopyBody(b2World& copy, const b2Body& body) {
  b2BodyDef def;
  def.type = body.GetType();
  def.position = body.GetPosition();
  def.angle = body.GetAngle();
  def.linearVelocity = body.GetLinearVelocity();
  def.angularVelocity = body.GetAngularVelocity();
  def.linearDamping = body.GetLinearDamping();
  def.angularDamping = body.GetAngularDamping();
  def.gravityScale = body.GetGravityScale();
  def.fixedRotation = body.IsFixedRotation();
  def.bullet = body.IsBullet();
  def.awake = body.IsAwake();
  def.allowSleep = body.IsSleepingAllowed();
  def.enabled = body.IsEnabled();
  b2Body* made = copy.CreateBody(&def);
  for (const b2Fixture* fixture : OldestFirst(body.GetFixtureList())) {
    b2FixtureDef fixtureDef;
    fixtureDef.shape = fixture->GetShape();
    fixtureDef.friction = fixture->GetFriction();
    fixtureDef.restitution = fixture->GetRestitution();
    fixtureDef.restitutionThreshold = fixture->GetRestitutionThreshold();
    fixtureDef.density = fixture->GetDensity();
    fixtureDef.isSensor = fixture->IsSensor();
    fixtureDef.filter = fixture->GetFilterData();
    made->CreateFixture(&fixtureDef);
  }
  if (def.type == b2_dynamicBody) {
    b2MassData mass;
    body.GetMassData(&mass);
    made->SetMassData(&mass);
  }
  return made;
}

// The joint between the copies of its bodies; other joint types are left out.
inline void CopyJoint(b2World& copy, const b2Joint& joint, b2Body& bodyA, b2Body& bodyB) {
  if (joint.GetType() == e_revoluteJoint) {
    const auto& hinge = static_cast<const b2RevoluteJoint&>(joint);
    b2RevoluteJointDef def;
    def.bodyA = &bodyA;
    def.bodyB = &bodyB;
    def.localAnchorA = hinge.GetLocalAnchorA();
    def.localAnchorB = hinge.GetLocalAnchorB();
    def.referenceAngle = hinge.GetReferenceAngle();
    def.enableLimit = hinge.IsLimitEnabled();
    def.lowerAngle = hinge.GetLowerLimit();
    def.upperAngle = hinge.GetUpperLimit();
    def.enableMotor = hinge.IsMotorEnabled();
    def.motorSpeed = hinge.GetMotorSpeed();
    def.maxMotorTorque = hinge.GetMaxMotorTorque();
    def.collideConnected = hinge.GetCollideConnected();
    copy.CreateJoint(&def);
  } else if (joint.GetType() == e_distanceJoint) {
    const auto& distance = static_cast<const b2DistanceJoint&>(joint);
    b2DistanceJointDef def;
    def.bodyA = &bodyA;
    def.bodyB = &bodyB;
    def.localAnchorA = distance.GetLocalAnchorA();
    def.localAnchorB = distance.GetLocalAnchorB();
    def.length = distance.GetLength();
    def.minLength = distance.GetMinLength();
    def.maxLength = distance.GetMaxLength();
    def.stiffness = distance.GetStiffness();
    def.damping = distance.GetDamping();
    def.collideConnected = distance.GetCollideConnected();
    copy.CreateJoint(&def);
  }
}

inline std::unique_ptr<b2World> CopyWorld(const b2World& source) {
  auto copy = std::make_unique<b2World>(source.GetGravity());
  std::vector<std::pair<const b2Body*, b2Body*>> copies;
  for (const b2Body* body : OldestFirst(source.GetBodyList())) copies.push_back({body, CopyBody(*copy, *body)});
  const auto copyOf = [&copies](const b2Body* body) {
    for (const auto& [original, made] : copies)
      if (original == body) return made;
    return static_cast<b2Body*>(nullptr);
  };
  // Box2D gives a joint's bodies only through a non-const joint.
  for (const b2Joint* joint : OldestFirst(source.GetJointList())) {
    b2Joint& readable = const_cast<b2Joint&>(*joint);
    CopyJoint(*copy, *joint, *copyOf(readable.GetBodyA()), *copyOf(readable.GetBodyB()));
  }
  return copy;
}
