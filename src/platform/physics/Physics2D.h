#pragma once
// Game code's access to the running engine's physics world (see PhysicsWorld.h): queries, the
// layer matrix and global settings.

#include <limits>
#include <span>
#include <vector>

#include "platform/Vector2.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/LayerMask.h"

class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Colliders on `mask` whose shape (not just its bounding box) overlaps the circle, into the
  // caller's buffer until it is full; returns how many were stored. Allocates nothing.
  static int OverlapCircle(Vector2 center, float radius, LayerMask mask, std::span<Collider2D*> results);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask mask = LayerMask::All());
  // The first collider on `mask` along the ray. Triggers are hit unless queriesHitTriggers is
  // off; a ray starting inside a collider hits it at distance 0 with the normal against the ray,
  // unless queriesStartInColliders is off. Edges are hit from both sides.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              LayerMask mask = LayerMask::All());

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static LayerMask GetLayerCollisionMask(int layer);

  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool on);
  static bool autoSimulation();
  static void SetAutoSimulation(bool on);
};
