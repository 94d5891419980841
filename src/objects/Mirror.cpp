/*
 * Gives a level object one outline for both collider and drawing; without a valid outline the
 * object stays unchanged.
 */
#include "objects/Mirror.h"

#include "objects/Layers.h"
#include "objects/MirrorRenderer.h"
#include "objects/TerrainOutline.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

void Mirror::Build(GameObject& object, const LevelFileObject& source, ObjectProperties&, LevelBuild& build) {
  const auto outline = LocalTerrainOutline(source, build);
  if (!outline) return;
  // Laser::Hit lets a beam go on from this tag, and kDefault is among the layers that stop its
  // rays.
  object.tag = ObjectTag::ReflectLaser;
  object.SetLayer(Layers::kDefault);
  object.AddComponent<PolygonCollider2D>().SetPoints(*outline);
  object.AddComponent<MirrorRenderer>(*outline);
}
