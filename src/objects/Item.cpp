/*
 * Lets an item act on the body that touches it. Trigger and collision callbacks both end in Meet,
 * so the effect is the same whether or not the collider is a trigger. Meet decides by the item's
 * own tag, which Build sets: a drill item gives the rocket its drill and disappears, a kill item
 * damages characters and stays.
 */
#include "objects/Item.h"

#include "audio/SoundManage.h"
#include "core/GameLinks.h"
#include "core/LevelObjectKinds.h"
#include "effects/EffectManage.h"
#include "objects/Character.h"
#include "objects/CharacterBodies.h"
#include "objects/PickupRenderer.h"
#include "objects/RoundShape.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"
#include "player/BulletController.h"

namespace {
constexpr Vector2 kDefaultSize{1.0f, 1.0f};  // a point object's item, world units
}  // namespace

void Item::OnTriggerEnter2D(Collider2D& other) { Meet(other.gameObject()); }

void Item::OnCollisionEnter2D(const Collision2D& collision) { Meet(*collision.gameObject); }

void Item::Meet(GameObject& body) {
  // GiveDrill sets IsOk, so a drill is taken once; the kill branch leaves it alone and can strike
  // again.
  if (IsOk) return;
  const ObjectTag own = gameObject().tag;
  if (own == ObjectTag::Item_Drill && body.tag == ObjectTag::Bullet) {
    GiveDrill(body);
  } else if (own == ObjectTag::KillCharacter &&
             (IsPlayerBody(body) || IsHostageBody(body) || body.tag == ObjectTag::Enemy)) {
    // The touching collider may sit on a child object, so the Character is looked up through the
    // parents.
    if (Character* character = body.GetComponentInParent<Character>()) character->TakeDamage(own);
  }
}

void Item::GiveDrill(GameObject& rocket) {
  if (BulletController* bullet = rocket.GetComponentInParent<BulletController>()) bullet->TurnOnDrill();
  // The pickup is used up even when no BulletController was found above.
  IsOk = true;
  gameObject().SetActive(false);
  if (SoundManage::Instance) SoundManage::Instance->PlayMedicineEat();
  if (EffectManage::Instance) EffectManage::Instance->TurnOnGetDrillEffect(transform().position());
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnPickup(gameObject().name, "drill");
}

void Item::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  // One radius serves both collider and drawing, so the look matches what can be touched.
  const float radius = RoundShapeRadius(source, kDefaultSize, build);
  const std::string tag = properties.String("tag", "Item_Drill");  // "Item_Drill" or "KillCharacter"
  if (tag == "KillCharacter") {
    object.tag = ObjectTag::KillCharacter;
  } else {
    // A wrong tag is reported and the item is then built as a drill.
    if (tag != "Item_Drill") build.Problem(source, "an Item's tag is \"Item_Drill\" or \"KillCharacter\", not \"" + tag + "\"");
    object.tag = ObjectTag::Item_Drill;
  }
  object.AddComponent<Item>();
  // A kill item is solid unless it says otherwise; a drill pickup is a trigger the rocket flies through.
  const bool isTrigger = properties.Bool("isTrigger", object.tag == ObjectTag::Item_Drill);
  object.AddComponent<CircleCollider2D>(radius).SetTrigger(isTrigger);
  const auto look = object.tag == ObjectTag::Item_Drill ? PickupRenderer::Look::Drill : PickupRenderer::Look::Kill;
  object.AddComponent<PickupRenderer>(look, radius);
}
