#pragma once
// A gas tank (tag "GasTank"): explodes when the rocket, a blast or a laser reaches it, never
// from an impact, and only once. It still breaks the ice bars it hits hard, and characters die
// when it strikes them hard (they check the tag). Its blast takes every collider in its circle.
// A teleport carries it like any body, and it may explode on the way.

#include "objects/Explosive.h"
#include "objects/Teleportable.h"

class GasTank : public Explosive, public Teleportable {
 public:
  bool didExplore = false;

  void Explore() override;
  void OnStartTele() override {}
  void OnDoneTele() override {}
  void OnCollisionEnter2D(const Collision2D& collision) override;

  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
