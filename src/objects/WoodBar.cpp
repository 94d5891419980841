/*
 * Builds a loose plank from a destructible sprite and a wood renderer, with a split callback that
 * turns cut-off pieces into ground.
 */
#include "objects/WoodBar.h"

#include "objects/Layers.h"
#include "objects/TerrainOutline.h"
#include "objects/TerrainRenderer.h"
#include "platform/physics/DestructibleSprite.h"
#include "platform/scene/GameObject.h"

void WoodBar::OnSplitDone(const std::vector<DestructibleSprite*>& pieces) {
  // Index 0 is the sprite that was cut, whose object Build has already tagged.
  for (size_t i = 1; i < pieces.size(); ++i) {
    GameObject& piece = pieces[i]->gameObject();
    // Makes the piece a sibling of the bar, not its child.
    piece.SetParent(gameObject().parent());
    piece.tag = ObjectTag::Ground;
  }
}

void WoodBar::Build(GameObject& object, const LevelFileObject& source, ObjectProperties&, LevelBuild& build) {
  const auto outline = LocalTerrainOutline(source, build);
  if (!outline) return;
  WoodBar& bar = object.AddComponent<WoodBar>();
  object.tag = ObjectTag::Ground;
  object.SetLayer(Layers::kGround);
  DestructibleSprite& sprite = object.AddComponent<DestructibleSprite>(std::vector<std::vector<Vector2>>{*outline}, true);
  sprite.onSplit.push_back([&bar](const std::vector<DestructibleSprite*>& pieces) { bar.OnSplitDone(pieces); });
  TerrainRenderer::AttachTo(sprite, TerrainRenderer::Look::Wood);
}
