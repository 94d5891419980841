/*
 * Keeps a wooden bar still until it is cut. Build puts the wood on a child object with a kinematic
 * body, listens to its sprite and queues a link step that joins the body to its pins. From then on
 * a change or split of the sprite runs ActivePin, which makes the pins check again and releases
 * the body.
 */
#include "objects/WoodBarPinned.h"

#include "core/LevelObjectKinds.h"
#include "objects/Layers.h"
#include "objects/Pin_WoodBar.h"
#include "objects/TerrainOutline.h"
#include "objects/TerrainRenderer.h"
#include "platform/physics/DestructibleSprite.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void WoodBarPinned::ActivePin() {
  for (Pin_WoodBar* pin : listPin) pin->CheckNew();
  if (rigidBar) rigidBar->SetIsKinematic(false);
}

void WoodBarPinned::OnSplitDone(const std::vector<DestructibleSprite*>& pieces) {
  // Pieces split off later are cut in their turn.
  for (size_t i = 1; i < pieces.size(); ++i) Listen(*pieces[i]);
  ActivePin();
}

void WoodBarPinned::Listen(DestructibleSprite& sprite) {
  sprite.onModified.push_back([this] { AlPhaModified(); });
  sprite.onSplit.push_back([this](const std::vector<DestructibleSprite*>& pieces) { OnSplitDone(pieces); });
}

void WoodBarPinned::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties,
                          LevelBuild& build) {
  const std::vector<const LevelFileObject*> pins = properties.Objects("listPin", {"Pin_WoodBar"});  // the pins holding it
  const auto outline = LocalTerrainOutline(source, build);
  if (!outline) return;
  WoodBarPinned& bar = object.AddComponent<WoodBarPinned>();
  object.tag = ObjectTag::WoodBarPinned;

  // Falling pieces hit like ground.
  GameObject& wood = object.scene().CreateObject("Bar", &object);
  wood.tag = ObjectTag::Ground;
  wood.SetLayer(Layers::kGround);
  bar.destrucitble = &wood.AddComponent<DestructibleSprite>(std::vector<std::vector<Vector2>>{*outline}, true);
  // Relies on the DestructibleSprite having brought a Rigidbody2D with it, since the next line
  // uses the pointer unchecked.
  bar.rigidBar = wood.GetComponent<Rigidbody2D>();
  bar.rigidBar->SetIsKinematic(true);
  bar.Listen(*bar.destrucitble);
  TerrainRenderer::AttachTo(*bar.destrucitble, TerrainRenderer::Look::Wood);

  // Joining waits for the link step because a pin may be built after the bar. The pin list is
  // captured by value, as the local one is gone by then.
  build.links.push_back([&bar, pins](LevelBuild& linked) {
    for (const LevelFileObject* target : pins) {
      GameObject* built = linked.Built(target);
      Pin_WoodBar* pin = built ? built->GetComponent<Pin_WoodBar>() : nullptr;
      // A target that was not built, or has no Pin_WoodBar, is skipped and the other pins still
      // hold.
      if (!pin) continue;
      bar.listPin.push_back(pin);
      pin->joint->SetConnectedBody(bar.rigidBar);
    }
  });
}
