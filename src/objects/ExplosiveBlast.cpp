/*
 * Carries out one explosion in a fixed order: Explode cuts the terrain, starts the shake, effect
 * and event, switches the explosive off, and only then hands the colliders it finds to Act. Act
 * chooses the response from the kind of body or its tag and, for nearly all of them, first asks
 * Blocked whether a block hides the target. The blast's own fields stay unchanged throughout.
 */
#include "objects/ExplosiveBlast.h"

#include <exception>
#include <vector>

#include "core/GameLinks.h"
#include "objects/Burnable.h"
#include "objects/Character.h"
#include "objects/CharacterBodies.h"
#include "objects/Explorable.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "player/CameraShake.h"
#include "player/StampController_Qelm.h"

namespace {

constexpr float kShakeMagnitude = 0.1f;
constexpr float kShakeSeconds = 0.15f;

void Throw(Rigidbody2D* body, Vector2 force) {
  if (!body) return;
  // A kinematic body ignores forces, so it has to become dynamic before the push.
  body->SetIsKinematic(false);
  body->AddForce(force, ForceMode2D::Force);
}

}  // namespace

void ExplosiveBlast::Explode(GameObject& explosive, std::span<Collider2D*> results) const {
  const Vector2 center = explosive.transform().position();
  const ObjectTag by = explosive.tag;
  if (StampController_Qelm* cutter = StampController_Qelm::Instance) {
    // A failed cut leaves the terrain as it is; the explosion goes on.
    try {
      // The last argument is the crater's width: a radius of 1.5 cuts a hole 3 units across.
      cutter->StampTNT(center, center, 2.0f * radius);
    } catch (const std::exception& error) {
      Log::Warning("{}: crater not cut: {}", explosive.name, error.what());
    }
  }
  CameraShake::ShakeHandle(kShakeMagnitude, kShakeSeconds);
  if (EffectsLink* effects = GameLinks::Get().effects) effects->TurnOnExploreBomb(center);
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnExplosion(center, by);
  // From here on the explosive's own colliders take no part in the search or the rays.
  explosive.SetActive(false);

  std::vector<Collider2D*> all;
  std::span<Collider2D*> found;
  if (results.empty()) {
    all = Physics2D::OverlapCircleAll(center, radius, layers);
    found = all;
  } else {
    // The search fills the caller's buffer and returns how many it wrote; first() drops the stale
    // entries behind them.
    found = results.first(static_cast<size_t>(Physics2D::OverlapCircle(center, radius, layers, results)));
  }
  for (Collider2D* collider : found) Act(*collider, center, by);
}

bool ExplosiveBlast::Blocked(Vector2 center, Vector2 direction) const {
  if (isRemote || direction.SqrMagnitude() == 0.0f) return false;
  const RaycastHit2D hit = Physics2D::Raycast(center, direction, kSightLength, layers);
  // Only the nearest hit counts: a block behind the target does not hide it when the ray meets the
  // target first. A ray that meets nothing leaves the way open.
  return hit && hit.collider->gameObject().tag == ObjectTag::Unbreakable;
}

void ExplosiveBlast::Act(Collider2D& collider, Vector2 center, ObjectTag by) const {
  GameObject& object = collider.gameObject();
  const Vector2 d = object.transform().position() - center;
  const Vector2 away = d.Normalized();
  // Bodies of the player and hostages are recognised before the tag is looked at, and the return
  // keeps them out of the switch. They take damage without a throw.
  if (IsPlayerBody(object) || IsHostageBody(object)) {
    if (Character* character = object.GetComponentInParent<Character>(); character && !Blocked(center, d))
      character->TakeDamage(by);
    return;
  }
  switch (object.tag) {
    case ObjectTag::Enemy:
      // With the default force of 100 the enemy is thrown at 100 × 0.5 = 50, pointing away from
      // the centre.
      if (Character* character = object.GetComponentInParent<Character>(); character && !Blocked(center, d))
        character->TakeDamage(by, away * (force * kEnemyThrow));
      break;
    case ObjectTag::Rock:
      if (!Blocked(center, d)) Throw(collider.attachedRigidbody(), away * (force * kBodyPush));
      break;
    case ObjectTag::Unbreakable:
      // Loose blocks are thrown whatever stands between; fixed ones have no body.
      if (!isRemote) Throw(collider.attachedRigidbody(), away * (force * kBodyPush));
      break;
    case ObjectTag::TNT:
    case ObjectTag::GasTank:
      // There is no case for TNT2, so a blast does not set off a waiting remote charge. An
      // explosive that goes off at once does so inside this loop, before the remaining colliders
      // are handled.
      if (Explorable* explosive = object.GetComponentInParent<Explorable>(); explosive && !Blocked(center, d)) {
        if (object.tag == ObjectTag::TNT && !isRemote)
          explosive->ExploreDelay(kChainDelay);
        else
          explosive->Explore();
      }
      break;
    case ObjectTag::IceBar:
      if (!Blocked(center, d)) BurnIceBar(object);
      break;
    default:
      break;
  }
}
