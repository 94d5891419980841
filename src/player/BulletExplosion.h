#pragma once
// The area half of the rocket's explosion, which runs one frame after the blast: it finds what
// lies within reach of the explosion point and, for each object that the explosion can see,
// hurts, pushes or sets it off. Part of the rocket; its result buffer of 10 colliders is made
// once and reused by every explosion, and overlaps beyond the tenth are ignored.

#include <array>

#include "platform/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/ObjectTag.h"

class Collider2D;
struct RaycastHit2D;

class BulletExplosion {
 public:
  static constexpr int kMaxResults = 10;
  // How much harder rocks and unbreakable blocks are pushed than by the force factor alone.
  static constexpr float kBodyPushFactor = 50.0f;

  struct Settings {
    float force = 0.0f;        // push factor
    LayerMask searched;        // what the explosion acts on
    LayerMask sightBlockers;   // what its line-of-sight rays meet
    ObjectTag killerTag = ObjectTag::Bullet;
  };

  // Acts on what lies within `radius` of `center` in line of sight; returns how many enemies it
  // hurt (0 is a failed shot). Reaching the player or a hostage ends the list there.
  int Apply(Vector2 center, float radius, const Settings& settings);

 private:
  std::array<Collider2D*, kMaxResults> results_{};
};
