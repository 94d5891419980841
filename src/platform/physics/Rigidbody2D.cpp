/*
 * Ties a component to one Box2D body and passes settings, motion and forces between them. Settings
 * live in members, so setters work before Awake has made the body; Awake copies them into it, and
 * later setters update both. Velocities and forces have no such copy and are dropped while there
 * is no body. Work that touches mass, colliders or the world's bookkeeping goes through
 * PhysicsWorld::Impl. Angles are degrees here and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/PhysicsInternals.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

using physics::kRadiansPerDegree;
using physics::ToB2;
using physics::ToVector2;

namespace {

PhysicsWorld::Impl& World() { return Engine::Current().physics().impl(); }

b2BodyType ToB2Type(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  // Reached only by a value outside the enumerators, which is treated as dynamic.
  return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D() : impl_(std::make_unique<Impl>()) {}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Awake() {
  PhysicsWorld::Impl& world = World();
  const physics::Pose pose = physics::PoseOf(transform());
  b2BodyDef def;
  def.type = ToB2Type(bodyType_);
  def.position = ToB2(pose.position);
  def.angle = pose.rotation * kRadiansPerDegree;
  def.gravityScale = gravityScale_;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.fixedRotation = freezeRotation();
  def.bullet = collisionDetection_ == CollisionDetectionMode2D::Continuous;
  def.enabled = false;  // OnEnable turns it on
  impl_->body = world.world.CreateBody(&def);
  impl_->synced = pose;
  // Read back from the body, so these match exactly what Box2D returns until the body moves.
  impl_->writtenPosition = impl_->body->GetPosition();
  impl_->writtenAngle = impl_->body->GetAngle();
  world.AddBody(*this);
  world.AdoptColliders(*this);
  // Comes after the colliders, because Box2D derives automatic mass from the attached shapes.
  world.RefreshMass(*this);
}

void Rigidbody2D::OnEnable() {
  // A body with simulation switched off stays disabled here even though its component is enabled.
  if (impl_->body) impl_->body->SetEnabled(simulated_);
}

void Rigidbody2D::OnDisable() {
  if (impl_->body) impl_->body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { World().ReleaseBody(*this); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (impl_->body) World().ChangeBodyType(*this, ToB2Type(type));
}

// Passing false makes even a static body dynamic.
void Rigidbody2D::SetIsKinematic(bool kinematic) {
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  // While the component is inactive only the member changes; OnEnable applies it later.
  if (impl_->body && isActiveAndEnabled()) impl_->body->SetEnabled(simulated);
}

Vector2 Rigidbody2D::velocity() const { return impl_->body ? ToVector2(impl_->body->GetLinearVelocity()) : Vector2{}; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (impl_->body) impl_->body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return impl_->body ? impl_->body->GetAngularVelocity() / kRadiansPerDegree : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // Box2D would still turn a body with fixed rotation by a velocity set from outside.
  if (impl_->body && !freezeRotation()) impl_->body->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (!impl_->body) return;
  impl_->body->SetGravityScale(scale);
  // Box2D does not wake a body for this, so one asleep at scale 0 would keep hanging after a
  // change to 1.
  if (bodyType_ == RigidbodyType2D::Dynamic) impl_->body->SetAwake(true);
}

float Rigidbody2D::mass() const {
  // Box2D reports mass 0 for static and kinematic bodies, so those return the stored value
  // instead.
  if (useAutoMass_ && impl_->body && bodyType_ == RigidbodyType2D::Dynamic) return impl_->body->GetMass();
  return mass_;
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = mass;
  if (impl_->body) World().RefreshMass(*this);
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
  useAutoMass_ = automatic;
  if (impl_->body) World().RefreshMass(*this);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (impl_->body) impl_->body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (impl_->body) impl_->body->SetAngularDamping(drag);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
  constraints_ = constraints;
  if (!impl_->body) return;
  impl_->body->SetFixedRotation(freezeRotation());  // also stops the body's spin
  // Box2D recomputes the mass when the rotation is freed or fixed.
  World().RefreshMass(*this);
  World().Classify(*this);
  if (bodyType_ != RigidbodyType2D::Static) impl_->body->SetAwake(true);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  const unsigned flag = static_cast<unsigned>(RigidbodyConstraints2D::FreezeRotation);
  const unsigned bits = static_cast<unsigned>(constraints_);
  // Changes the rotation bit alone, so frozen position axes stay frozen.
  SetConstraints(static_cast<RigidbodyConstraints2D>(freeze ? bits | flag : bits & ~flag));
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
  collisionDetection_ = mode;
  // Box2D's bullet flag adds continuous collision against other moving dynamic bodies.
  if (impl_->body) impl_->body->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

// The body's pose, which can differ from a transform moved by code until a Step carries it over.
Vector2 Rigidbody2D::position() const {
  return impl_->body ? ToVector2(impl_->body->GetPosition()) : transform().position();
}

float Rigidbody2D::rotation() const {
  return impl_->body ? impl_->body->GetAngle() / kRadiansPerDegree : transform().rotation();
}

// A force acts over the step, an impulse at once: with mass 2 and no drag, 10 adds 0.1 to the
// speed in a 0.02 s step as a force, but 5 as an impulse.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!impl_->body) return;
  if (mode == ForceMode2D::Force)
    impl_->body->ApplyForceToCenter(ToB2(force), true);
  else
    impl_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  if (!impl_->body) return;
  if (mode == ForceMode2D::Force)
    impl_->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  else
    impl_->body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

// Torque is not converted from degrees: an angular impulse of 1 on inertia 2 adds 0.5 radians per
// second, which angularVelocity reports as about 28.6.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!impl_->body) return;
  if (mode == ForceMode2D::Force)
    impl_->body->ApplyTorque(torque, true);
  else
    impl_->body->ApplyAngularImpulse(torque, true);
}

// Only records the target for the next Step; a second call before then replaces it. A rotation
// target is kept separately, so both can be pending.
void Rigidbody2D::MovePosition(Vector2 worldPosition) {
  World().RequestMove(*this);
  impl_->hasMoveTarget = true;
  impl_->moveTarget = worldPosition;
}

void Rigidbody2D::MoveRotation(float worldDegrees) {
  World().RequestMove(*this);
  impl_->hasRotationTarget = true;
  impl_->rotationTarget = worldDegrees;
}

// Includes spin: at 1 radian per second, a point 2 to the right of a resting centre of mass moves
// at (0, 2).
Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
  return impl_->body ? ToVector2(impl_->body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : Vector2{};
}

bool Rigidbody2D::IsAwake() const { return impl_->body && impl_->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (impl_->body && bodyType_ != RigidbodyType2D::Static) impl_->body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Box2D also clears the body's velocities and pending forces when it is put to sleep.
  if (impl_->body) impl_->body->SetAwake(false);
}
