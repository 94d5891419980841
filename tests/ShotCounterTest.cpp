/*
 * Checks how the shot counter turns the shots left into stars and permission to shoot, and how it
 * registers itself as the single counter and leaves that link when destroyed.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/GameLinks.h"
#include "platform/scene/GameObject.h"
#include "player/BulletUIManage.h"

TEST(BulletUIManage, StarsFollowTheShotsLeftAfterTheWinningShot) {
  TestWorld world;
  BulletUIManage& counter = world.engine->scene().CreateObject("Shots").AddComponent<BulletUIManage>();
  EXPECT_EQ(GameLinks::Get().shots, &counter);

  struct Case {
    int shots;
    int fired;
    int stars;
    bool canShoot;
  };
  // With 3 shots, one fired leaves 2 and earns 3 stars, and all fired leave 0 and earn 1. Four
  // left still give 3, and firing 3 of 2 must not go below zero.
  for (const Case c : {Case{3, 1, 3, true}, Case{3, 2, 2, true}, Case{3, 3, 1, false}, Case{5, 1, 3, true},
                       Case{1, 1, 1, false}, Case{2, 3, 1, false}}) {
    counter.SetupStart(c.shots);
    for (int i = 0; i < c.fired; ++i) counter.UpdateData();
    EXPECT_EQ(counter.GetStarCount(), c.stars) << c.shots << " shots, " << c.fired << " fired";
    EXPECT_EQ(counter.canShoot(), c.canShoot) << c.shots << " shots, " << c.fired << " fired";
    EXPECT_GE(counter.CurrentNumberOfButtlet, 0);
  }

  GameObject& copy = world.engine->scene().CreateObject("Second");
  copy.AddComponent<BulletUIManage>();
  EXPECT_TRUE(copy.isDestroyed()) << "a second counter removes itself";
  world.Frame();
  EXPECT_EQ(BulletUIManage::Instance, &counter);
  world.engine->scene().Destroy(counter.gameObject());
  world.Frame();
  EXPECT_EQ(GameLinks::Get().shots, nullptr);
}
