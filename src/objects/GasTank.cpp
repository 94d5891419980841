/*
 * Sets off one blast at the tank on the first Explore, hands collisions to the ice-breaking check,
 * and builds tanks from level objects.
 */
#include "objects/GasTank.h"

#include "objects/IceBreaker.h"
#include "platform/scene/GameObject.h"

void GasTank::Explore() {
  if (didExplore) return;
  // Set before the blast, so an Explore that comes back during it does nothing.
  didExplore = true;
  blast.Explode(gameObject(), {});
}

void GasTank::OnCollisionEnter2D(const Collision2D& collision) { BreakIceBarOnHardHit(collision); }

void GasTank::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  GasTank& tank = object.AddComponent<GasTank>();
  BuildExplosive(tank, ObjectTag::GasTank, ExplosiveRenderer::Look::GasTank, {{0.5f, 0.8f}}, source, properties, build);
}
