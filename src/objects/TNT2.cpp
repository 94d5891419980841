/*
 * Gives its blast an empty result buffer instead of TNT's fixed one, and marks it remote when
 * built.
 */
#include "objects/TNT2.h"

#include "platform/scene/GameObject.h"

void TNT2::Explore() { blast.Explode(gameObject(), {}); }

void TNT2::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  TNT2& charge = object.AddComponent<TNT2>();
  charge.blast.isRemote = true;
  BuildExplosive(charge, ObjectTag::TNT2, ExplosiveRenderer::Look::RemoteCharge, {{0.8f, 0.55f}}, source, properties, build);
}
