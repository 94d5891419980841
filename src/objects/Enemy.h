#pragma once
// An enemy of the level. It decides its own death from the contacts its body reports (the
// other body's tag, the squared relative speed, a hit from above) and from TakeDamage, and
// reports the death to the game controller. A jetpack enemy hovers (kinematic body) until it
// dies and falls; a shielded one survives blows from above that its shield takes.

#include <string>
#include <vector>

#include "objects/Character.h"
#include "platform/physics/LayerMask.h"

class Collider2D;
class GameObject;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;
class Rigidbody2D;
class SkeletonAnimation;
struct Collision2D;

class Enemy : public Character {
 public:
  bool isJetpack = false;
  bool isShield = false;
  SkeletonAnimation* anim = nullptr;
  std::vector<std::string> idles{"Idle", "Idle2"};
  std::vector<std::string> deads{"Dead", "Dead2", "Dead3"};
  std::vector<std::string> deadToxics{"DeadToxic"};
  std::vector<std::string> scares{"Scare", "Scare2"};
  std::vector<std::string> wins{"Win", "Win2"};
  std::vector<std::string> loses{"Lose"};
  GameObject* normalColliderObject = nullptr;  // the corpse's collider, switched on at death
  std::vector<GameObject*> normalColliderObjectChangeOrder;  // re-tagged "EnemyDead" at death
  GameObject* shieldObject = nullptr;
  GameObject* bubbleToxicObject = nullptr;
  LayerMask ObstacleMask;  // what the shield rays test

  Rigidbody2D* rgbd = nullptr;
  Collider2D* thisCollider = nullptr;
  float delayStartTimer = 0.5f;  // seconds; impact sounds only once it is below 0
  bool didTouchGroundAfterDie = false;
  bool deadToxic = false;
  bool playToxic = false;

  void Idle() override;
  void Scared() override;
  void Win() override;
  void Lose() override;
  void Attack() override {}
  void Dead(ObjectTag killerTag) override;
  void Dead(ObjectTag killerTag, Vector2 force);
  void TakeDamage(ObjectTag killerTag) override;
  void TakeDamage(ObjectTag killerTag, Vector2 force) override;
  void WinToIdle();

  // Builds an enemy from a level file: origin at the feet.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  void ContactAlive(const Collision2D& collision);
  void ContactDead(const Collision2D& collision);
  // The impact-sound gate: true (and closed for 0.2 s) when a sound may play now.
  bool PassImpactGate();
  // The shield did not take a blow when the ray meets nothing or the enemy itself.
  bool ShieldMissed(Vector2 origin, Vector2 direction, float length) const;
  void PlayRandom(const std::vector<std::string>& names, bool loop);
  Sequence JetpackDeathIE();
};
