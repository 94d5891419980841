// A zone that scares its character while the flying rocket is inside it.

#include <gtest/gtest.h>

#include "RocketFixture.h"
#include "objects/OnCollisionChangeAnimation.h"
#include "platform/render/SkeletonAnimation.h"

namespace {

class FrightZoneTest : public RocketFixture {};

TEST_F(FrightZoneTest, TheCharacterIsScaredWhileTheRocketCrossesItsZoneAndCalmsDownAfter) {
  Enemy& enemy = SpawnEnemy("Enemy", {4, 0});
  // A band across the sky that the rocket, fired straight up, flies through.
  GameObject& band = StaticBox("Zone", ObjectTag::Untagged, Layers::kDefault, {0, 4}, {12, 1});
  band.GetComponent<BoxCollider2D>()->SetTrigger(true);
  OnCollisionChangeAnimation& zone = band.AddComponent<OnCollisionChangeAnimation>();
  zone.character = &enemy;
  world->Frame();
  ASSERT_EQ(enemy.anim->CurrentAnimation(), "Idle");

  input->Press(90);
  ASSERT_TRUE(RunUntil([this] { return RocketPosition().y > 4.0f; }));
  EXPECT_TRUE(zone.isChangedBullet);
  EXPECT_EQ(enemy.anim->CurrentAnimation(), "Scare");
  ASSERT_TRUE(RunUntil([this] { return RocketPosition().y > 5.5f; }));
  EXPECT_FALSE(zone.isChangedBullet);
  EXPECT_EQ(enemy.anim->CurrentAnimation(), "Idle");
}

}  // namespace
