/*
 * Runs an enemy from its idle clips to its corpse. Collisions go to ContactAlive or ContactDead
 * depending on bIsAlive; the first weighs what hit the enemy, how hard and from where, and kills
 * through TakeDamage, which leads to Dead. Dead works once per life: it reports the kill, swaps
 * the standing collider for the corpse object and picks the death clips. Jetpack enemies instead
 * fall through a three-clip sequence that their first contact after death finishes, and shield
 * enemies can survive blows from above.
 */
#include "objects/Enemy.h"

#include "core/GameController.h"
#include "core/GameLinks.h"
#include "core/LevelObjectKinds.h"
#include "objects/Burnable.h"
#include "objects/Layers.h"
#include "objects/SortingOrders.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace {
constexpr int kDeadEnemyLayer = Layers::kDeadEnemy;
// A contact point this far above the enemy's feet is a blow on the head.
constexpr float kFromAboveHeight = 0.2f;

SoundLink* Sound() { return GameLinks::Get().sound; }
// False as well when there is no game controller.
bool IsPlaying() { return GameController::Instance && GameController::Instance->isPlaying; }
}  // namespace

void Enemy::Start() {
  Setup();
  rgbd = gameObject().GetComponent<Rigidbody2D>();
  thisCollider = gameObject().GetComponent<Collider2D>();
  if (!anim) anim = gameObject().GetComponent<SkeletonAnimation>();
  if (!normalColliderObject) Log::Error("enemy \"{}\" has no corpse collider object", gameObject().name);
  Idle();
}

void Enemy::Update() {
  if (delayStartTimer >= 0) delayStartTimer -= static_cast<float>(Time::deltaTime());
}

// Limits impact sounds: a pass closes the gate until Update has run the 0.2 s timer below zero.
bool Enemy::PassImpactGate() {
  if (delayStartTimer >= 0) return false;
  delayStartTimer = 0.2f;
  return true;
}

// Between includes both ends, hence size - 1. An empty list or a missing skeleton leaves the
// current clip playing.
void Enemy::PlayRandom(const std::vector<std::string>& names, bool loop) {
  if (!anim || names.empty()) return;
  const int index = Engine::Current().random().Between(0, static_cast<int>(names.size()) - 1);
  anim->SetAnimation(0, names[static_cast<size_t>(index)], loop);
}

void Enemy::Idle() {
  if (bIsAlive) PlayRandom(idles, true);
}

void Enemy::Scared() {
  if (bIsAlive) PlayRandom(scares, true);
}

void Enemy::Lose() { PlayRandom(loses, true); }

// Chooses the index here rather than through PlayRandom because the clip's length is needed too: a
// 1.5 s clip loops for 4.5 s before the enemy returns to idling.
void Enemy::Win() {
  if (!bIsAlive || wins.empty()) return;
  const size_t index = static_cast<size_t>(Engine::Current().random().Between(0, static_cast<int>(wins.size()) - 1));
  if (anim) anim->SetAnimation(0, wins[index], true);
  if (Sound()) Sound()->Play_Laugh_Enemy();
  if (IsPlaying()) Invoke([this] { WinToIdle(); }, 3.0 * (anim ? anim->Duration(wins[index]) : 0.0f));
}

// Checked again because play may have ended during the delay.
void Enemy::WinToIdle() {
  if (IsPlaying()) Idle();
}

void Enemy::TakeDamage(ObjectTag killerTag) {
  if (bIsAlive) Dead(killerTag);
}

void Enemy::TakeDamage(ObjectTag killerTag, Vector2 force) {
  if (bIsAlive) Dead(killerTag, force);
}

void Enemy::Dead(ObjectTag killerTag) {
  if (!bIsAlive) return;
  Log::Info("{} was killed by {}", gameObject().name, ToString(killerTag));
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnKilled(gameObject().name, killerTag);
  // Cleared before the controller is told, so further damage during that call is ignored.
  bIsAlive = false;
  gameObject().SetLayer(kDeadEnemyLayer);
  if (GameController::Instance) GameController::Instance->OnEnemyKilled();
  if (Sound()) Sound()->Play_HurtEnemy();

  // The standing body goes and the corpse's own collider, a child object, takes over contacts.
  if (thisCollider) thisCollider->SetEnabled(false);
  if (normalColliderObject) normalColliderObject->SetActive(true);
  for (GameObject* part : normalColliderObjectChangeOrder) {
    part->SetLayer(kDeadEnemyLayer);
    part->tag = ObjectTag::EnemyDead;
  }
  if (isJetpack) {
    // A hovering enemy is kinematic; making it dynamic lets it fall. The early return leaves its
    // clips to the sequence and ContactDead.
    if (rgbd) rgbd->SetIsKinematic(false);
    StartSequence(JetpackDeathIE());
    return;
  }
  if (isShield) {
    if (shieldObject) {
      shieldObject->SetActive(false);
      shieldObject->tag = ObjectTag::EnemyDead;
    }
    // Lifts the frozen rotation too, so the body can topple.
    if (rgbd) rgbd->SetConstraints(RigidbodyConstraints2D::None);
  }
  if (killerTag == ObjectTag::Water_Toxic) {
    PlayRandom(deadToxics, false);
    if (bubbleToxicObject) bubbleToxicObject->SetActive(true);
  } else {
    PlayRandom(deads, false);
  }
}

void Enemy::Dead(ObjectTag killerTag, Vector2 force) {
  // Remembered because Dead clears the flag: only the blow that kills may set the velocity, not
  // later ones on the corpse.
  const bool wasAlive = bIsAlive;
  Dead(killerTag);
  if (wasAlive && !isJetpack && rgbd) rgbd->SetVelocity(force);
}

// Plays the first death clip once, then loops the second while the body is still falling. The
// third, the landing, belongs to ContactDead, which is why fewer than three clips end the sequence
// at once.
Sequence Enemy::JetpackDeathIE() {
  didTouchGroundAfterDie = false;
  if (!anim || deads.size() < 3) co_return;
  anim->SetAnimation(0, deads[0], false);
  co_await WaitForSeconds(anim->Duration(deads[0]));
  // A contact during the first clip has already chosen the final one, which this loop must not
  // replace.
  if (!didTouchGroundAfterDie) anim->SetAnimation(0, deads[1], true);
}

// Only the jetpack branch of ContactDead sets didTouchGroundAfterDie, so a jetpack corpse handles
// one contact while other corpses keep handling theirs.
void Enemy::OnCollisionEnter2D(const Collision2D& collision) {
  if (bIsAlive)
    ContactAlive(collision);
  else if (!didTouchGroundAfterDie)
    ContactDead(collision);
}

// True when the ray meets nothing in ObstacleMask or first meets something with this enemy's own
// tag; a shield carries another tag and gives false.
bool Enemy::ShieldMissed(Vector2 origin, Vector2 direction, float length) const {
  const RaycastHit2D hit = Physics2D::Raycast(origin, direction, length, ObstacleMask);
  return !hit || hit.collider->gameObject().tag == gameObject().tag;
}

// Speeds are compared squared: v2 > 3 means faster than about 1.73 units per second. Several
// checks can match one contact, but after the first fatal one TakeDamage does nothing, so the
// first killer counts.
void Enemy::ContactAlive(const Collision2D& collision) {
  const ObjectTag other = collision.gameObject->tag;
  const float v2 = collision.relativeVelocity.SqrMagnitude();
  const Vector2 position = transform().position();
  // Without contact points the enemy's own position stands in, which never counts as from above.
  const Vector2 contact = collision.contactCount > 0 ? collision.contacts[0].point : position;
  // With the feet at y = 2, a contact at 2.9 is a blow from above and one at 2.1 is not.
  const bool fromAbove = contact.y > position.y + kFromAboveHeight;
  SoundLink* sound = Sound();
  deadToxic = false;

  if (other == ObjectTag::Water_Toxic) {
    deadToxic = true;
    TakeDamage(ObjectTag::Water_Toxic);
  }
  if (other == ObjectTag::Rock) {
    TakeDamage(ObjectTag::Rock);
    if (sound && PassImpactGate()) sound->Play_ImpactRock();
  } else if ((other == ObjectTag::TNT2 || other == ObjectTag::GasTank) && v2 > 1.0f) {
    if (sound && PassImpactGate()) sound->Play_ImpactRock();
    TakeDamage(other);
  }
  if (other == ObjectTag::Ground) {
    if (v2 > 1.0f && sound && PassImpactGate()) sound->PLay_GroundHit();
    if (fromAbove) {
      // From above, ground kills at any speed unless the shield is in the way; otherwise speed
      // decides, so 2 units per second (v2 = 4) kills and 1.5 (2.25) does not.
      if (!isShield || ShieldMissed(contact, (position - contact).Normalized(), 1.0f)) TakeDamage(ObjectTag::Ground);
    } else if (v2 > 3.0f) {
      TakeDamage(ObjectTag::Ground);
    }
  }
  if (other == ObjectTag::IceBar) {
    const bool lethal = fromAbove ? (!isShield || ShieldMissed(position, (position - contact).Normalized(), 1.0f))
                                  : v2 > 3.0f;
    if (lethal) {
      TakeDamage(ObjectTag::IceBar);
      BurnIceBar(*collision.gameObject);
    }
  }
  if (other == ObjectTag::EnemyDead) {
    if (isShield) {
      // Aims from the contact to a point 0.2 above the feet; the enemy dies only if the ray hits
      // something and that is not a shield.
      const Vector2 target = position + Vector2{0, 0.2f};
      const RaycastHit2D hit = Physics2D::Raycast(contact, (target - contact).Normalized(), 3.0f, ObstacleMask);
      if (hit && hit.collider->gameObject().tag != ObjectTag::Shield) TakeDamage(gameObject().tag);
    } else {
      TakeDamage(gameObject().tag);
      if (sound) sound->Play_ImpactRock();
    }
  } else if (other == ObjectTag::Enemy && v2 > 3.0f) {
    TakeDamage(ObjectTag::Enemy);
    // The other enemy is killed from here as well; should it handle the same contact itself, its
    // alive check absorbs the repeat.
    if (Character* character = collision.gameObject->GetComponentInParent<Character>())
      character->TakeDamage(gameObject().tag);
    if (sound) sound->Play_ImpactRock();
  }
}

// Chooses the final clip of a corpse. Toxic water switches to the toxic clip, and playToxic keeps
// later contacts from restarting it here.
void Enemy::ContactDead(const Collision2D& collision) {
  const ObjectTag other = collision.gameObject->tag;
  const float v2 = collision.relativeVelocity.SqrMagnitude();
  if (other == ObjectTag::Water_Toxic) deadToxic = true;
  if (isJetpack) {
    // Also stops JetpackDeathIE from starting the falling loop afterwards.
    didTouchGroundAfterDie = true;
    if (other != ObjectTag::Teleport && anim) {
      if (!deadToxic && deads.size() > 2) {
        anim->SetAnimation(0, deads[2], false);
      } else if (deadToxic && !playToxic && !deadToxics.empty()) {
        playToxic = true;
        anim->SetAnimation(0, deadToxics[0], false);
        if (bubbleToxicObject) bubbleToxicObject->SetActive(true);
      }
    }
  } else if (deadToxic && !playToxic) {
    playToxic = true;
    PlayRandom(deadToxics, false);
    if (bubbleToxicObject) bubbleToxicObject->SetActive(true);
  }
  if (other == ObjectTag::IceBar && v2 > 2.0f) BurnIceBar(*collision.gameObject);
  if (other == ObjectTag::Ground && v2 > 1.0f && Sound() && PassImpactGate()) Sound()->PLay_GroundHit();
}

void Enemy::Build(GameObject& object, const LevelFileObject&, ObjectProperties& properties, LevelBuild&) {
  Enemy& enemy = object.AddComponent<Enemy>();
  enemy.isJetpack = properties.Bool("isJetpack", false);  // hovers until it dies, then falls
  enemy.isShield = properties.Bool("isShield", false);    // holds a shield over its head
  object.tag = ObjectTag::Enemy;
  object.SetLayer(Layers::kEnemy);

  Rigidbody2D& body = object.AddComponent<Rigidbody2D>();
  body.SetFreezeRotation(true);
  if (enemy.isJetpack) body.SetIsKinematic(true);
  BoxCollider2D& collider = object.AddComponent<BoxCollider2D>(kCharacterBodySize);
  // Raises the box by half its height, 0.475, so its bottom edge lies at the object's position,
  // the feet.
  collider.SetOffset({0, kCharacterBodySize.y / 2});

  SkeletonData::Loaded skeleton = SkeletonData::Load("enemy");
  if (skeleton.data) {
    enemy.anim = &object.AddComponent<SkeletonAnimation>(skeleton.data);
    if (enemy.isJetpack) enemy.anim->SetSkin("jetpack");
    if (enemy.isShield) enemy.anim->SetSkin("shield");
    object.AddComponent<SkeletonRenderer>().sortingOrder = SortingOrders::kCharacter;
  } else {
    Log::Error("enemy \"{}\": {}", object.name, skeleton.error);
  }
  if (enemy.isJetpack) {
    enemy.idles = {"JetpackIdle"};
    // The order matters: JetpackDeathIE plays the first two by index and ContactDead the third.
    enemy.deads = {"JetpackDead", "JetpackFall", "JetpackLand"};
  }

  // The corpse lies flat and is what living characters touch after the death.
  Scene& scene = object.scene();
  GameObject& corpse = scene.CreateObject("Corpse", &object);
  corpse.tag = ObjectTag::EnemyDead;
  corpse.SetLayer(Layers::kDeadEnemy);
  // The 0.15 offset is half the height, which rests the flat box on the feet line.
  corpse.AddComponent<BoxCollider2D>(Vector2{0.9f, 0.3f}).SetOffset({0, 0.15f});
  // Stays off until Dead activates it, so it cannot collide while the enemy lives.
  corpse.SetActive(false);
  enemy.normalColliderObject = &corpse;

  if (enemy.isShield) {
    GameObject& shield = scene.CreateObject("Shield", &object);
    shield.tag = ObjectTag::Shield;
    shield.SetLayer(Layers::kEnemy);
    // The shield spans 1.07 to 1.17 above the feet, clear of the 0.95 high body.
    shield.transform().localPosition = {0, 1.12f};
    shield.AddComponent<BoxCollider2D>(Vector2{0.9f, 0.1f});
    enemy.shieldObject = &shield;
  }
  GameObject& bubbles = scene.CreateObject("ToxicBubbles", &object);
  bubbles.SetActive(false);
  enemy.bubbleToxicObject = &bubbles;
  // Body and shield share this layer, so the shield rays can meet either of them but not the
  // ground or the corpse.
  enemy.ObstacleMask = LayerMask::Of({Layers::kEnemy});
}
