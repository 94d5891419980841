/*
 * Checks what kills an enemy or a hostage, and what a death leaves behind, on flat ground in
 * simulated time. Characters are spawned, the world runs until they stand, then tagged objects are
 * dropped on them or damage is dealt directly, and the world runs again before the flags are read.
 * Nothing moves between runs, so the run lengths and drop heights decide which rule a case
 * reaches. Trials that share a world stand units apart in x to keep out of each other's way.
 */
#include <gtest/gtest.h>

#include "FlatGroundFixture.h"
#include "core/LevelObjectKinds.h"
#include "objects/Burnable.h"
#include "objects/Enemy.h"
#include "objects/Hostage.h"
#include "objects/KillCharacter.h"
#include "objects/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SkeletonAnimation.h"

namespace {

// Characters built as level files build them.
class CharacterTest : public FlatGroundFixture {};

TEST_F(CharacterTest, AnEnemyDroppedOntoTheGroundDiesOnlyAboveTheThreshold) {
  // v² = 2 g h: 0.1 units give about 2, 0.3 units about 5.9 against the limit of 3.
  Enemy& gentle = Spawn<Enemy>("Gentle", {-3, 0.1f});
  Enemy& hard = Spawn<Enemy>("Hard", {3, 0.3f});
  // The higher fall, 0.3 units, takes about 0.25 s, so one second covers both landings.
  world->Run(1.0);
  EXPECT_TRUE(gentle.bIsAlive);
  EXPECT_FALSE(hard.bIsAlive);
  EXPECT_EQ(hard.gameObject().layer(), Layers::kDeadEnemy);
  EXPECT_TRUE(hard.normalColliderObject->activeSelf()) << "the corpse collider comes on";
  EXPECT_EQ(controller().currentEnemyCount, 1);
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "sound.Play_HurtEnemy") != journal.end());
}

TEST_F(CharacterTest, FallingGroundKillsAnUnshieldedEnemyButTheShieldTakesTheBlow) {
  Enemy& bare = Spawn<Enemy>("Bare", {-3, 0});
  Enemy& shielded = Spawn<Enemy>("Shielded", {3, 0}, {{"isShield", true}});
  world->Run(0.6);  // both stand; the impact-sound gate opens
  ASSERT_TRUE(bare.bIsAlive && shielded.bIsAlive);
  Drop(ObjectTag::Ground, {-3, 1.3f});
  Drop(ObjectTag::Ground, {3, 1.5f});
  world->Run(1.0);
  EXPECT_FALSE(bare.bIsAlive) << "a blow on the head kills whatever the speed";
  EXPECT_TRUE(shielded.bIsAlive);
}

TEST_F(CharacterTest, RocksKillEnemiesAtAnySpeedAndHostagesOnlyWhenFast) {
  Enemy& enemy = Spawn<Enemy>("Enemy", {-3, 0});
  Hostage& slowHit = Spawn<Hostage>("Hostage A", {0, 0});
  world->Run(0.3);
  // Resting on top of them: the rock arrives at almost no speed.
  Drop(ObjectTag::Rock, {-3, 1.2f});
  Drop(ObjectTag::Rock, {0, 1.2f});
  world->Run(0.5);
  EXPECT_FALSE(enemy.bIsAlive);
  EXPECT_TRUE(slowHit.bIsAlive);
  Hostage& fastHit = Spawn<Hostage>("Hostage B", {4, 0});
  world->Run(0.3);
  // A rock rests at about 1.2, so from 3.0 it falls some 1.8 units and strikes with v² near 35.
  Drop(ObjectTag::Rock, {4, 3.0f});
  world->Run(1.0);
  EXPECT_FALSE(fastHit.bIsAlive);
  EXPECT_TRUE(controller().isCalledLose) << "a hostage's death loses the level";
}

TEST_F(CharacterTest, TouchingADeadEnemyKillsAtOnce) {
  Enemy& enemy = Spawn<Enemy>("Enemy", {-3, 0});
  Hostage& hostage = Spawn<Hostage>("Hostage", {3, 0});
  world->Run(0.3);
  // The drop is as low as that of the slow rock a hostage survives, so the tag must be what kills
  // here, not the speed.
  Drop(ObjectTag::EnemyDead, {-3, 1.1f}, {0.3f, 0.1f});
  Drop(ObjectTag::EnemyDead, {3, 1.1f}, {0.3f, 0.1f});
  world->Run(0.5);
  EXPECT_FALSE(enemy.bIsAlive);
  EXPECT_FALSE(hostage.bIsAlive);
}

TEST_F(CharacterTest, AJetpackEnemyKeepsItsVelocityAndLandsWithoutTheFallLoop) {
  Enemy& flyer = Spawn<Enemy>("Flyer", {0, 0.3f}, {{"isJetpack", true}});
  // Free fall from 0.3 would be over in about 0.25 s, so an unchanged height after 0.5 s shows
  // that gravity does not act.
  world->Run(0.5);
  Rigidbody2D& body = *flyer.rgbd;
  EXPECT_NEAR(flyer.transform().position().y, 0.3f, 1e-4) << "a living jetpack enemy hovers";
  flyer.TakeDamage(ObjectTag::Bullet, {5, 0});
  EXPECT_FALSE(body.isKinematic());
  EXPECT_FLOAT_EQ(body.velocity().x, 0) << "the explosion's force is not applied";
  EXPECT_EQ(flyer.anim->CurrentAnimation(), "JetpackDead");
  world->Run(0.4);  // it reaches the ground before the hit animation ends
  EXPECT_TRUE(flyer.didTouchGroundAfterDie);
  EXPECT_EQ(flyer.anim->CurrentAnimation(), "JetpackLand");
  world->Run(2.0);
  EXPECT_EQ(flyer.anim->CurrentAnimation(), "JetpackLand") << "never the fall loop";

  // Killed high in the air, it falls in its loop.
  Enemy& high = Spawn<Enemy>("High", {4, 6}, {{"isJetpack", true}});
  world->Frame();
  high.TakeDamage(ObjectTag::Bullet);
  // A fall from 6 units lasts about 1.1 s, so the body is still in the air just after the hit
  // animation, provided that animation is shorter than the fall.
  world->Run(high.anim->Duration("JetpackDead") + 0.05);
  EXPECT_EQ(high.anim->CurrentAnimation(), "JetpackFall");
}

TEST_F(CharacterTest, ACorpseKillZoneSparesThePlayerAndHostages) {
  struct Case {
    bool isCorpse;
    bool hostageDies;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.isCorpse);
    // The first case leaves dead characters and zones behind. GoogleTest calls SetUp once per
    // test, so the second case has to rebuild the world by hand.
    Restart();
    SetUp();
    Enemy& enemy = Spawn<Enemy>("Enemy", {-3, 0});
    Hostage& hostage = Spawn<Hostage>("Hostage", {3, 0});
    world->Frame();
    // One zone lies over the enemy and one over the hostage, both with the same flag.
    for (const float x : {-3.0f, 3.0f}) {
      LevelFileObject zoneSource;
      zoneSource.size = {1, 1};
      LevelFileData file;
      std::vector<LevelProblem> problems;
      LevelBuild build{file, problems, {}, {}};
      zoneSource.properties["isCorpse"] = c.isCorpse;
      ObjectProperties reader(file, zoneSource, problems);
      GameObject& zone = world->engine->scene().CreateObject("Zone");
      zone.transform().localPosition = {x, 0.5f};
      KillCharacter::Build(zone, zoneSource, reader, build);
    }
    world->Run(0.2);
    EXPECT_FALSE(enemy.bIsAlive);
    EXPECT_EQ(!hostage.bIsAlive, c.hostageDies);
  }
}

}  // namespace

TEST_F(CharacterTest, AnIceBarThatKillsBurnsToo) {
  Enemy& enemy = Spawn<Enemy>("Enemy", {-3, 0});
  Hostage& hostage = Spawn<Hostage>("Hostage", {3, 0});
  world->Run(0.6);
  GameObject& first = Drop(ObjectTag::IceBar, {-3, 1.5f});
  GameObject& second = Drop(ObjectTag::IceBar, {3, 1.5f});
  // The recorders are added before the world runs again, so they are in place at the first
  // contact. One bar may burn more than once, hence at least 1.
  RecordingIceBar& onEnemy = first.AddComponent<RecordingIceBar>();
  RecordingIceBar& onHostage = second.AddComponent<RecordingIceBar>();
  world->Run(1.0);
  EXPECT_FALSE(enemy.bIsAlive);
  EXPECT_FALSE(hostage.bIsAlive);
  EXPECT_GE(onEnemy.burns, 1);
  EXPECT_GE(onHostage.burns, 1);
}
