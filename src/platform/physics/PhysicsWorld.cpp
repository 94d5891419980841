/*
 * Keeps a Box2D world in step with scene objects: transforms, rigidbodies, colliders and joints
 * are carried into Box2D, the simulated poses are written back, and touches become enter, stay and
 * exit calls on components. PhysicsWorld holds the public calls and Impl does the work; the
 * overlap and ray queries call Impl::Sync first, so they see transforms moved since the last step.
 * Touches are counted per pair of collider ids in pairs_, and the resulting events wait in
 * pending_ until Dispatch runs the handlers at the end of Step. A collider that is torn down to be
 * rebuilt leaves its pairs in limbo, and ResolveLimbo sends an exit only for those that did not
 * touch again during the step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

#include "platform/BitCast.h"
#include "platform/Log.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/scene/GameObject.h"

using physics::ColliderOf;
using physics::kRadiansPerDegree;
using physics::ToB2;
using physics::ToVector2;

namespace {

const b2Vec2 kDefaultGravity{0.0f, -9.81f};

// The smaller id goes into the high half, so both orders give one key: (7, 3) and (3, 7) become 3
// << 32 | 7. Sorted keys therefore run by smaller id, then by larger, and ErasePair can split a
// key back into its two ids.
uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

// Positive degrees turn counter-clockwise: (1, 0) turned by 90 gives (0, 1), up to rounding.
Vector2 Rotate(Vector2 v, float degrees) {
  const float radians = degrees * kRadiansPerDegree;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The nearest Rigidbody2D on the collider's object or its parents, if it has a body.
Rigidbody2D* NearestBody(const Collider2D& collider) {
  Rigidbody2D* body = collider.gameObject().GetComponentInParent<Rigidbody2D>();
  // A nearest rigidbody without a Box2D body ends the search; one further up is not tried. The
  // collider then counts as having none, and BuildCollider gives it a static body of its own.
  return body && body->impl().body ? body : nullptr;
}

// Where the collider sits in its body's frame, which is what its fixtures were shaped by. With a
// body at (2, 0) turned 90 degrees and a collider at (2, 3), the difference (0, 3) turned back by
// 90 gives the offset (3, 0). Without a rigidbody, or on the rigidbody's own object, just the
// scale is filled in, so moving such a collider does not count as a change of placement.
physics::Placement PlacementOf(const Collider2D& collider, const Rigidbody2D* body) {
  physics::Placement placement;
  const Transform& own = collider.transform();
  placement.scale = own.lossyScale();
  if (body && &body->gameObject() != &collider.gameObject()) {
    const physics::Pose bodyPose = physics::PoseOf(body->transform());
    placement.offset = Rotate(own.position() - bodyPose.position, -bodyPose.rotation);
    placement.rotation = own.rotation() - bodyPose.rotation;
  }
  return placement;
}

// A component on the collider's object or its body's object answers stay notices.
bool WantsStays(const Collider2D& collider) {
  if (collider.gameObject().hasStayListeners()) return true;
  const Rigidbody2D* body = collider.attachedRigidbody();
  return body && body->gameObject().hasStayListeners();
}

// Static bodies don't count as awake here, so in CollectStays it is the other side of the pair
// that must be awake.
bool IsAwake(const Collider2D& collider) {
  const b2Body* body = collider.impl().body();
  return body && body->GetType() != b2_staticBody && body->IsAwake();
}

// The first touching contact between the two colliders in Box2D's contact list. A body's own
// list keeps the same order (both put the newest first), and is the shorter walk.
b2Contact* FirstTouchingContact(const Collider2D& a, const Collider2D& b) {
  b2Body* bodyA = a.impl().body();
  b2Body* bodyB = b.impl().body();
  if (!bodyA || !bodyB) return nullptr;
  // Box2D makes contacts only where at least one body is dynamic, so a static side can be skipped
  // in favour of the other. A static floor may carry a long contact list, while the body lying on
  // it has a short one.
  const bool walkA = bodyA->GetType() != b2_staticBody;
  b2Body* walked = walkA ? bodyA : bodyB;
  const b2Body* other = walkA ? bodyB : bodyA;
  for (b2ContactEdge* edge = walked->GetContactList(); edge; edge = edge->next) {
    if (edge->other != other || !edge->contact->IsTouching()) continue;
    const Collider2D* x = ColliderOf(edge->contact->GetFixtureA());
    const Collider2D* y = ColliderOf(edge->contact->GetFixtureB());
    // The same two bodies may carry several colliders, and Box2D may order the fixtures either way
    // round, so both colliders are compared in both orders.
    if ((x == &a && y == &b) || (x == &b && y == &a)) return edge->contact;
  }
  return nullptr;
}

// Each side's mask must accept the other's category. UpdateKinematicOverlaps needs this test
// because its pairs don't pass through Box2D's own contact filter.
bool FiltersCollide(const b2Filter& a, const b2Filter& b) {
  return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
}

// Overlap records name a fixture by its place in the collider's list. Removing fixtures shifts
// these places, which is why DropKinematicOverlaps runs before a collider's fixtures are
// destroyed.
int FixtureIndex(const Collider2D& collider, const b2Fixture* fixture) {
  const auto& fixtures = collider.impl().fixtures;
  return static_cast<int>(std::find(fixtures.begin(), fixtures.end(), fixture) - fixtures.begin());
}

// Points closer than this along an edge or chain are merged: Box2D rejects shorter edges.
constexpr float kChainWeld = 1.5f * b2_linearSlop;

// Each point is measured against the last one kept, not against its neighbour in the input. With a
// slop of 0.005 the limit is 0.0075, so of points at 0, 0.005 and 0.010 along a line the middle
// one goes and the last stays.
std::vector<b2Vec2> WeldChain(const std::vector<b2Vec2>& points, bool loop) {
  std::vector<b2Vec2> welded;
  for (const b2Vec2& p : points)
    if (welded.empty() || b2Distance(welded.back(), p) > kChainWeld) welded.push_back(p);
  // A loop also has an edge from its last point back to its first. Points at the tail that lie too
  // near the start are dropped, and the first point is kept.
  if (loop)
    while (welded.size() > 1 && b2Distance(welded.front(), welded.back()) <= kChainWeld) welded.pop_back();
  return welded;
}

// The pose of the body a collider's fixtures go on: its rigidbody's, or its own static body's.
physics::Pose BodyPose(const Collider2D& collider, const Rigidbody2D* rigidbody) {
  return physics::PoseOf(rigidbody ? rigidbody->transform() : collider.transform());
}

// Takes points from a collider's own space into its body's frame.
struct BodyFrame {
  BodyFrame(const Transform& own, physics::Pose bodyPose) : transform(own), body(bodyPose) {
    const Vector2 scale = own.lossyScale();
    // A radius can't follow an uneven scale, so it takes the larger axis and ignores mirroring: a
    // scale of (2, -3) gives 3.
    lengthScale = std::max(std::abs(scale.x), std::abs(scale.y));
  }
  // Goes through world space, then undoes the body's position and rotation. A Box2D body has no
  // scale, so the collider's scale ends up in the points themselves, and a changed scale needs new
  // fixtures.
  b2Vec2 ToBody(Vector2 local) const {
    return ToB2(Rotate(transform.TransformPoint(local) - body.position, -body.rotation));
  }
  const Transform& transform;
  physics::Pose body;
  float lengthScale = 1.0f;
};

b2FixtureDef FixtureDefFor(const Collider2D& collider, b2Filter filter) {
  b2FixtureDef def;
  def.friction = collider.friction();
  def.restitution = collider.bounciness();
  def.density = collider.density();
  def.isSensor = collider.isTrigger();
  def.filter = filter;
  // The collider's address links the fixture back to its component, so the fixture has to go
  // before the collider does. ForgetCollider tears the collider down first for that reason.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  return def;
}

// The polygon's fixture on the body, or null when a scale squashed it into a sliver that Box2D
// would abort on.
b2Fixture* AddPolygon(b2Body& body, const BodyFrame& frame, const ColliderGeometry::Polygon& outline,
                      b2FixtureDef& def) {
  const std::span<const Vector2> polygon = outline.points();
  if (polygon.size() < 3) return nullptr;
  // The outline may have at most b2_maxPolygonVertices points, the size of both arrays.
  std::array<b2Vec2, b2_maxPolygonVertices> vertices;
  std::array<Vector2, b2_maxPolygonVertices> placed;
  for (size_t i = 0; i < polygon.size(); ++i) {
    vertices[i] = frame.ToBody(polygon[i]);
    placed[i] = ToVector2(vertices[i]);
  }
  // Measured on the placed points, since the scale is applied in ToBody and an outline that is
  // wide enough in its own space may be too thin in the body's.
  if (ConvexWidth(std::span(placed.data(), polygon.size())) < b2_linearSlop) return nullptr;
  b2PolygonShape shape;
  shape.Set(vertices.data(), static_cast<int32>(polygon.size()));
  // CreateFixture copies the shape, so a local one will do. The definition still points at it
  // after the return, so whoever uses the definition next must set its shape first.
  def.shape = &shape;
  return body.CreateFixture(&def);
}

// Over the coordinates' bits; adding 0 turns -0 into 0, so that equal polygons hash equally.
size_t PointsHash(std::span<const Vector2> points) {
  // Starts from the point count and depends on the order of the points. Equal hashes don't prove
  // equal polygons; ReshapeCollider compares the polygons themselves afterwards.
  uint64_t hash = points.size();
  for (Vector2 p : points) {
    const uint64_t bits =
        uint64_t{BitCast<uint32_t>(p.x + 0.0f)} << 32 | BitCast<uint32_t>(p.y + 0.0f);
    hash = (hash ^ bits) * 0x9E3779B97F4A7C15u;
    // The x bits sit in the upper half and a multiplication carries bits only upwards, so without
    // this shift x would not reach the low bits that pick the bucket.
    hash ^= hash >> 29;
  }
  return static_cast<size_t>(hash);
}

}  // namespace

namespace physics {

Pose PoseOf(const Transform& transform) { return {transform.position(), transform.rotation()}; }

// The offset is computed from world positions, so it comes out slightly different whenever the
// body moves or turns. The tolerances absorb that: offsets of 0.5 and 0.500004 count as the same
// place, 0.5 and 0.50002 don't. An exact comparison would rebuild child colliders over mere
// rounding.
bool Placement::NearlyEquals(const Placement& other) const {
  constexpr float kLength = 1e-5f;
  constexpr float kDegrees = 1e-4f;
  return std::abs(offset.x - other.offset.x) <= kLength && std::abs(offset.y - other.offset.y) <= kLength &&
         std::abs(scale.x - other.scale.x) <= kLength && std::abs(scale.y - other.scale.y) <= kLength &&
         std::abs(rotation - other.rotation) <= kDegrees;
}

}  // namespace physics

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float seconds) { impl_->Step(seconds); }

Vector2 PhysicsWorld::gravity() const { return ToVector2(impl_->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 gravity) {
  impl_->world.SetGravity(ToB2(gravity));
  // Box2D doesn't apply gravity to sleeping bodies, so a body at rest would ignore the new value
  // until something else woke it. Static and kinematic bodies don't respond to gravity.
  for (b2Body* body = impl_->world.GetBodyList(); body; body = body->GetNext())
    if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // Box2D's category and mask fields have 16 bits, one per layer.
  if (layerA < 0 || layerA >= 16 || layerB < 0 || layerB >= 16) {
    Log::Warning("IgnoreLayerCollision: layers {} and {} must be 0 to 15", layerA, layerB);
    return;
  }
  uint16_t* matrix = impl_->matrix;
  // The matrix is kept symmetric, since a collision needs both masks to agree: ignoring layers 2
  // and 5 clears bit 5 in row 2 and bit 2 in row 5. With twice the same layer, both lines change
  // the same bit.
  if (ignore) {
    matrix[layerA] = static_cast<uint16_t>(matrix[layerA] & ~(1u << layerB));
    matrix[layerB] = static_cast<uint16_t>(matrix[layerB] & ~(1u << layerA));
  } else {
    matrix[layerA] = static_cast<uint16_t>(matrix[layerA] | (1u << layerB));
    matrix[layerB] = static_cast<uint16_t>(matrix[layerB] | (1u << layerA));
  }
  // New masks for the shapes on both layers; Box2D ends or finds their contacts next step.
  for (b2Body* body = impl_->world.GetBodyList(); body; body = body->GetNext()) {
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      // Uses the layer the fixtures were last filtered for, not the object's present one. If the
      // object has changed layer since, SyncLayers gives its fixtures a filter from the updated
      // matrix. The ground body has no fixtures, so each one met here leads to a collider.
      const int layer = ColliderOf(fixture)->impl().layer;
      if (layer == layerA || layer == layerB) fixture->SetFilterData(impl_->FilterFor(layer));
    }
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  // A layer out of range reads as not ignored, without a warning.
  if (layerA < 0 || layerA >= 16 || layerB < 0 || layerB >= 16) return false;
  return (impl_->matrix[layerA] & (1u << layerB)) == 0;
}

LayerMask PhysicsWorld::GetLayerCollisionMask(int layer) const {
  if (layer < 0 || layer >= 16) return LayerMask::None();
  return LayerMask(impl_->matrix[layer]);
}

// Writes distinct colliders into the caller's span and stops once it is full, so a count equal to
// the span's size may mean that there were more. They come in the order in which Box2D's tree
// meets them, not by distance.
int PhysicsWorld::OverlapCircle(Vector2 center, float radius, LayerMask mask, std::span<Collider2D*> results) {
  if (results.empty()) return 0;
  impl_->Sync();

  struct Query final : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
      if (!Impl::Accepts(fixture, mask, hitTriggers)) return true;
      Collider2D* collider = ColliderOf(fixture);
      // A collider made of several fixtures is reported once for each of them, but must take just
      // one place in the results.
      if (std::find(results.begin(), results.begin() + count, collider) != results.begin() + count) return true;
      const b2Shape* shape = fixture->GetShape();
      for (int32 child = 0; child < shape->GetChildCount(); ++child) {
        if (b2TestOverlap(&circle, 0, shape, child, identity, fixture->GetBody()->GetTransform())) {
          results[static_cast<size_t>(count++)] = collider;
          // Returning false ends the query, here as soon as the last place is filled.
          return static_cast<size_t>(count) < results.size();
        }
      }
      return true;
    }
    std::span<Collider2D*> results;
    LayerMask mask;
    bool hitTriggers = true;
    b2CircleShape circle;
    b2Transform identity;
    std::ptrdiff_t count = 0;
  } query;
  query.results = results;
  query.mask = mask;
  query.hitTriggers = queriesHitTriggers_;
  query.circle.m_p = ToB2(center);
  query.circle.m_radius = std::max(0.0f, radius);
  query.identity.SetIdentity();
  // The box only narrows down the candidates. Box2D's tree works with enlarged boxes, so the shape
  // test in the callback decides.
  b2AABB box;
  box.lowerBound = ToB2(center - Vector2{radius, radius});
  box.upperBound = ToB2(center + Vector2{radius, radius});
  impl_->world.QueryAABB(&query, box);
  return static_cast<int>(query.count);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
  // Doubles the buffer until the query leaves room to spare.
  std::vector<Collider2D*> found(16);
  // A full buffer can't be told from a cut-off one: 16 hits in 16 places run the query again with
  // 32. Each round starts afresh and overwrites the earlier results.
  for (;;) {
    const int count = OverlapCircle(center, radius, mask, found);
    if (static_cast<size_t>(count) < found.size()) {
      found.resize(static_cast<size_t>(count));
      return found;
    }
    found.resize(found.size() * 2);
  }
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
  RaycastHit2D hit;
  const Vector2 unit = direction.Normalized();
  // The negated comparison also turns away a NaN distance. An infinite distance passes and is cut
  // to kMaximumRayLength on the next line.
  if (unit == Vector2{} || !(distance >= 0.0f)) return hit;
  const float length = std::min(distance, kMaximumRayLength);
  impl_->Sync();

  // Box2D's ray cast doesn't report a circle or polygon that the ray starts inside, so the origin
  // is tested separately. Such a hit lies at the origin with a normal pointing back along the ray,
  // and distance and fraction keep their defaults. If several colliders cover the origin, the
  // first one the tree meets is taken.
  if (queriesStartInColliders_) {
    struct Inside final : b2QueryCallback {
      bool ReportFixture(b2Fixture* fixture) override {
        if (!Impl::Accepts(fixture, mask, hitTriggers) || !fixture->TestPoint(point)) return true;
        found = fixture;
        return false;
      }
      b2Vec2 point;
      LayerMask mask;
      bool hitTriggers = true;
      b2Fixture* found = nullptr;
    } inside;
    inside.point = ToB2(origin);
    inside.mask = mask;
    inside.hitTriggers = queriesHitTriggers_;
    b2AABB box;
    box.lowerBound = inside.point;
    box.upperBound = inside.point;
    impl_->world.QueryAABB(&inside, box);
    if (inside.found) {
      hit.collider = ColliderOf(inside.found);
      hit.rigidbody = hit.collider->attachedRigidbody();
      hit.point = origin;
      hit.normal = -unit;
      return hit;
    }
  }
  // Comes after the inside test, so a ray of length zero can still hit what it starts in. Box2D
  // asserts on a ray whose ends coincide.
  if (length <= 0.0f) return hit;

  struct Ray final : b2RayCastCallback {
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      // Returning -1 makes Box2D go on as if this fixture were not there, with the ray's length
      // unchanged.
      if (!Impl::Accepts(fixture, mask, hitTriggers)) return -1.0f;
      found = fixture;
      hitPoint = point;
      hitNormal = normal;
      hitFraction = fraction;
      // Returning the fraction cuts the ray off at this hit, so later reports can only be nearer
      // and the last one stored is the closest. Hits at 0.6 and then 0.2 on a ray of length 10
      // leave 0.2, a distance of 2.
      return fraction;
    }
    LayerMask mask;
    bool hitTriggers = true;
    b2Fixture* found = nullptr;
    b2Vec2 hitPoint{0.0f, 0.0f};
    b2Vec2 hitNormal{0.0f, 0.0f};
    float hitFraction = 0.0f;
  } ray;
  ray.mask = mask;
  ray.hitTriggers = queriesHitTriggers_;
  impl_->world.RayCast(&ray, ToB2(origin), ToB2(origin + unit * length));
  if (!ray.found) return hit;
  hit.collider = ColliderOf(ray.found);
  hit.rigidbody = hit.collider->attachedRigidbody();
  hit.point = ToVector2(ray.hitPoint);
  hit.normal = ToVector2(ray.hitNormal);
  hit.fraction = ray.hitFraction;
  hit.distance = ray.hitFraction * length;
  return hit;
}

// ---------------------------------------------------------------------------------------------
// PhysicsWorld::Impl: registration and building

PhysicsWorld::Impl::Impl() : world(kDefaultGravity) {
  // All bits set: at the start every layer collides with every other and with itself.
  std::fill(std::begin(matrix), std::end(matrix), uint16_t{0xFFFF});
  world.SetContactListener(this);
  world.SetDestructionListener(this);
  // A default body definition is static and sits at the origin. Joints with no connected body are
  // fastened to this one.
  b2BodyDef groundDef;
  ground = world.CreateBody(&groundDef);
}

bool PhysicsWorld::Impl::Accepts(b2Fixture* fixture, LayerMask mask, bool hitTriggers) {
  const Collider2D* collider = ColliderOf(fixture);
  return mask.Contains(collider->gameObject().layer()) && (hitTriggers || !fixture->IsSensor()) &&
         collider->isActiveAndEnabled();
}

// The layer must be 0 to 15, as it indexes the matrix and picks one of 16 bits: layer 3 gives the
// category 1 << 3 = 8.
b2Filter PhysicsWorld::Impl::FilterFor(int layer) const {
  b2Filter filter;
  filter.categoryBits = static_cast<uint16_t>(1u << layer);
  filter.maskBits = matrix[layer];
  return filter;
}

// The Box2D body must exist by now: its pointer is copied into the list entry, and FinishBodies
// reads it from there without a check.
void PhysicsWorld::Impl::AddBody(Rigidbody2D& body) {
  bodies_.Add(body, body.transform());
  bodies_.Of(body).body = body.impl().body;
  Classify(body);
}

void PhysicsWorld::Impl::AdoptColliders(Rigidbody2D& body) {
  std::vector<Collider2D*> found;
  body.gameObject().GetComponentsInChildren(found, true);
  for (Collider2D* collider : found) {
    // Takes over colliders that were built alone or on a body further up and now have this one
    // nearest. Those below a nearer rigidbody stay with it, and unbuilt ones find their body when
    // they are built.
    if (!collider->impl().built || NearestBody(*collider) != &body) continue;
    RebuildCollider(*collider);
    LookAgain(*collider);  // it may ride on the body's own object now
  }
}

void PhysicsWorld::Impl::ReleaseBody(Rigidbody2D& body) {
  auto& state = body.impl();
  // Joints go first, while both bodies still exist. A joint held by this body is marked dirty so
  // that the next sync tries to build it again; one merely connected to it loses that connection.
  for (Joint2D* joint : joints_) {
    if (joint->connectedBody() == &body) joint->SetConnectedBody(nullptr);
    if (joint->impl().ownBody == &body) {
      DestroyJoint(*joint);
      joint->impl().dirty = true;
    }
  }
  // A copy, because TeardownCollider erases from the list that would otherwise be walked. The
  // Box2D body must outlive this loop, since the fixtures are destroyed through it.
  const std::vector<Collider2D*> attached = state.colliders;
  for (Collider2D* collider : attached) {
    TeardownCollider(*collider, false);
    LookAgain(*collider);  // built again next step, on another body or alone
  }
  if (state.body) world.DestroyBody(state.body);
  state.body = nullptr;
  bodies_.Remove(body);
  for (auto* list : {&kinematic_, &frozen_, &moveRequests_}) std::erase(*list, &body);
}

// Must run after fixtures are added or removed and after a change of type, because Box2D then
// recomputes the mass from the densities and overwrites what was set here. Bodies that aren't
// dynamic have no mass to set.
void PhysicsWorld::Impl::RefreshMass(Rigidbody2D& body) {
  b2Body* b = body.impl().body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  b2MassData measured;
  b->GetMassData(&measured);
  const float centerDistance = b2Dot(measured.center, measured.center);
  // Box2D gives the inertia about the body's origin, while only the part about the centre of mass
  // scales with the mass. centerDistance holds the squared distance between the two points.
  const float centerInertia = measured.I - measured.mass * centerDistance;
  float target = body.useAutoMass() ? measured.mass : body.mass();
  // Catches zero, negative and NaN masses, such as an automatic mass from fixtures that all have
  // zero density.
  if (!(target > 0.0f)) target = 1.0f;
  b2MassData wanted;
  wanted.center = measured.center;
  wanted.mass = target;
  wanted.I = 0.0f;
  if (measured.mass > 0.0f && centerInertia > 0.0f) {
    // Scales the central part by the mass ratio and adds the shift to the origin for the new mass.
    // With a measured mass of 2, an inertia of 2.5 and a squared distance of 1, the central part
    // is 0.5; a target mass of 4 then gives 0.5 * 2 + 4 * 1 = 5. If the inertia stays 0, contacts
    // and torques don't turn the body.
    wanted.I = centerInertia * (target / measured.mass) + target * centerDistance;
    // Box2D asserts on a centroidal inertia that rounds to zero or below.
    if (!(wanted.I - wanted.mass * b2Dot(wanted.center, wanted.center) > 0.0f)) wanted.I = 0.0f;
  }
  b->SetMassData(&wanted);
}

void PhysicsWorld::Impl::ChangeBodyType(Rigidbody2D& body, b2BodyType type) {
  // Box2D drops the body's contacts; those that still touch after the next step carry on.
  keepContacts_ = true;
  // SetType ends the contacts within the call, so the flag has to be up around exactly this line:
  // Touch reads it and puts the pairs in limbo instead of sending exits.
  body.impl().body->SetType(type);
  keepContacts_ = false;
  RefreshMass(body);
  Classify(body);
}

void PhysicsWorld::Impl::AddCollider(Collider2D& collider) {
  // Ids count upwards, so an event about a collider that is gone finds nobody instead of a newer
  // collider.
  collider.impl().id = nextId_++;
  colliders_.Add(collider, collider.transform());
  byId_[collider.impl().id] = &collider;
}

Collider2D* PhysicsWorld::Impl::FindCollider(uint32_t id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

// Makes the fixtures on the nearest rigidbody's body, or on a static body of the collider's own.
// Does nothing when the collider is already built or can't be active, so callers may call it
// freely. What it notes in the state (layer, placement, geometry) is what later syncs and reshapes
// compare against.
void PhysicsWorld::Impl::BuildCollider(Collider2D& collider) {
  auto& state = collider.impl();
  if (state.built || !collider.isActiveAndEnabled() || collider.gameObject().isDestroyed()) return;
  Rigidbody2D* rigidbody = NearestBody(collider);
  const physics::Pose bodyPose = BodyPose(collider, rigidbody);
  b2Body* body = nullptr;
  if (rigidbody) {
    body = rigidbody->impl().body;
    rigidbody->impl().colliders.push_back(&collider);
    state.attached = rigidbody;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(bodyPose.position);
    def.angle = bodyPose.rotation * kRadiansPerDegree;
    body = world.CreateBody(&def);
    state.ownBody = body;
    // Tells SyncCollider that the static body already stands where the transform is.
    state.synced = bodyPose;
  }
  state.built = true;
  state.layer = collider.gameObject().layer();
  state.placement = PlacementOf(collider, rigidbody);

  ColliderGeometry geometry;
  collider.BuildGeometry(geometry);
  const BodyFrame frame(collider.transform(), bodyPose);
  b2FixtureDef def = FixtureDefFor(collider, FilterFor(state.layer));
  // Box2D copies the shape, so the callers can pass a local one.
  const auto add = [&](const b2Shape& shape) {
    def.shape = &shape;
    state.fixtures.push_back(body->CreateFixture(&def));
  };

  for (const ColliderGeometry::Circle& circle : geometry.circles) {
    b2CircleShape shape;
    shape.m_p = frame.ToBody(circle.center);
    shape.m_radius = circle.radius * frame.lengthScale;
    // A circle scaled down to nothing gets no fixture.
    if (shape.m_radius > 0.0f) add(shape);
  }
  for (const ColliderGeometry::Polygon& polygon : geometry.polygons) {
    b2Fixture* fixture = AddPolygon(*body, frame, polygon, def);
    // Null entries are stored too: polygonFixtures must run parallel to geometry.polygons, since
    // ReshapeCollider finds a polygon's fixture by its index.
    state.polygonFixtures.push_back(fixture);
    if (fixture) state.fixtures.push_back(fixture);
  }
  // Edges and chains have no area and so add no mass. The definition is shared, so this must come
  // after the circles and polygons, which need the collider's density.
  def.density = 0.0f;
  for (const ColliderGeometry::Chain& chain : geometry.chains) {
    std::vector<b2Vec2> raw;
    for (Vector2 p : chain.points) raw.push_back(frame.ToBody(p));
    std::vector<b2Vec2> points = WeldChain(raw, chain.loop);
    const float radius = std::max(chain.radius * frame.lengthScale, b2_polygonRadius);
    // Welding may leave a loop with fewer than three points, which can't be a Box2D loop. It then
    // falls through to the edges below: two points give one edge, a single point gives nothing.
    if (chain.loop && points.size() >= 3) {
      std::vector<Vector2> outline;
      for (const b2Vec2& p : points) outline.push_back(ToVector2(p));
      // Counter-clockwise loops collide from outside.
      if (SignedDoubleArea(outline) < 0.0f) std::reverse(points.begin(), points.end());
      b2ChainShape shape;
      shape.CreateLoop(points.data(), static_cast<int32>(points.size()));
      shape.m_radius = radius;
      add(shape);
      continue;
    }
    // An open chain of n points becomes n - 1 separate edges that collide from both sides, unlike
    // the loop above.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      b2EdgeShape shape;
      shape.SetTwoSided(points[i], points[i + 1]);
      shape.m_radius = radius;
      add(shape);
    }
  }
  state.geometry = std::move(geometry);
  // Waits until the fixtures are complete, as creating one with a density makes Box2D recompute
  // the mass.
  if (rigidbody) RefreshMass(*rigidbody);
  // Box2D doesn't update contacts while neither body is awake, so a body sleeping inside a new
  // trigger would go unnoticed.
  if (collider.isTrigger()) WakeBodiesUnder(state.fixtures);
}

// Goes by the bounding boxes alone, so a body close to the fixtures may be woken without touching
// them.
void PhysicsWorld::Impl::WakeBodiesUnder(const std::vector<b2Fixture*>& fixtures) {
  struct Query final : b2QueryCallback {
    bool ReportFixture(b2Fixture* other) override {
      b2Body* body = other->GetBody();
      if (body->GetType() == b2_dynamicBody && !body->IsAwake()) body->SetAwake(true);
      return true;
    }
  } query;
  for (b2Fixture* fixture : fixtures)
    for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
      world.QueryAABB(&query, fixture->GetAABB(child));
}

// Changes a collider's polygons while keeping the fixtures of those that stayed the same, so that
// their contacts live on. A different body, layer, placement, circle or chain means a full
// rebuild. Fixtures that are kept aren't touched, so they retain the friction, density and trigger
// flag they were made with.
void PhysicsWorld::Impl::ReshapeCollider(Collider2D& collider) {
  auto& state = collider.impl();
  Rigidbody2D* rigidbody = NearestBody(collider);
  ColliderGeometry geometry;
  collider.BuildGeometry(geometry);
  const bool samePlace = rigidbody == state.attached && collider.gameObject().layer() == state.layer &&
                         PlacementOf(collider, rigidbody).NearlyEquals(state.placement);
  if (!state.built || !samePlace || geometry.circles != state.geometry.circles ||
      geometry.chains != state.geometry.chains) {
    RebuildCollider(collider);
    LookAgain(collider);  // it may sit on another body or in another place now
    return;
  }
  // Each new polygon takes the fixture of the first equal old one left. The old ones sit in hash
  // buckets, each chain in the old order.
  const std::vector<ColliderGeometry::Polygon>& old = state.geometry.polygons;
  constexpr size_t kNone = std::numeric_limits<size_t>::max();
  // A power of two above twice the number of old polygons, less one, serves as a bit mask: 5 old
  // polygons give bit_ceil(11) = 16 buckets and the mask 15. With no old polygons there is one
  // empty bucket.
  const size_t mask = std::bit_ceil(2 * old.size() + 1) - 1;
  std::vector<size_t> firstInBucket(mask + 1, kNone), nextInBucket(old.size(), kNone);
  // Runs backwards and inserts at the head, which leaves each chain in ascending order.
  for (size_t i = old.size(); i-- > 0;) {
    size_t& first = firstInBucket[PointsHash(old[i].points()) & mask];
    nextInBucket[i] = first;
    first = i;
  }
  std::vector<b2Fixture*> fixtures(geometry.polygons.size(), nullptr);
  std::vector<bool> stays(old.size(), false);
  std::vector<size_t> added;
  for (size_t k = 0; k < geometry.polygons.size(); ++k) {
    // Passes over old polygons that are already taken, so duplicates are matched one to one: if
    // two equal polygons become three, two keep their fixtures and the third is added.
    size_t same = firstInBucket[PointsHash(geometry.polygons[k].points()) & mask];
    while (same != kNone && (stays[same] || old[same] != geometry.polygons[k])) same = nextInBucket[same];
    if (same == kNone) {
      added.push_back(k);
      continue;
    }
    stays[same] = true;
    fixtures[k] = state.polygonFixtures[same];
  }

  b2Body* body = state.body();
  // Contacts lost with the old fixtures go into limbo, so a collider that still touches through
  // its other or new polygons sends neither exit nor enter. Kinematic overlaps are dropped whole,
  // as their fixture indices are about to change, and are found again after the next step.
  keepContacts_ = true;
  DropKinematicOverlaps(state.id);
  for (size_t i = 0; i < stays.size(); ++i) {
    // A null fixture belongs to a polygon that was too thin to be built, so there is nothing to
    // destroy.
    if (stays[i] || !state.polygonFixtures[i]) continue;
    std::erase(state.fixtures, state.polygonFixtures[i]);
    body->DestroyFixture(state.polygonFixtures[i]);
  }
  keepContacts_ = false;

  const BodyFrame frame(collider.transform(), BodyPose(collider, rigidbody));
  b2FixtureDef def = FixtureDefFor(collider, FilterFor(state.layer));
  for (size_t k : added) {
    fixtures[k] = AddPolygon(*body, frame, geometry.polygons[k], def);
    if (fixtures[k]) state.fixtures.push_back(fixtures[k]);
  }
  // The reference to the old polygons reads from this state, so it is replaced only once the
  // comparison is finished.
  state.geometry = std::move(geometry);
  state.polygonFixtures = std::move(fixtures);
  if (rigidbody) RefreshMass(*rigidbody);
}

// Undoes BuildCollider. Destroying fixtures ends their contacts within the call, and keepContacts
// decides what becomes of the pairs: true leaves them in limbo for a rebuild, false queues their
// exits. The flag is therefore set before the overlaps and fixtures go, and reset afterwards.
void PhysicsWorld::Impl::TeardownCollider(Collider2D& collider, bool keepContacts) {
  auto& state = collider.impl();
  if (!state.built) return;
  keepContacts_ = keepContacts;
  DropKinematicOverlaps(state.id);
  if (state.ownBody) {
    world.DestroyBody(state.ownBody);
  } else if (state.attached) {
    Rigidbody2D& rigidbody = *state.attached;
    for (b2Fixture* fixture : state.fixtures) rigidbody.impl().body->DestroyFixture(fixture);
    std::erase(rigidbody.impl().colliders, &collider);
    RefreshMass(rigidbody);
  }
  keepContacts_ = false;
  state.ownBody = nullptr;
  state.attached = nullptr;
  state.fixtures.clear();
  state.geometry = {};
  state.polygonFixtures.clear();
  state.built = false;
}

// If the collider can't be active any more, the build does nothing and it stays torn down. Its
// pairs are then still in limbo and get their exits after the next step.
void PhysicsWorld::Impl::RebuildCollider(Collider2D& collider) {
  TeardownCollider(collider, true);
  BuildCollider(collider);
}

// Removes a collider for good. Once its id is gone, Dispatch could no longer name it to its
// partners, so their exits are delivered here at once, while the object can still be passed along.
// Handlers thus run inside this call.
void PhysicsWorld::Impl::ForgetCollider(Collider2D& collider) {
  TeardownCollider(collider, false);
  const uint32_t id = collider.impl().id;
  std::vector<ContactEvent> owed;
  // Takes out the waiting events that involve this collider. Exits, including those just queued by
  // the teardown, are kept for delivery below; enters and stays are dropped.
  std::erase_if(pending_, [id, &owed](const ContactEvent& event) {
    if (event.a != id && event.b != id) return false;
    if (event.kind == ContactEvent::Kind::Exit) owed.push_back(event);
    return true;
  });
  // In the pairs' order, as a walk over all pairs would meet them.
  std::vector<uint64_t> keys;
  // Covers pairs still on record, such as those an earlier rebuild left in limbo. The keys are
  // copied first because ErasePair changes the partner sets.
  if (const auto partners = partners_.find(id); partners != partners_.end())
    for (uint32_t partner : partners->second) keys.push_back(PairKey(id, partner));
  std::sort(keys.begin(), keys.end());
  for (uint64_t key : keys) {
    const auto found = pairs_.find(key);
    const ContactPair& pair = found->second;
    // The event copies what it needs before ErasePair destroys the pair it refers to.
    owed.push_back({ContactEvent::Kind::Exit, pair.trigger, pair.a, pair.b, {}, {}, 0});
    ErasePair(found);
  }
  for (const ContactEvent& event : owed) {
    const bool partnerIsA = event.b == id;
    Collider2D* partner = FindCollider(partnerIsA ? event.a : event.b);
    if (partner) DeliverSide(*partner, collider, event, partnerIsA);
  }
  byId_.erase(id);
  colliders_.Remove(collider);
}

// Removes a pair from pairs_, partners_ and listening_ together. They must agree: CollectStays
// looks up each listening key in pairs_ and counts on finding it. The key 3 << 32 | 7 splits into
// 3 and 7, and each side forgets the other.
PhysicsWorld::Impl::Pairs::iterator PhysicsWorld::Impl::ErasePair(Pairs::iterator pair) {
  const auto low = static_cast<uint32_t>(pair->first >> 32);
  const auto high = static_cast<uint32_t>(pair->first);
  for (const auto& [self, partner] : {std::pair{low, high}, std::pair{high, low}}) {
    const auto partners = partners_.find(self);
    partners->second.erase(partner);
    if (partners->second.empty()) partners_.erase(partners);
  }
  listening_.erase(pair->first);
  return pairs_.erase(pair);
}

// Keeps the place in the list, so that RemoveJoint can erase it without a search.
void PhysicsWorld::Impl::AddJoint(Joint2D& joint) { joint.impl().listed = joints_.insert(joints_.end(), &joint); }

void PhysicsWorld::Impl::RemoveJoint(Joint2D& joint) {
  DestroyJoint(joint);
  joints_.erase(joint.impl().listed);
}

// May be called when there is no joint. Box2D doesn't call SayGoodbye for a joint destroyed
// directly, so the pointers are cleared here.
void PhysicsWorld::Impl::DestroyJoint(Joint2D& joint) {
  auto& state = joint.impl();
  if (state.joint) world.DestroyJoint(state.joint);
  state.joint = nullptr;
  state.ownBody = nullptr;
}

void PhysicsWorld::Impl::BuildJoint(Joint2D& joint) {
  auto& state = joint.impl();
  DestroyJoint(joint);
  // Cleared before the checks that may give up, so a joint that can't be built isn't tried again
  // at each sync, but only once something marks it dirty.
  state.dirty = false;
  if (!joint.isActiveAndEnabled() || joint.gameObject().isDestroyed()) return;
  Rigidbody2D* own = joint.gameObject().GetComponent<Rigidbody2D>();
  if (!own || !own->impl().body) {
    if (!state.warnedNoBody)
      Log::Warning("object \"{}\": a joint needs a Rigidbody2D on the same object", joint.gameObject().name);
    state.warnedNoBody = true;
    return;
  }
  Rigidbody2D* connected = joint.connectedBody();
  // A connected rigidbody that has no Box2D body at the moment counts as none, and the joint holds
  // to the ground.
  b2Body* other = connected && connected->impl().body ? connected->impl().body : ground;
  // Box2D can't join a body to itself.
  if (other == own->impl().body) return;
  JointBuilder builder(world, *own->impl().body, *other, joint.enableCollision());
  joint.Build(builder);
  state.joint = builder.joint;
  if (!state.joint) return;
  // SayGoodbye finds its way back through this pointer, and ReleaseBody finds a body's own joints
  // through ownBody.
  state.joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(&joint);
  state.ownBody = own;
}

// Box2D calls this when destroying a body takes its joints along. Box2D frees the joint itself, so
// the pointer is just dropped, and the dirty mark makes the next sync try to build it again.
void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
  auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
  if (!owner) return;
  owner->impl().joint = nullptr;
  owner->impl().ownBody = nullptr;
  owner->impl().dirty = true;
}

// ---------------------------------------------------------------------------------------------
// PhysicsWorld::Impl: stepping

void PhysicsWorld::Impl::SyncBody(Rigidbody2D& rigidbody, uint64_t version) {
  auto& state = rigidbody.impl();
  // Leaves before the version is noted, so a disabled body is looked at again in later syncs and
  // takes up its pose once it is enabled.
  if (!state.body || !rigidbody.isActiveAndEnabled()) return;
  bodies_.Of(rigidbody).version = version;
  const physics::Pose pose = physics::PoseOf(rigidbody.transform());
  // Compared exactly. After a step FinishBody stores the pose as read back from the transform, so
  // a difference means that something else moved the object.
  if (pose.position == state.synced.position && pose.rotation == state.synced.rotation) return;
  state.body->SetTransform(ToB2(pose.position), pose.rotation * kRadiansPerDegree);
  // A sleeping body put somewhere else would otherwise hang there without falling.
  if (state.body->GetType() != b2_staticBody) state.body->SetAwake(true);
  state.synced = pose;
  // Notes the pose as Box2D holds it, so that FinishBody can tell whether a step has moved the
  // body since.
  state.writtenPosition = state.body->GetPosition();
  state.writtenAngle = state.body->GetAngle();
}

void PhysicsWorld::Impl::SyncCollider(Collider2D& collider, uint64_t version) {
  auto& state = collider.impl();
  auto& entry = colliders_.Of(collider);
  entry.version = version;
  // Left unbuilt only while switched off, and then OnEnable builds it.
  if (!state.built) {
    BuildCollider(collider);
  } else {
    Rigidbody2D* rigidbody = NearestBody(collider);
    // Box2D can't shift a fixture on its body, so a new body, offset, rotation or scale means new
    // fixtures. Contacts that still hold after the next step carry on.
    if (rigidbody != state.attached || !PlacementOf(collider, rigidbody).NearlyEquals(state.placement)) {
      RebuildCollider(collider);
    } else if (state.ownBody) {
      const physics::Pose pose = physics::PoseOf(collider.transform());
      if (pose.position != state.synced.position || pose.rotation != state.synced.rotation) {
        state.ownBody->SetTransform(ToB2(pose.position), pose.rotation * kRadiansPerDegree);
        state.synced = pose;
      }
    }
  }
  // A rider sits on its body's own object and shares its transform. Sync can then pass it over
  // until the body's version changes.
  entry.rider = state.attached && &state.attached->gameObject() == &collider.gameObject();
}

void PhysicsWorld::Impl::LookAgain(Collider2D& collider) {
  auto& entry = colliders_.Of(collider);
  // Version 0 stands for not looked at yet. Clearing the rider mark as well makes the next sync
  // work out the collider's body anew.
  entry.version = 0;
  entry.rider = false;
}

void PhysicsWorld::Impl::SyncLayers() {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* collider = colliders_[i].item;
    if (!collider) continue;
    auto& state = collider->impl();
    const int layer = collider->gameObject().layer();
    // An unbuilt collider takes its layer when it is built.
    if (!state.built || layer == state.layer) continue;
    state.layer = layer;
    for (b2Fixture* fixture : state.fixtures) fixture->SetFilterData(FilterFor(layer));
  }
}

void PhysicsWorld::Impl::Sync() {
  // A body's pose and a collider's body and placement follow from the transforms up to the
  // root: while their versions stand, nothing is read. Nothing joins the lists meanwhile.
  for (size_t i = 0, count = bodies_.size(); i < count; ++i) {
    const auto& entry = bodies_[i];
    if (!entry.item) continue;
    const uint64_t version = entry.transform->placementVersion();
    if (version == entry.version) continue;
    // The change may be one of scale, which affects the fixtures of riders. Since the loop below
    // passes riders over, they are marked here for another look. This is one reason why bodies
    // come before colliders.
    for (Collider2D* collider : entry.item->impl().colliders) {
      auto& ridden = colliders_.Of(*collider);
      if (ridden.rider) ridden.version = 0;
    }
    SyncBody(*entry.item, version);
  }
  for (size_t i = 0, count = colliders_.size(); i < count; ++i) {
    const auto& entry = colliders_[i];
    if (!entry.item || (entry.rider && entry.version != 0)) continue;
    const uint64_t version = entry.transform->placementVersion();
    if (version != entry.version) SyncCollider(*entry.item, version);
  }
  // A counter shared by all objects: the walk over the colliders is made only if some layer
  // changed since the last look.
  if (layersSeen_ != GameObject::layerChanges()) {
    layersSeen_ = GameObject::layerChanges();
    SyncLayers();
  }
  // Joints come last, so that they are built between bodies that already stand where their
  // transforms are.
  for (Joint2D* joint : joints_)
    if (joint->impl().dirty) BuildJoint(*joint);
}

// Must run whenever the body's type or constraints change, as the step looks for kinematic and
// frozen bodies only in these lists. Calling it again changes nothing. A rigidbody without a Box2D
// body leaves both lists, and UpdateKinematicOverlaps relies on that.
void PhysicsWorld::Impl::Classify(Rigidbody2D& rigidbody) {
  const auto listIf = [&rigidbody](std::vector<Rigidbody2D*>& list, bool member) {
    const bool listed = std::find(list.begin(), list.end(), &rigidbody) != list.end();
    if (member && !listed) list.push_back(&rigidbody);
    if (!member && listed) std::erase(list, &rigidbody);
  };
  const b2Body* body = rigidbody.impl().body;
  const RigidbodyConstraints2D constraints = rigidbody.constraints();
  listIf(kinematic_, body && body->GetType() == b2_kinematicBody);
  listIf(frozen_, body && (HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX) ||
                           HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY)));
}

// Must be called before the target flag is set: a flag that is already up means the body is
// listed, so asking for both a move and a rotation lists it once.
void PhysicsWorld::Impl::RequestMove(Rigidbody2D& rigidbody) {
  const auto& state = rigidbody.impl();
  if (state.body && !state.hasMoveTarget && !state.hasRotationTarget) moveRequests_.push_back(&rigidbody);
}

void PhysicsWorld::Impl::PrepareBodies(float seconds) {
  const b2Vec2 gravity = world.GetGravity();
  const auto prepare = [this, seconds, gravity](Rigidbody2D* rigidbody) {
    auto& state = rigidbody->impl();
    // A body may be both frozen and asked to move, and is then in both lists.
    if (state.preparedStep == stepIndex_) return;
    state.preparedStep = stepIndex_;
    b2Body* body = state.body;
    if (!body || !body->IsEnabled()) {
      // The targets are dropped, not saved up. A flag left standing would also keep RequestMove
      // from listing the body again.
      state.hasMoveTarget = state.hasRotationTarget = false;
      return;
    }
    state.positionBeforeStep = body->GetPosition();
    const bool dynamic = body->GetType() == b2_dynamicBody;
    if (state.hasMoveTarget && body->GetType() != b2_staticBody) {
      state.moving = true;
      state.velocityBeforeMove = body->GetLinearVelocity();
      // The velocity that Box2D's integration (gravity, then damping) turns into this move.
      b2Vec2 velocity = (1.0f / seconds) * (ToB2(state.moveTarget) - body->GetPosition());
      // Box2D adds gravity to the velocity and divides by 1 + seconds * damping, so both are
      // undone beforehand. To rise 0.1 in 0.02 seconds takes a velocity of 5; with gravity -9.81,
      // scale 1 and no damping, 5.1962 is set and the step brings it to 5.
      if (dynamic) {
        velocity = (1.0f + seconds * body->GetLinearDamping()) * velocity;
        velocity -= (seconds * body->GetGravityScale()) * gravity;
      }
      body->SetLinearVelocity(velocity);
      body->SetAwake(true);
    }
    if (state.hasRotationTarget && body->GetType() != b2_staticBody) {
      state.turning = true;
      state.angularVelocityBeforeMove = body->GetAngularVelocity();
      // The difference isn't wrapped: from 10 degrees, a target of 350 turns 340 forwards and not
      // 20 back.
      float angular = (state.rotationTarget * kRadiansPerDegree - body->GetAngle()) / seconds;
      if (dynamic) angular *= 1.0f + seconds * body->GetAngularDamping();
      body->SetAngularVelocity(angular);
      body->SetAwake(true);
    }
    state.hasMoveTarget = state.hasRotationTarget = false;
    const RigidbodyConstraints2D constraints = rigidbody->constraints();
    const bool freezeX = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX);
    const bool freezeY = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY);
    // Comes after the move so that a frozen axis wins over a requested target.
    if (freezeX || freezeY) {
      b2Vec2 velocity = body->GetLinearVelocity();
      if (freezeX) velocity.x = 0.0f;
      if (freezeY) velocity.y = 0.0f;
      body->SetLinearVelocity(velocity);
    }
  };
  // Each body's preparation touches only that body, so the order does not matter.
  for (Rigidbody2D* rigidbody : moveRequests_) prepare(rigidbody);
  for (Rigidbody2D* rigidbody : frozen_) prepare(rigidbody);
  moveRequests_.clear();
}

void PhysicsWorld::Impl::FinishBodies(float seconds) {
  // The step moved only bodies awake in it: awake now, or fallen asleep at its end, which
  // needs half a second of rest, so they were awake after the last step too. A step that long
  // by itself can put a body to sleep that woke just before it: then every body is looked at.
  // In creation order, so that a body below another is written after it, as ever.
  const bool everyBody = seconds >= b2_timeToSleep;
  for (size_t i = 0, count = bodies_.size(); i < count; ++i) {
    auto& entry = bodies_[i];
    if (!entry.item) continue;
    const bool awake = entry.body->IsAwake();
    if (awake || entry.awake || everyBody) FinishBody(*entry.item);
    entry.awake = awake;
  }
}

void PhysicsWorld::Impl::FinishBody(Rigidbody2D& rigidbody) {
  auto& state = rigidbody.impl();
  b2Body* body = state.body;
  if (!body || !body->IsEnabled()) return;
  // The velocity set for a requested move was meant for this one step. The body goes on with the
  // one it had before.
  if (state.moving) body->SetLinearVelocity(state.velocityBeforeMove);
  if (state.turning) body->SetAngularVelocity(state.angularVelocityBeforeMove);
  state.moving = state.turning = false;

  const RigidbodyConstraints2D constraints = rigidbody.constraints();
  const bool freezeX = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX);
  const bool freezeY = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY);
  if (freezeX || freezeY) {
    // Contacts may have pushed a frozen axis during the step: put it back.
    b2Vec2 position = body->GetPosition();
    b2Vec2 velocity = body->GetLinearVelocity();
    if (freezeX) {
      position.x = state.positionBeforeStep.x;
      velocity.x = 0.0f;
    }
    if (freezeY) {
      position.y = state.positionBeforeStep.y;
      velocity.y = 0.0f;
    }
    // Writes the transform only if an axis really was pushed, since SetTransform also updates
    // Box2D's broad phase.
    if (position != body->GetPosition()) body->SetTransform(position, body->GetAngle());
    body->SetLinearVelocity(velocity);
  }

  if (body->GetType() == b2_staticBody) return;
  // A body that the step left in place doesn't touch its Transform, so rounding from the
  // conversion to degrees doesn't creep in and the placement version stands.
  if (body->GetPosition() == state.writtenPosition && body->GetAngle() == state.writtenAngle) return;
  Transform& transform = rigidbody.transform();
  transform.SetPosition(ToVector2(body->GetPosition()));
  transform.SetRotation(body->GetAngle() / kRadiansPerDegree);
  // Read back from the transform, which may have rounded the values. SyncBody compares with
  // exactly this reading and would otherwise take the step's own result for a move by someone
  // else.
  state.synced = physics::PoseOf(transform);
  state.writtenPosition = body->GetPosition();
  state.writtenAngle = body->GetAngle();
  // Seen as unmoved by the next sync: a new pose leaves the placement of its riders as it was.
  bodies_.Of(rigidbody).version = transform.placementVersion();
}

// The order matters. The step index rises before contacts begin, so that enters carry the new
// number and CollectStays can leave them out. Limbo is settled after both Box2D's contacts and the
// kinematic overlaps have had their chance to touch again. Handlers run last, when Box2D is no
// longer stepping and bodies may be created or destroyed.
void PhysicsWorld::Impl::Step(float seconds) {
  Sync();
  ++stepIndex_;
  PrepareBodies(seconds);
  world.Step(seconds, kVelocityIterations, kPositionIterations);
  FinishBodies(seconds);
  UpdateKinematicOverlaps();
  ResolveLimbo();
  CollectStays();
  Dispatch();
}

// ---------------------------------------------------------------------------------------------
// PhysicsWorld::Impl: contacts

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  // Runs in the middle of Box2D's step, when the world is locked, so the touch is only recorded.
  Touch(*ColliderOf(a), *ColliderOf(b), a->IsSensor() || b->IsSensor(), +1, contact);
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
  // Box2D also calls this outside a step, when a fixture or body with touching contacts is
  // destroyed or a body changes type.
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  Touch(*ColliderOf(a), *ColliderOf(b), a->IsSensor() || b->IsSensor(), -1, nullptr);
}

// Records points, normal and velocity as seen from a to b. For an enter it runs before the solver
// has acted on the new contact, so the velocity is that of the approach: with a moving at (3, 0)
// and b at rest, the result is (-3, 0).
ContactEvent PhysicsWorld::Impl::Measure(b2Contact* contact) const {
  ContactEvent event;
  event.a = ColliderOf(contact->GetFixtureA())->impl().id;
  event.b = ColliderOf(contact->GetFixtureB())->impl().id;
  const b2Body* bodyA = contact->GetFixtureA()->GetBody();
  const b2Body* bodyB = contact->GetFixtureB()->GetBody();
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  event.pointCount = std::min(contact->GetManifold()->pointCount, int32{2});
  for (int i = 0; i < event.pointCount; ++i)
    event.points[i] = {ToVector2(manifold.points[i]), ToVector2(manifold.normal), manifold.separations[i]};
  // Without contact points the velocity is taken at the first body's centre of mass.
  const b2Vec2 at = event.pointCount > 0 ? manifold.points[0] : bodyA->GetWorldCenter();
  event.relativeVelocity =
      ToVector2(bodyB->GetLinearVelocityFromWorldPoint(at) - bodyA->GetLinearVelocityFromWorldPoint(at));
  return event;
}

// Counts the touching fixture contacts between two colliders. The first one sends the enter and
// the loss of the last one the exit, so a collider made of three polygons that all touch still
// sends one of each. The delta is +1 or -1, and each +1 must be matched by a -1 later.
void PhysicsWorld::Impl::Touch(Collider2D& a, Collider2D& b, bool trigger, int delta, b2Contact* contact) {
  const uint32_t idA = a.impl().id;
  const uint32_t idB = b.impl().id;
  const uint64_t key = PairKey(idA, idB);
  if (delta > 0) {
    const auto [found, created] = pairs_.try_emplace(key);
    if (created) {
      partners_[idA].insert(idB);
      partners_[idB].insert(idA);
    }
    // Asked at every touch, since a rebuild may have moved a side to another body.
    if (WantsStays(a) || WantsStays(b)) listening_.insert(key);
    ContactPair& pair = found->second;
    if (pair.touching++ > 0) return;
    if (pair.limbo) {
      pair.limbo = false;
      // The pair keeps its old enterStep, so its stays go on without a gap. If the trigger flag
      // changed during the rebuild, the old kind gets its exit and the new kind an enter.
      if (pair.trigger == trigger) return;  // the same contact, carried across a rebuild
      pending_.push_back({ContactEvent::Kind::Exit, pair.trigger, pair.a, pair.b, {}, {}, 0});
    }
    pair.a = idA;
    pair.b = idB;
    pair.trigger = trigger;
    pair.enterStep = stepIndex_;
    ContactEvent event;
    if (contact && !trigger) {
      event = Measure(contact);
    } else {
      event.a = idA;
      event.b = idB;
    }
    event.kind = ContactEvent::Kind::Enter;
    event.trigger = trigger;
    pending_.push_back(event);
    return;
  }
  const auto found = pairs_.find(key);
  // The end of a touch that isn't on record is ignored, so the count can't fall below zero.
  if (found == pairs_.end() || found->second.touching <= 0) return;
  ContactPair& pair = found->second;
  if (--pair.touching > 0) return;
  if (keepContacts_) {
    // The pair stays on record with a count of zero. If it touches again in the next step it is
    // taken out of limbo, though its key remains in limbo_ until ResolveLimbo passes over it.
    pair.limbo = true;
    limbo_.push_back(key);
    return;
  }
  pending_.push_back({ContactEvent::Kind::Exit, pair.trigger, pair.a, pair.b, {}, {}, 0});
  ErasePair(found);
}

// Ends this collider's overlaps as if they had separated, which sends exits or leaves limbo pairs,
// depending on keepContacts_. The next UpdateKinematicOverlaps counts those that still hold as
// new, with the collider's new fixture indices.
void PhysicsWorld::Impl::DropKinematicOverlaps(uint32_t colliderId) {
  std::erase_if(overlaps_, [this, colliderId](const KinematicOverlap& overlap) {
    if (overlap.idA != colliderId && overlap.idB != colliderId) return false;
    Collider2D* a = FindCollider(overlap.idA);
    Collider2D* b = FindCollider(overlap.idB);
    if (a && b) Touch(*a, *b, true, -1, nullptr);
    return true;
  });
}

void PhysicsWorld::Impl::UpdateKinematicOverlaps() {
  // Box2D makes no contacts between bodies that are not dynamic; triggers still need them.
  struct Query final : b2QueryCallback {
    bool ReportFixture(b2Fixture* other) override {
      b2Body* otherBody = other->GetBody();
      if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return true;
      if (!fixture->IsSensor() && !other->IsSensor()) return true;
      const Collider2D& self = *ColliderOf(fixture);
      const Collider2D& otherCollider = *ColliderOf(other);
      // Two kinematic bodies find each other twice: keep one.
      if (otherBody->GetType() == b2_kinematicBody && otherCollider.impl().id < self.impl().id) return true;
      if (!FiltersCollide(fixture->GetFilterData(), other->GetFilterData())) return true;
      const b2Shape* otherShape = other->GetShape();
      for (int32 child = 0; child < otherShape->GetChildCount(); ++child) {
        b2AABB otherBox;
        otherShape->ComputeAABB(&otherBox, otherBody->GetTransform(), child);
        // The query only says that some child's box was near. This cheaper test spares the exact
        // one for children that are far away.
        if (!b2TestOverlap(box, otherBox)) continue;
        if (!b2TestOverlap(fixture->GetShape(), childIndex, otherShape, child, body->GetTransform(),
                           otherBody->GetTransform()))
          continue;
        found->push_back({self.impl().id, FixtureIndex(self, fixture), childIndex, otherCollider.impl().id,
                          FixtureIndex(otherCollider, other), child});
      }
      return true;
    }
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    int32 childIndex = 0;
    b2AABB box;
    std::vector<KinematicOverlap>* found = nullptr;
  } query;
  overlapScratch_.clear();
  query.found = &overlapScratch_;
  for (Rigidbody2D* rigidbody : kinematic_) {
    b2Body* body = rigidbody->impl().body;
    // A disabled body finds nothing, so its earlier overlaps end in the walk below.
    if (!body->IsEnabled()) continue;
    query.body = body;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      query.fixture = fixture;
      for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
        query.childIndex = child;
        fixture->GetShape()->ComputeAABB(&query.box, body->GetTransform(), child);
        world.QueryAABB(&query, query.box);
      }
    }
  }
  // Box2D reports a fixture once for each child whose box is hit, and the callback tests all the
  // children each time, so a chain may be recorded repeatedly. Duplicates would raise the touch
  // count more than once.
  std::sort(overlapScratch_.begin(), overlapScratch_.end());
  overlapScratch_.erase(std::unique(overlapScratch_.begin(), overlapScratch_.end()), overlapScratch_.end());

  // Both lists are sorted: walk them together for the ended and the new overlaps.
  size_t i = 0;
  size_t j = 0;
  while (i < overlaps_.size() || j < overlapScratch_.size()) {
    // With A and C before and B and C now, A has ended, B has begun, and C is in both lists and
    // just moves both indices on.
    const bool ended = j == overlapScratch_.size() || (i < overlaps_.size() && overlaps_[i] < overlapScratch_[j]);
    const bool began = !ended && (i == overlaps_.size() || overlapScratch_[j] < overlaps_[i]);
    const KinematicOverlap& overlap = ended ? overlaps_[i] : overlapScratch_[j];
    Collider2D* a = FindCollider(overlap.idA);
    Collider2D* b = FindCollider(overlap.idB);
    if (ended) {
      // A collider that has been forgotten isn't found any more; ForgetCollider has already
      // removed its pairs.
      if (a && b) Touch(*a, *b, true, -1, nullptr);
      ++i;
    } else if (began) {
      if (a && b) Touch(*a, *b, true, +1, nullptr);
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  // The new list becomes the current one, and the old one's memory serves the next step.
  overlaps_.swap(overlapScratch_);
}

void PhysicsWorld::Impl::ResolveLimbo() {
  if (limbo_.empty()) return;
  // In pair order; a pair may have been left in limbo more than once, or be gone.
  std::sort(limbo_.begin(), limbo_.end());
  limbo_.erase(std::unique(limbo_.begin(), limbo_.end()), limbo_.end());
  for (uint64_t key : limbo_) {
    const auto found = pairs_.find(key);
    if (found == pairs_.end()) continue;
    const ContactPair& pair = found->second;
    // A pair that touched again had its limbo mark cleared in Touch and goes on silently. The
    // others had a whole step to come back, so their exits are due.
    if (pair.limbo && pair.touching == 0) {
      pending_.push_back({ContactEvent::Kind::Exit, pair.trigger, pair.a, pair.b, {}, {}, 0});
      ErasePair(found);
    }
  }
  limbo_.clear();
}

// Touch asks about listeners only when a contact begins, so a listener added to a pair that
// already touches would be missed without this full pass.
void PhysicsWorld::Impl::RefindListeningPairs() {
  listening_.clear();
  for (const auto& [key, pair] : pairs_) {
    const Collider2D* a = FindCollider(pair.a);
    const Collider2D* b = FindCollider(pair.b);
    if (a && b && (WantsStays(*a) || WantsStays(*b))) listening_.insert(key);
  }
}

void PhysicsWorld::Impl::CollectStays() {
  // A pair sends a stay when it touched before this step, a body of it is awake and a component
  // on either side listens; a collision stay is measured at the pair's first touching contact.
  if (listenersSeen_ != GameObject::stayListenersAdded()) {
    listenersSeen_ = GameObject::stayListenersAdded();
    RefindListeningPairs();
  }
  for (uint64_t key : listening_) {
    const ContactPair& pair = pairs_.at(key);
    if (pair.touching <= 0 || pair.enterStep == stepIndex_) continue;
    Collider2D* a = FindCollider(pair.a);
    Collider2D* b = FindCollider(pair.b);
    // The listening set may still hold pairs whose listener is gone, as nothing takes them out
    // when that happens, so the question is asked again.
    if (!a || !b || (!WantsStays(*a) && !WantsStays(*b)) || (!IsAwake(*a) && !IsAwake(*b))) continue;
    // Triggers have no contact points to measure. If no touching contact is found for a collision,
    // the stay is sent without points.
    b2Contact* measured = pair.trigger ? nullptr : FirstTouchingContact(*a, *b);
    ContactEvent event;
    if (measured) {
      event = Measure(measured);
    } else {
      event.a = pair.a;
      event.b = pair.b;
    }
    event.kind = ContactEvent::Kind::Stay;
    event.trigger = pair.trigger;
    pending_.push_back(event);
  }
}

void PhysicsWorld::Impl::Dispatch() {
  // Notices recorded while these run (a handler disabling a collider) wait for the next step.
  batch_.clear();
  // Swapping lets handlers add to pending_ while the loop walks a list that they don't append to.
  batch_.swap(pending_);
  for (const ContactEvent& event : batch_) Deliver(event);
  batch_.clear();
}

void PhysicsWorld::Impl::Deliver(const ContactEvent& event) {
  // Sent even when an earlier handler switched the other collider off or destroyed its object:
  // the notice reports the step, and its exit follows.
  for (const bool toA : {true, false}) {
    // Looked up anew for each side, because a handler on the first side may have caused either
    // collider to be forgotten. The second side then hears nothing from here; ForgetCollider
    // delivers the exits.
    Collider2D* a = FindCollider(event.a);
    Collider2D* b = FindCollider(event.b);
    if (!a || !b) return;
    if (toA)
      DeliverSide(*a, *b, event, true);
    else
      DeliverSide(*b, *a, event, false);
  }
}

// Appends the components that sit on this object itself. The search also brings in those of its
// children, which are filtered out again, but only from the entries added here: earlier ones
// belong to the caller or to a delivery still under way.
void PhysicsWorld::Impl::CollectReceivers(GameObject& object) {
  if (object.isDestroyed() || !object.activeInHierarchy()) return;
  const size_t first = receivers_.size();
  object.GetComponentsInChildren<Component>(receivers_);
  const auto elsewhere = [&object](const Component* component) { return &component->gameObject() != &object; };
  receivers_.erase(std::remove_if(receivers_.begin() + static_cast<std::ptrdiff_t>(first), receivers_.end(), elsewhere),
                   receivers_.end());
}

// Tells one side about the other. The receivers are the components on the collider's object and
// then, if it is another object, those on its rigidbody's. receivers_ works as a stack, since a
// handler that removes a collider leads through ForgetCollider into another delivery before this
// one ends.
void PhysicsWorld::Impl::DeliverSide(Collider2D& self, Collider2D& other, const ContactEvent& event, bool selfIsA) {
  const size_t first = receivers_.size();
  GameObject& object = self.gameObject();
  CollectReceivers(object);
  Rigidbody2D* rigidbody = self.attachedRigidbody();
  if (rigidbody && &rigidbody->gameObject() != &object) CollectReceivers(rigidbody->gameObject());

  Collision2D collision;
  if (!event.trigger) {
    // Seen from the receiver: collider is the other one and otherCollider is its own.
    collision.collider = &other;
    collision.otherCollider = &self;
    collision.gameObject = &other.gameObject();
    collision.rigidbody = other.attachedRigidbody();
    // Stored as the velocity of b less that of a. Turned round for b, it is the other side's
    // velocity relative to the receiver in both cases.
    collision.relativeVelocity = selfIsA ? event.relativeVelocity : -event.relativeVelocity;
    collision.contactCount = event.pointCount;
    for (int i = 0; i < event.pointCount; ++i) {
      collision.contacts[i] = event.points[i];
      // Stored from a to b; the receiver wants it pointing at itself.
      if (selfIsA) collision.contacts[i].normal = -event.points[i].normal;
    }
  }
  // Indexed and re-checked: a handler may add components or switch later receivers off.
  const size_t end = receivers_.size();
  for (size_t i = first; i < end; ++i) {
    Component* receiver = receivers_[i];
    if (!receiver->isActiveAndEnabled() || receiver->gameObject().isDestroyed()) continue;
    // A pair is collected for stays when one component on either side listens, so the others among
    // the receivers are passed over here.
    if (event.kind == ContactEvent::Kind::Stay && !receiver->listensToStays()) continue;
    switch (event.kind) {
      case ContactEvent::Kind::Enter:
        event.trigger ? receiver->OnTriggerEnter2D(other) : receiver->OnCollisionEnter2D(collision);
        break;
      case ContactEvent::Kind::Stay:
        event.trigger ? receiver->OnTriggerStay2D(other) : receiver->OnCollisionStay2D(collision);
        break;
      case ContactEvent::Kind::Exit:
        event.trigger ? receiver->OnTriggerExit2D(other) : receiver->OnCollisionExit2D(collision);
        break;
    }
  }
  // Takes this delivery's entries off again, leaving those of an outer delivery as they were.
  receivers_.resize(first);
}
