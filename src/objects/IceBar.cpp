/*
 * Builds an ice bar as a parent with the body and two children, the ice sprite and the hidden
 * snow, and takes it through breaking. A change to the sprite makes the pins check again; a split
 * frees the pins and breaks the bar, while Burn breaks it directly. Both ways go through Shatter,
 * which swaps ice for snow, and end in a delayed ClearAll that switches the whole object off.
 */
#include "objects/IceBar.h"

#include "audio/SoundManage.h"
#include "core/LevelObjectKinds.h"
#include "objects/IceBarRenderer.h"
#include "objects/Layers.h"
#include "objects/Pin_IceBar.h"
#include "objects/TerrainOutline.h"
#include "platform/physics/DestructibleSprite.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void IceBar::Shatter() {
  // The engine keeps a component for its object's life: a switched-off body is a destroyed one.
  if (Rigidbody2D* body = gameObject().GetComponent<Rigidbody2D>()) body->SetEnabled(false);
  if (snow) snow->SetActive(true);
  if (meshRenderer) meshRenderer->SetEnabled(false);
}

void IceBar::Burn() {
  // Build creates the ice before the snow, so the front child is the ice; that order must stay.
  if (!gameObject().children().empty()) gameObject().children().front()->SetActive(false);
  if (SoundManage::Instance) SoundManage::Instance->Play_IceBroken();
  Shatter();
  Invoke([this] { ClearAll(); }, kClearAfterBurnSeconds);
}

void IceBar::OnSplitDone(const std::vector<DestructibleSprite*>& pieces) {
  // The pieces stay below the bar, drawn and cleared with it; the bar breaks as a whole.
  for (DestructibleSprite* piece : pieces) piece->gameObject().tag = ObjectTag::IceBar;
  InvokeClear();
}

void IceBar::InvokeClear() {
  // The pins are released before Shatter switches off the body they are joined to.
  for (Pin_IceBar* pin : listPin) pin->RemoveConnectedBody();
  Shatter();
  Invoke([this] { ClearAll(); }, kClearAfterSplitSeconds);
}

void IceBar::ActivePin() {
  for (Pin_IceBar* pin : listPin) pin->isChecking = true;
}

void IceBar::ClearAll() { gameObject().SetActive(false); }

void IceBar::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  const std::vector<const LevelFileObject*> pins = properties.Objects("listPin", {"Pin_IceBar"});  // the pins holding it
  const auto outline = LocalTerrainOutline(source, build);
  if (!outline) return;
  IceBar& bar = object.AddComponent<IceBar>();
  Rigidbody2D& body = object.AddComponent<Rigidbody2D>();
  body.SetUseAutoMass(true);

  GameObject& ice = object.scene().CreateObject("Ice", &object);
  ice.tag = ObjectTag::IceBar;
  ice.SetLayer(Layers::kIceBar);
  DestructibleSprite& sprite = ice.AddComponent<DestructibleSprite>(std::vector<std::vector<Vector2>>{*outline}, false);
  // Both callbacks hold a reference to the bar, which sits on the sprite's parent object.
  sprite.onModified.push_back([&bar] { bar.ActivePin(); });
  sprite.onSplit.push_back([&bar](const std::vector<DestructibleSprite*>& pieces) { bar.OnSplitDone(pieces); });

  GameObject& snow = object.scene().CreateObject("Snow", &object);
  snow.AddComponent<SnowRenderer>(*outline);
  snow.SetActive(false);
  bar.snow = &snow;
  bar.meshRenderer = &object.AddComponent<IceBarRenderer>();

  // Joining the pins waits in build.links, since a pin may be built later than its bar; targets
  // without a Pin_IceBar are skipped.
  build.links.push_back([&bar, &body, pins](LevelBuild& linked) {
    for (const LevelFileObject* target : pins) {
      GameObject* built = linked.Built(target);
      Pin_IceBar* pin = built ? built->GetComponent<Pin_IceBar>() : nullptr;
      if (!pin) continue;
      bar.listPin.push_back(pin);
      pin->joint->SetConnectedBody(&body);
    }
  });
}
