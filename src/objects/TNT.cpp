/*
 * Blasts through Explore, which hard contacts call too; two flags decide whether a request counts.
 */
#include "objects/TNT.h"

#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"

void TNT::Explore() {
  if (isTele || didExplore) return;
  // Set before the blast, so a request arriving during it is ignored.
  didExplore = true;
  blast.Explode(gameObject(), listCollider);
}

void TNT::OnCollisionEnter2D(const Collision2D& collision) {
  // Ropes carry crates and teleports swallow them without a bump.
  const ObjectTag other = collision.gameObject->tag;
  if (other == ObjectTag::Rope || other == ObjectTag::Teleport) return;
  // Comparing squares avoids a root; a speed of exactly 1 does not explode.
  if (collision.relativeVelocity.SqrMagnitude() > kImpactSpeed2) Explore();
}

void TNT::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  TNT& crate = object.AddComponent<TNT>();
  BuildExplosive(crate, ObjectTag::TNT, ExplosiveRenderer::Look::Crate, {{0.6f, 0.6f}}, source, properties, build);
}
