/*
 * Cuts holes into polygon terrain in a running physics world and checks the result twice over: by
 * the area that is left, and by how bodies then rest, fall or stay asleep. Helpers place the
 * ground and a ball, a cut is applied to all sprites on the layers of its mask, and the world then
 * runs long enough for bodies to settle. Expected numbers follow from the shapes, so changing an
 * outline, a stamp or the ball's radius means working them out again.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/DestructibleSprite.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace {

// Corners run counter-clockwise from the lower left.
std::vector<Vector2> Box(float left, float bottom, float right, float top) {
  return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

constexpr int kTerrainLayer = 1;

// The outline is relative to the object: a box from 0 to 0.5 placed at height 1 has its top at
// 1.5.
DestructibleSprite& Terrain(TestWorld& world, const std::vector<Vector2>& outline, bool dynamic, Vector2 at = {}) {
  GameObject& object = world.engine->scene().CreateObject("Ground");
  object.SetLayer(kTerrainLayer);
  object.transform().localPosition = at;
  return object.AddComponent<DestructibleSprite>(std::vector<std::vector<Vector2>>{outline}, dynamic);
}

// With a radius of 0.2, a resting ball has its centre 0.2 above the surface, the term added in the
// height checks.
GameObject& Ball(TestWorld& world, Vector2 at) {
  GameObject& ball = world.engine->scene().CreateObject("Ball");
  ball.transform().localPosition = at;
  ball.AddComponent<Rigidbody2D>();
  ball.AddComponent<CircleCollider2D>(0.2f);
  return ball;
}

TEST(DestructibleSprite, ABodyRestingOnTheGroundFallsIntoAFreshCrater) {
  TestWorld world;
  DestructibleSprite& ground = Terrain(world, Box(-5, -2, 5, 0), false);
  GameObject& ball = Ball(world, {0, 0.5f});
  world.Run(1.0);
  EXPECT_NEAR(ball.transform().position().y, 0.2f, 0.02f) << "resting on the top";

  DestructibleSprite::CutAll(StampKind::Circle, {0, 0}, {1.2f, 1.2f}, 0, LayerMask::Of({kTerrainLayer}));
  // The stamp's size is its full width, so the radius is 0.6. Centred on the surface, half the
  // disc lies in the ground: 20 - 0.57 = 19.43.
  EXPECT_NEAR(ground.Area(), 20.0f - 3.14159f * 0.36f / 2, 0.02f);
  world.Run(1.0);
  EXPECT_NEAR(ball.transform().position().y, -0.6f + 0.2f, 0.03f) << "at the crater's bottom";
}

// Counts the contact notices of its object, solid and trigger alike.
struct ContactLog : Component {
  int enters = 0;
  int exits = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
  void OnCollisionExit2D(const Collision2D&) override { ++exits; }
  void OnTriggerEnter2D(Collider2D&) override { ++enters; }
  void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

TEST(DestructibleSprite, BodiesRestingAwayFromACutSleepOnWithoutNotices) {
  TestWorld world;
  Terrain(world, Box(-5, -2, 5, 0), false);
  // A crate at rest with a trigger below it that reaches into the ground.
  GameObject& crate = world.engine->scene().CreateObject("Crate");
  // Half the crate's height, so it starts exactly on the ground and can fall asleep soon.
  crate.transform().localPosition = {-4, 0.25f};
  Rigidbody2D& body = crate.AddComponent<Rigidbody2D>();
  crate.AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
  GameObject& sensor = world.engine->scene().CreateObject("Sensor", &crate);
  // Puts the sensor's centre at 0.25 - 0.3 = -0.05, so it spans -0.25 to 0.15 and overlaps the
  // ground.
  sensor.transform().localPosition = {0, -0.3f};
  sensor.AddComponent<CircleCollider2D>(0.2f).SetTrigger(true);
  // Sits on the crate but hears the sensor's contacts too, since the child has no body of its own.
  ContactLog& log = crate.AddComponent<ContactLog>();
  world.Run(3.0);
  ASSERT_TRUE(body.IsSleeping());
  ASSERT_EQ(log.enters, 2) << "the crate and its trigger touch the ground";

  // The nearest cut begins at x = 0.5, while the crate ends at -3.75.
  for (float x : {1.0f, 2.5f, 4.0f}) {
    DestructibleSprite::CutAll(StampKind::Circle, {x, 0}, {1, 1}, 0, LayerMask::Of({kTerrainLayer}));
    world.Run(0.2);
  }
  EXPECT_TRUE(body.IsSleeping()) << "the ground under it was not rebuilt";
  EXPECT_EQ(log.enters, 2);
  EXPECT_EQ(log.exits, 0);
}

TEST(DestructibleSprite, ACutThroughABarSplitsItIntoSpritesOfTheirOwn) {
  TestWorld world;
  DestructibleSprite& bar = Terrain(world, Box(-3, 0, 3, 0.5f), false, {0, 1});
  std::vector<DestructibleSprite*> split;
  // The list handed over includes the sprite that was cut, not just the new ones.
  bar.onSplit.push_back([&split](const std::vector<DestructibleSprite*>& made) { split = made; });

  DestructibleSprite::CutAll(StampKind::Box, {0, 1}, {1, 1}, 10, LayerMask::Of({kTerrainLayer + 1}));
  EXPECT_FLOAT_EQ(bar.Area(), 3.0f) << "another layer's cut leaves it alone";

  // Removes x from -0.7 to -0.3 through the full height, 0.4 * 0.5 = 0.2 of area. The left part
  // keeps 2.3 * 0.5 = 1.15 and the right 3.3 * 0.5 = 1.65.
  DestructibleSprite::CutAll(StampKind::Box, {-0.5f, 1.25f}, {0.4f, 2}, 0, LayerMask::Of({kTerrainLayer}));
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[0], &bar) << "the larger part stays in the sprite";
  EXPECT_GT(bar.Area(), split[1]->Area());
  EXPECT_NEAR(bar.Area() + split[1]->Area(), 3.0f - 0.2f, 1e-3);
  EXPECT_EQ(split[1]->gameObject().layer(), kTerrainLayer);

  // A ball over the smaller part lands on it: its collider is there.
  GameObject& ball = Ball(world, {-2, 2.5f});
  world.Run(1.0);
  EXPECT_NEAR(ball.transform().position().y, 1.5f + 0.2f, 0.03f);

  // Spans x from -3.5 to -0.5, which covers the left part whole and ends before the right one
  // begins at -0.3.
  DestructibleSprite::CutAll(StampKind::Box, {-2, 1.25f}, {3, 1}, 0, LayerMask::Of({kTerrainLayer}));
  EXPECT_TRUE(split[1]->gameObject().isDestroyed()) << "a sprite cut away entirely goes";
}

TEST(DestructibleSprite, TheHalvesOfADynamicBlockFall) {
  TestWorld world;
  Terrain(world, Box(-5, -1, 5, 0), false);
  DestructibleSprite& block = Terrain(world, Box(-1, 0, 1, 0.6f), true, {0, 3});
  std::vector<DestructibleSprite*> halves;
  block.onSplit.push_back([&halves](const std::vector<DestructibleSprite*>& made) { halves = made; });
  world.Frame();
  // The stamp is 2 high against a block of 0.6, so it still cuts right through after the block has
  // fallen for a frame.
  DestructibleSprite::CutAll(StampKind::Box, {0, 3.3f}, {0.3f, 2}, 0, LayerMask::Of({kTerrainLayer}));
  ASSERT_EQ(halves.size(), 2u);
  world.Run(2.0);
  for (DestructibleSprite* half : halves) {
    EXPECT_TRUE(half->isDynamic());
    // The outline's bottom is at the object's own height 0, so a half lying flat on the ground has
    // its position there too.
    EXPECT_NEAR(half->gameObject().transform().position().y, 0.0f, 0.05f) << "landed on the ground";
  }
}

}  // namespace
