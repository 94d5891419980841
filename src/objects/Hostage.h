#pragma once
// A hostage of a rescue level: idles and now and then gets scared, cheers at a win, and dies
// from hard enough contacts or harmful objects, which loses the level.

#include <string>
#include <vector>

#include "objects/Character.h"

class Collider2D;
class ObjectProperties;
class SkeletonAnimation;
struct LevelBuild;
struct LevelFileObject;
struct Collision2D;

class Hostage : public Character {
 public:
  SkeletonAnimation* anim = nullptr;
  std::vector<std::string> idles{"Idle", "Idle2"};
  std::vector<std::string> scares{"Scare", "Scare2"};
  std::vector<std::string> dies{"Die", "Die2"};
  std::vector<std::string> dieToxics{"DieToxic"};
  std::vector<std::string> wins{"Win", "Win2"};
  std::vector<std::string> winsLoop{"WinLoop", "WinLoop2"};  // entry i loops after win i
  std::vector<std::string> loses{"Lose", "Lose2"};

  Collider2D* thisCollider2D = nullptr;
  float changeIdleTimer = 0.0f;  // seconds until the next idle or scare change
  int randScare = 0;
  int indexWin = 0;
  bool canChangeIdle = true;
  bool isScare = false;

  void Attack() override {}
  void Idle() override;
  void Lose() override;
  void Scared() override;
  void Win() override;
  void Dead(ObjectTag killerTag) override;
  void TakeDamage(ObjectTag killerTag) override { Dead(killerTag); }
  void TakeDamage(ObjectTag killerTag, Vector2 /*force*/) override { Dead(killerTag); }
  void WinLoop();
  void ChangeIdle();

  // Builds a hostage from a level file: origin at the feet; its name must contain "Hostage".
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  int RandomIndex(const std::vector<std::string>& names) const;
};
