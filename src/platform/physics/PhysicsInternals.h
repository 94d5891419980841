#pragma once
// Box2D side of the physics layer, shared by PhysicsWorld.cpp, Rigidbody2D.cpp, Collider2D.cpp
// and Joint2D.cpp, and the benchmark that weighs the layer against Box2D alone. Game code never
// sees Box2D.

#include <box2d/box2d.h>

#include <cstdint>
#include <list>
#include <map>
#include <numbers>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

class Component;
class Transform;

namespace physics {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 ToVector2(const b2Vec2& v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// A world position and rotation in degrees.
struct Pose {
  Vector2 position;
  float rotation = 0.0f;
};
Pose PoseOf(const Transform& transform);

// Where a collider's object sits on its body: offset and rotation in the body's frame, and the
// object's scale. A change means the shapes must be rebuilt.
struct Placement {
  Vector2 offset;
  float rotation = 0.0f;
  Vector2 scale{1.0f, 1.0f};
  bool NearlyEquals(const Placement& other) const;
};

}  // namespace physics

// A collider's shapes in its object's own space (offset included, scale not yet applied).
struct ColliderGeometry {
  struct Circle {
    Vector2 center;
    float radius = 0.0f;
    bool operator==(const Circle&) const = default;
  };
  struct Chain {
    std::vector<Vector2> points;
    bool loop = false;
    float radius = 0.0f;
    bool operator==(const Chain&) const = default;
  };
  std::vector<Circle> circles;
  std::vector<std::vector<Vector2>> polygons;  // convex, at most b2_maxPolygonVertices points
  std::vector<Chain> chains;
};

struct Rigidbody2D::Impl {
  b2Body* body = nullptr;
  size_t slot = 0;  // its place in the world's bodies
  std::vector<Collider2D*> colliders;  // attached, with fixtures on this body
  // The transform's pose when it was last read or written, to notice moves made by code.
  physics::Pose synced;
  // The body's pose last written to the transform, to notice what the step moved.
  b2Vec2 writtenPosition{0.0f, 0.0f};
  float writtenAngle = 0.0f;
  bool hasMoveTarget = false;
  Vector2 moveTarget;
  bool hasRotationTarget = false;
  float rotationTarget = 0.0f;  // degrees
  // Velocities saved while a MovePosition/MoveRotation step runs.
  bool moving = false;
  b2Vec2 velocityBeforeMove{0.0f, 0.0f};
  bool turning = false;
  float angularVelocityBeforeMove = 0.0f;
  b2Vec2 positionBeforeStep{0.0f, 0.0f};
  // The last step that prepared it, so that the step meets it once.
  uint64_t preparedStep = 0;
};

struct Collider2D::Impl {
  uint32_t id = 0;
  size_t slot = 0;  // its place in the world's colliders
  bool built = false;  // the fixtures for the current state exist (possibly none)
  Rigidbody2D* attached = nullptr;
  b2Body* ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
  std::vector<b2Fixture*> fixtures;
  // What the fixtures were made of, and per polygon its fixture (null when Box2D could not take
  // it), so that a new shape replaces only the polygons that changed.
  ColliderGeometry geometry;
  std::vector<b2Fixture*> polygonFixtures;
  int layer = 0;
  physics::Placement placement;
  physics::Pose synced;  // for the own body, as in Rigidbody2D::Impl

  b2Body* body() const { return ownBody ? ownBody : (attached ? attached->impl().body : nullptr); }
};

struct Joint2D::Impl {
  b2Joint* joint = nullptr;
  std::list<Joint2D*>::iterator listed;  // its place in the world's joints
  Rigidbody2D* ownBody = nullptr;  // the body the joint was built on
  bool dirty = true;               // to be (re)built before the next step
  bool warnedNoBody = false;
};

// What a joint kind needs to create its Box2D joint. Both bodies are posed as their transforms.
class JointBuilder {
 public:
  JointBuilder(b2World& inWorld, b2Body& ownBody, b2Body& connectedBody, bool collide)
      : world(inWorld), own(ownBody), connected(connectedBody), collideConnected(collide) {}

  b2World& world;
  b2Body& own;        // the body on the joint's object
  b2Body& connected;  // the connected body, or the world's ground body
  bool collideConnected;
  b2Joint* joint = nullptr;  // set by the kind
};

// One contact notice, recorded during or after the step and sent after it.
struct ContactEvent {
  enum class Kind : uint8_t { Enter, Stay, Exit };
  Kind kind = Kind::Enter;
  bool trigger = false;
  uint32_t a = 0;  // collider ids; the data is seen from a
  uint32_t b = 0;
  Vector2 relativeVelocity;   // b's velocity minus a's at the first point
  ContactPoint2D points[2];   // normals point from a to b
  int pointCount = 0;
};

// Touching state of one pair of colliders, over all their fixtures and chain children.
struct ContactPair {
  uint32_t a = 0;
  uint32_t b = 0;
  int touching = 0;          // Box2D contacts and kinematic overlaps now touching
  bool trigger = false;
  bool limbo = false;        // touching ended by a rebuild: an exit unless it touches again
  uint64_t enterStep = 0;
};

// An overlap that Box2D does not report: a trigger and a shape on two bodies neither of which is
// dynamic, at least one kinematic.
struct KinematicOverlap {
  uint32_t idA;
  int fixtureA;
  int childA;
  uint32_t idB;
  int fixtureB;
  int childB;
  auto operator<=>(const KinematicOverlap&) const = default;
};

// Bodies or colliders in creation order, each with its transform and that transform's placement
// version when the two were last brought in line: a walk over the unmoved ones reads little
// more than their transforms. `Extra` is what else such a walk reads. Leaving marks the place
// empty; the list closes up when half of it is empty.
template <typename T, typename Extra>
class Followers {
 public:
  struct Entry : Extra {
    T* item = nullptr;  // nullptr: left
    const Transform* transform = nullptr;
    uint64_t version = 0;  // 0: to be looked at
  };

  void Add(T& item, const Transform& transform) {
    item.impl().slot = entries_.size();
    Entry& entry = entries_.emplace_back();
    entry.item = &item;
    entry.transform = &transform;
  }
  void Remove(T& item) {
    entries_[item.impl().slot] = {};
    if (++removed_ * 2 < entries_.size()) return;
    std::erase_if(entries_, [](const Entry& entry) { return entry.item == nullptr; });
    for (size_t i = 0; i < entries_.size(); ++i) entries_[i].item->impl().slot = i;
    removed_ = 0;
  }
  Entry& Of(const T& item) { return entries_[item.impl().slot]; }
  // Walked by index: entries move when the list grows.
  size_t size() const { return entries_.size(); }
  Entry& operator[](size_t index) { return entries_[index]; }

 private:
  std::vector<Entry> entries_;
  size_t removed_ = 0;
};

struct BodyFollow {
  b2Body* body = nullptr;
  bool awake = false;  // after the last step
};

struct ColliderFollow {
  // On its body's own object: it is looked at when the body's transform moves, and its own
  // version only says whether to (0: yes).
  bool rider = false;
};

struct PhysicsWorld::Impl final : b2ContactListener, b2DestructionListener {
  Impl();

  // Box2D callbacks: they only record.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

  void AddBody(Rigidbody2D& body);
  // Removes the body with its joints and its colliders' fixtures.
  void ReleaseBody(Rigidbody2D& body);
  void AdoptColliders(Rigidbody2D& body);
  void RefreshMass(Rigidbody2D& body);
  void ChangeBodyType(Rigidbody2D& body, b2BodyType type);
  // The body's kind or constraints changed: it joins or leaves the lists of bodies with work
  // around every step.
  void Classify(Rigidbody2D& body);
  // A MovePosition or MoveRotation waits for the next step.
  void RequestMove(Rigidbody2D& body);

  void AddCollider(Collider2D& collider);
  void BuildCollider(Collider2D& collider);
  // `keepContacts`: the collider is rebuilt, so its contacts end only if the new shape does not
  // touch again in the next step.
  void TeardownCollider(Collider2D& collider, bool keepContacts);
  void RebuildCollider(Collider2D& collider);
  // Box2D never updates a contact between a sleeping body and a static one, so a trigger that
  // appears over a resting body wakes it, to hear the entry.
  void WakeBodiesUnder(const std::vector<b2Fixture*>& fixtures);
  // After a change of shape: keeps the body and the fixtures of polygons that stay, and contacts
  // with those go on untouched; rebuilds when more than the polygons changed.
  void ReshapeCollider(Collider2D& collider);
  // The collider's body and placement are to be checked before the next step.
  void LookAgain(Collider2D& collider);
  // Removes a collider for good; exits still owed to its partners are sent now.
  void ForgetCollider(Collider2D& collider);
  Collider2D* FindCollider(uint32_t id) const;

  void AddJoint(Joint2D& joint);
  void RemoveJoint(Joint2D& joint);
  void BuildJoint(Joint2D& joint);
  void DestroyJoint(Joint2D& joint);

  b2Filter FilterFor(int layer) const;
  // Brings bodies and shapes in line with the scene: moved transforms, new parents, layers,
  // scales and pending joints.
  void Sync();
  void Step(float seconds);

  // Whether a query on `mask` may report this fixture.
  static bool Accepts(b2Fixture* fixture, LayerMask mask, bool hitTriggers);

  b2World world;
  b2Body* ground = nullptr;  // the fixed end of joints without a connected body
  uint16_t matrix[16];       // per layer, the layers it collides with

 private:
  // Brought in line with their transforms, whose placement version is now `version`.
  void SyncBody(Rigidbody2D& body, uint64_t version);
  void SyncCollider(Collider2D& collider, uint64_t version);
  void SyncLayers();
  void PrepareBodies(float seconds);
  void FinishBodies(float seconds);
  void FinishBody(Rigidbody2D& body);
  void UpdateKinematicOverlaps();
  void DropKinematicOverlaps(uint32_t colliderId);
  void ResolveLimbo();
  void CollectStays();
  void Dispatch();
  void Deliver(const ContactEvent& event);
  void DeliverSide(Collider2D& self, Collider2D& other, const ContactEvent& event, bool selfIsA);
  void CollectReceivers(GameObject& object);
  void Touch(Collider2D& a, Collider2D& b, bool trigger, int delta, b2Contact* contact);
  ContactEvent Measure(b2Contact* contact) const;
  // Every touching pair with a stay listener on either side, after listeners were added.
  void RefindListeningPairs();

  using Pairs = std::map<uint64_t, ContactPair>;
  // The pair is gone; returns the next one.
  Pairs::iterator ErasePair(Pairs::iterator pair);

  // In creation order, which the step keeps; each knows its place, so leaving is constant time.
  Followers<Rigidbody2D, BodyFollow> bodies_;
  Followers<Collider2D, ColliderFollow> colliders_;
  std::list<Joint2D*> joints_;
  uint64_t layersSeen_ = 0;  // GameObject::layerChanges() when the colliders' layers were read
  // Bodies with work around the step, so that the others cost nothing: kinematic ones (for
  // their trigger overlaps), ones with a frozen position axis and ones with a move to make.
  std::vector<Rigidbody2D*> kinematic_;
  std::vector<Rigidbody2D*> frozen_;
  std::vector<Rigidbody2D*> moveRequests_;
  std::unordered_map<uint32_t, Collider2D*> byId_;
  uint32_t nextId_ = 1;
  Pairs pairs_;
  // Per collider id, the ids it has a pair with, so that a collider's pairs are found at once.
  std::unordered_map<uint32_t, std::unordered_set<uint32_t>> partners_;
  // Keys of the pairs that may send stays (a side had a stay listener when they touched or
  // when listeners were last added), in pair order, and of the pairs left in limbo.
  std::set<uint64_t> listening_;
  uint64_t listenersSeen_ = 0;  // GameObject::stayListenersAdded() when listening_ was refound
  std::vector<uint64_t> limbo_;
  std::vector<ContactEvent> pending_;
  std::vector<ContactEvent> batch_;
  std::vector<KinematicOverlap> overlaps_;
  std::vector<KinematicOverlap> overlapScratch_;
  std::vector<Component*> receivers_;
  uint64_t stepIndex_ = 0;
  bool keepContacts_ = false;
};
