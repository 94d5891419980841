#pragma once
// A TNT crate (tag "TNT"): explodes when it hits something fast enough, when the rocket or a
// blast reaches it, or when a laser touches it; it never explodes twice. While a teleport
// carries it, requests to explode are dropped. Its blast takes at most 10 colliders.

#include <array>

#include "objects/Explosive.h"
#include "objects/Teleportable.h"

class Collider2D;

class TNT : public Explosive, public Teleportable {
 public:
  // The blast's result buffer: overlaps beyond these are ignored.
  static constexpr int kMaxResults = 10;
  // A contact above this squared relative speed sets the crate off.
  static constexpr float kImpactSpeed2 = 1.0f;

  bool didExplore = false;
  bool isTele = false;  // inside a teleport

  void Explore() override;
  void OnStartTele() override { isTele = true; }
  void OnDoneTele() override { isTele = false; }
  void OnCollisionEnter2D(const Collision2D& collision) override;

  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 private:
  std::array<Collider2D*, kMaxResults> listCollider{};
};
