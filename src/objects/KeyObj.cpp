/*
 * Lets a rocket take a key once for each mode and level name. The stored preference ties the plays
 * together: the start check reads it to hide a key already taken, and the trigger handler writes
 * it in one transaction with the key count. Effect, sound and the pickup report follow once that
 * transaction's block has closed.
 */
#include "objects/KeyObj.h"

#include "audio/SoundManage.h"
#include "core/GameLinks.h"
#include "core/LevelManage.h"
#include "core/LevelObjectKinds.h"
#include "effects/EffectManage.h"
#include "objects/PickupRenderer.h"
#include "objects/RoundShape.h"
#include "platform/Prefs.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

namespace {
constexpr Vector2 kDefaultSize{1.0f, 1.0f};  // a point object's key, world units
}  // namespace

std::string KeyObj::PrefKey() const {
  const int mode = LevelManage::Instance ? LevelManage::Instance->currentMode : kLevelModeNormal;
  const GameObject* parent = gameObject().parent();
  // Keys under grandparents of the same name share one preference within a mode; without a
  // grandparent the last part stays empty.
  const GameObject* grandparent = parent ? parent->parent() : nullptr;
  return "KEY_mode" + std::to_string(mode) + "_" + (grandparent ? grandparent->name : std::string());
}

void KeyObj::Start() {
  if (Prefs::HasKey(PrefKey())) gameObject().SetActive(false);
}

void KeyObj::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().tag != ObjectTag::Bullet) return;
  const Vector2 position = transform().position();
  gameObject().SetActive(false);
  {
    // The key counted and the pickup marked as taken together: a game killed in between would
    // otherwise give this key again in the next play.
    auto transaction = Prefs::Transaction();
    // The link may be absent; the pickup is still marked as taken.
    if (KeysLink* keys = GameLinks::Get().keys) keys->CollectKey(position);
    Prefs::SetInt(PrefKey(), 1);
  }
  if (EffectManage::Instance) EffectManage::Instance->TurnOnGetKey(position);
  if (SoundManage::Instance) SoundManage::Instance->Play_CollectKey();
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnPickup(gameObject().name, "key");
}

void KeyObj::Build(GameObject& object, const LevelFileObject& source, ObjectProperties&, LevelBuild& build) {
  // One radius serves both the trigger and the drawing, so the key is taken where it is seen.
  const float radius = RoundShapeRadius(source, kDefaultSize, build);
  object.AddComponent<KeyObj>();
  object.AddComponent<CircleCollider2D>(radius).SetTrigger(true);
  object.AddComponent<PickupRenderer>(PickupRenderer::Look::Key, radius);
}
