/*
 * Builds solid rock whose collider and renderer share one local outline.
 */
#include "objects/Unbreakable.h"

#include "objects/Layers.h"
#include "objects/TerrainOutline.h"
#include "objects/TerrainRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

void Unbreakable::Build(GameObject& object, const LevelFileObject& source, ObjectProperties&, LevelBuild& build) {
  const auto outline = LocalTerrainOutline(source, build);
  // The problem is already reported; the object stays without tag, layer or components.
  if (!outline) return;
  object.tag = ObjectTag::Unbreakable;
  object.SetLayer(Layers::kUnbreakable);
  object.AddComponent<PolygonCollider2D>().SetPoints(*outline);
  // The shape is fixed, as this object gets no DestructibleSprite to draw from.
  object.AddComponent<TerrainRenderer>(TerrainRenderer::Look::Stone, TerrainShape({*outline}));
}
