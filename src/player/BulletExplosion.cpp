/*
 * Resolves an explosion in one pass: a circle query fills the reused result buffer, then each
 * collider found is handled by its object's tag, in the order the query gave. LookAt casts a ray
 * from the centre and reports what it met first; the cases differ in what they make of a ray that
 * met nothing. Pushes grow with distance, since the offset from the centre is multiplied by the
 * force without being normalised.
 */
#include "player/BulletExplosion.h"

#include <span>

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

namespace {

// Characters are aimed at a little above their feet.
constexpr Vector2 kCharacterAim{0, 0.25f};

// What a line-of-sight ray met: nothing, a collider of the tag looked for, or something else.
enum class Sight { Nothing, Clear, Blocked };

struct Look {
  Sight sight = Sight::Nothing;
  const GameObject* met = nullptr;
};

// Only the first collider on the ray counts, and it is matched by tag, not by identity: an enemy
// standing behind another enemy still gives Clear. The ray ends after `length`, so a target point
// farther off can give Nothing. `met` is null only for Nothing.
Look LookAt(Vector2 from, Vector2 target, float length, LayerMask blockers, ObjectTag tag) {
  const RaycastHit2D hit = Physics2D::Raycast(from, target - from, length, blockers);
  if (!hit) return {};
  const GameObject& met = hit.collider->gameObject();
  return {met.tag == tag ? Sight::Clear : Sight::Blocked, &met};
}

void Push(const Collider2D& collider, Vector2 force) {
  if (Rigidbody2D* body = collider.attachedRigidbody()) body->AddForce(force, ForceMode2D::Force);
}

}  // namespace

int BulletExplosion::Apply(Vector2 center, float radius, const Settings& settings) {
  const int count = Physics2D::OverlapCircle(center, radius, settings.searched, std::span<Collider2D*>(results_));
  if (count == 0) return 0;
  Log::Info("Found enemy: {}", count);

  int hits = 0;
  // Slots from `count` on may still hold colliders of an earlier explosion, so they must not be
  // read.
  for (int i = 0; i < count; ++i) {
    const Collider2D& collider = *results_[static_cast<size_t>(i)];
    GameObject& object = collider.gameObject();
    const Vector2 position = object.transform().position();
    switch (object.tag) {
      case ObjectTag::Enemy: {
        const Vector2 target = position + kCharacterAim;
        const Look look = LookAt(center, target, radius, settings.sightBlockers, ObjectTag::Enemy);
        // Nothing counts as a hit here, like Clear: a collider can overlap the circle while its
        // aim point lies beyond the ray's reach.
        if (look.sight == Sight::Blocked) {
          Log::Info("block enemy :  {}", look.met->name);
          break;
        }
        if (Character* enemy = object.GetComponentInParent<Character>())
          enemy->TakeDamage(settings.killerTag, (target - center) * settings.force);
        ++hits;
        break;
      }
      case ObjectTag::Player:
      case ObjectTag::Hostage: {
        const bool isPlayer = object.tag == ObjectTag::Player;
        // Other colliders with these tags are passed over, and the loop goes on.
        if (!(isPlayer ? IsPlayerBody(object) : IsHostageBody(object))) break;
        const Vector2 target = position + kCharacterAim;
        const Look look = LookAt(center, target, radius, settings.sightBlockers, object.tag);
        if (look.sight == Sight::Blocked) {
          Log::Info("{} :  {}", isPlayer ? "block player" : "block hostage", look.met->name);
        } else {
          Push(collider, (target - center) * settings.force);
          if (Character* character = object.GetComponentInParent<Character>()) character->TakeDamage(settings.killerTag);
        }
        // Whoever reaches the player or a hostage goes no further down the list.
        return hits;
      }
      case ObjectTag::Rock:
      case ObjectTag::Unbreakable: {
        // Pushed only when the ray really reaches a body of the same kind.
        if (LookAt(center, position, radius, settings.sightBlockers, object.tag).sight != Sight::Clear) break;
        if (Rigidbody2D* body = collider.attachedRigidbody()) {
          // Forces do not move a kinematic body, so it turns dynamic first. With force 2, a rock 3
          // units to the right is pushed by 3 * 2 * 50 = 300.
          body->SetIsKinematic(false);
          body->AddForce((position - center) * (settings.force * kBodyPushFactor), ForceMode2D::Force);
        }
        break;
      }
      case ObjectTag::TNT:
      case ObjectTag::GasTank: {
        // Unlike an enemy, an explosive stays untouched when the ray meets nothing.
        const Look look = LookAt(center, position, radius, settings.sightBlockers, object.tag);
        if (look.sight == Sight::Blocked) {
          Log::Info("block {} :  {}", ToString(object.tag), look.met->name);
        } else if (look.sight == Sight::Clear) {
          if (Explorable* explosive = object.GetComponentInParent<Explorable>()) explosive->Explore();
        }
        break;
      }
      case ObjectTag::IceBar: {
        const Look look = LookAt(center, position, radius, settings.sightBlockers, ObjectTag::IceBar);
        if (look.sight == Sight::Blocked) {
          // Ice burns on an empty ray as well as on a clear one.
          Log::Info("block ice :  {}", look.met->name);
        } else if (Burnable* bar = IceBarOf(object)) {
          bar->Burn();
        }
        break;
      }
      default:
        break;
    }
  }
  return hits;
}
