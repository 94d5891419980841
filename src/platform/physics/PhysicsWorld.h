#pragma once
// The 2D physics world of the running engine: gravity, the layer collision matrix, the fixed
// step and the queries. Rigidbody2D, Collider2D and Joint2D components put their bodies, shapes
// and joints into it; Physics2D reaches it from game code. Box2D stays behind Impl.
//
// Each Step: transforms moved by code teleport their bodies, MovePosition targets and
// constraints are applied, the world advances, moved bodies write their pose back to their
// transforms, and then the contact notices of the step go to the components. The notices run
// after the world is unlocked, so a handler may change, disable or destroy anything at once.

#include <memory>
#include <span>
#include <vector>

#include "platform/Vector2.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/LayerMask.h"

class PhysicsWorld {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  // A ray given without a length, or an infinite one, stops this far from its origin.
  static constexpr float kMaximumRayLength = 10000.0f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Step(float seconds);

  Vector2 gravity() const;  // (0, -9.81) at start
  void SetGravity(Vector2 gravity);

  // The layer matrix: every pair of layers collides unless ignored. Symmetric.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  LayerMask GetLayerCollisionMask(int layer) const;

  // The engine steps the world after each fixed update while this is on (the default).
  bool autoSimulation() const { return autoSimulation_; }
  void SetAutoSimulation(bool on) { autoSimulation_ = on; }
  // Queries report triggers too unless this is off.
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
  // A ray that starts inside a collider hits it at distance 0 unless this is off.
  bool queriesStartInColliders() const { return queriesStartInColliders_; }
  void SetQueriesStartInColliders(bool on) { queriesStartInColliders_ = on; }

  // Colliders on `mask` whose shape overlaps the circle, each once, into `results` until it is
  // full; returns how many were stored. Allocates nothing.
  int OverlapCircle(Vector2 center, float radius, LayerMask mask, std::span<Collider2D*> results);
  // Every such collider.
  std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask mask);
  // The first collider on `mask` along the ray; `direction` need not be unit length.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask);

  // Internal state of the physics layer, defined in its implementation files.
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
  bool autoSimulation_ = true;
  bool queriesHitTriggers_ = true;
  bool queriesStartInColliders_ = true;
};
