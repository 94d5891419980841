/*
 * Turns a level object's outline into a destructible sprite on the ground layer, with a wood look
 * when it is dynamic and an earth look otherwise.
 */
#include "objects/Ground.h"

#include "objects/Layers.h"
#include "objects/TerrainOutline.h"
#include "objects/TerrainRenderer.h"
#include "platform/physics/DestructibleSprite.h"
#include "platform/scene/GameObject.h"

void Ground::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  const bool isDynamic = properties.Bool("isDynamic", false);  // a loose block that falls
  const auto outline = LocalTerrainOutline(source, build);
  // Without an outline the object gets no tag, layer or components here.
  if (!outline) return;
  object.tag = ObjectTag::Ground;
  object.SetLayer(Layers::kGround);
  DestructibleSprite& sprite = object.AddComponent<DestructibleSprite>(std::vector<std::vector<Vector2>>{*outline}, isDynamic);
  TerrainRenderer::AttachTo(sprite, isDynamic ? TerrainRenderer::Look::Wood : TerrainRenderer::Look::Earth);
}
