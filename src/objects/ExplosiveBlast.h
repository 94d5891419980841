#pragma once
// The explosion of a TNT, a remote charge (TNT2) or a gas tank: a round crater in the terrain,
// a camera shake, the bomb effect, the explosive's object switched off, and then the blast acts
// on every collider within its circle. TNTs and gas tanks only reach what an "Unbreakable"
// block does not hide; a remote charge reaches everything.

#include <span>

#include "objects/Layers.h"
#include "platform/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/ObjectTag.h"

class Collider2D;
class GameObject;

class ExplosiveBlast {
 public:
  // A TNT set off by a crate's or a gas tank's blast waits this long; a gas tank goes at once,
  // and so does anything a remote charge sets off.
  static constexpr float kChainDelay = 0.14f;
  // The line-of-sight ray's length, world units.
  static constexpr float kSightLength = 10.0f;
  // An enemy flies at force × 0.5 units per second; rocks and loose blocks get force × 5.
  static constexpr float kEnemyThrow = 0.5f;
  static constexpr float kBodyPush = 5.0f;

  float force = 100.0f;
  float radius = 1.5f;                        // world units; the crater is twice as wide
  LayerMask layers = Layers::kEnemyLayer;     // searched, and met by the line-of-sight rays
  bool isRemote = false;                      // a remote charge: nothing blocks, chains at once

  // Explodes `explosive` (its tag names the killer and the explosion). `results` caps how many
  // colliders the blast takes; an empty span takes them all.
  void Explode(GameObject& explosive, std::span<Collider2D*> results) const;

 private:
  void Act(Collider2D& collider, Vector2 center, ObjectTag by) const;
  bool Blocked(Vector2 center, Vector2 direction) const;
};
