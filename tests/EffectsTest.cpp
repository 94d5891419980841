/*
 * Checks emitters, lifetime curves, pooled world effects and rising number pops in a world whose
 * clock the tests move by hand. Emitter tests set the fields first, then call Play and Simulate
 * themselves, so no engine frame is involved and particle counts can be worked out exactly.
 * Manager tests trigger an effect, advance the whole world with Frame or Run, and look at which
 * copies are shown. A manager is created and given one frame in each fixture's constructor, so it
 * has started before the test body runs. The last test samples live particles frame by frame and
 * compares their extent with the rocket's blast radius.
 */
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "TestWorld.h"
#include "core/GameLinks.h"
#include "effects/AddUIEffect.h"
#include "effects/BaseEffect.h"
#include "effects/EffectManage.h"
#include "effects/EffectUIManage.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "player/BlastForce.h"

namespace {

// Keeps the triangles drawn, in pixels (the context's transform applied).
class RecordingContext : public RenderContext {
 public:
  // One draw call becomes one shape, so an emitter with a single particle can be checked through
  // the first shape. The centroid is the plain average of the vertices and needs at least one
  // point, as it divides by their count.
  struct Shape {
    std::vector<Vector2> points;
    Color color;
    Vector2 Centroid() const {
      Vector2 sum;
      for (Vector2 p : points) sum += p;
      return sum / static_cast<float>(points.size());
    }
  };
  std::vector<Shape> shapes;

  int pixelWidth() const override { return 1080; }
  int pixelHeight() const override { return 1920; }
  // Applies the transform in force during the call, so a later SetTransform does not move points
  // already recorded. Indices are dropped and the first vertex's colour stands for the whole
  // shape, which requires a non-empty vertex list.
  void DrawTriangles(const std::vector<Vertex>& vertices, const std::vector<int>&, TextureId) override {
    Shape shape;
    for (const Vertex& vertex : vertices) shape.points.push_back(transform().Apply(vertex.position));
    shape.color = vertices.front().color;
    shapes.push_back(shape);
  }
  // The remaining drawing calls leave no trace: the tests look at geometry only, so text measures
  // 0 wide and textures get a default id.
  void DrawText(std::string_view, Vector2, float, Color, TextAlign, bool) override {}
  float MeasureText(std::string_view, float, bool) override { return 0.0f; }
  TextureId CreateTexture(int, int, const std::vector<uint32_t>&) override { return {}; }
  void PushClip(const Rect&) override {}
  void PopClip() override {}
  void Clear(Color) override {}
};

// Draws `emitter` as the frame renderer does with an identity view: through its world transform.
RecordingContext DrawOf(const ParticleSystem& emitter) {
  // Starts as the identity and walks up to the root, putting each parent on the left. A point
  // therefore goes through the emitter's own scale, rotation and translation first and the root's
  // last; multiplying on the other side would reverse that order.
  Matrix2D world;
  for (const Transform* t = &emitter.transform(); t; t = t->parent())
    world = Matrix2D::FromTrs(t->localPosition, t->localRotation, t->localScale) * world;
  RecordingContext context;
  context.SetTransform(world);
  emitter.Draw(context);
  return context;
}

// Compares each axis on its own. The default tolerance leaves room for float rounding in rotations
// and matrix products.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Equal minimum and maximum take the randomness out of a range. With 10 s of life and no speed,
  // particles neither die nor drift during a test unless the test overrides these values, which it
  // must do before Play. The scene owns the emitter, so the reference is good only while the world
  // lives.
  ParticleSystem& NewEmitter(Vector2 at = {}) {
    GameObject& object = world.engine->scene().CreateObject("Emitter");
    object.transform().localPosition = at;
    ParticleSystem& emitter = object.AddComponent<ParticleSystem>();
    emitter.startLifetime = {10.0f, 10.0f};
    emitter.startSpeed = {0.0f, 0.0f};
    return emitter;
  }
  TestWorld world;
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountAtTheirTimeAndParticlesDieAfterTheirLifetime) {
  ParticleSystem& emitter = NewEmitter();
  emitter.duration = 2.0f;
  emitter.startLifetime = {0.3f, 0.3f};
  emitter.bursts = {{0.0f, 5}, {0.5f, 3}};

  emitter.Play();
  EXPECT_EQ(emitter.particleCount(), 5);  // time-0 bursts come with Play itself
  // 0.28 s and then 0.32 s lie on either side of the 0.3 s lifetime, so the check does not hang on
  // an exact tie.
  emitter.Simulate(0.28f);
  EXPECT_EQ(emitter.particleCount(), 5);
  emitter.Simulate(0.04f);
  EXPECT_EQ(emitter.particleCount(), 0);
  emitter.Simulate(0.2f);  // crosses 0.5
  EXPECT_EQ(emitter.particleCount(), 3);
  EXPECT_TRUE(emitter.IsPlaying());
  // Time is now 0.92 s. The second burst came no later than 0.52 s, so its particles are at least
  // 0.4 s old and past their 0.3 s.
  emitter.Simulate(0.4f);
  EXPECT_EQ(emitter.particleCount(), 0);
}

TEST_F(ParticleSystemTest, RateDurationAndLooping) {
  struct Case {
    bool looping;
    int expectedAfterTwoSeconds;
    bool playingAfterTwoSeconds;
  };
  // A rate of 8 per second gives 8 particles in one second and 16 in two, and the 10 s lifetime
  // keeps them all. The single run adds one burst particle, 9 in total. The looping one fires its
  // burst at 0, 1 and 2 s, which makes 19.
  for (const Case& c : {Case{false, 8 + 1, false}, Case{true, 16 + 3, true}}) {
    SCOPED_TRACE(c.looping ? "looping" : "once");
    ParticleSystem& emitter = NewEmitter();
    emitter.duration = 1.0f;
    emitter.looping = c.looping;
    emitter.rateOverTime = 8.0f;
    emitter.bursts = {{0.0f, 1}};
    emitter.Play();
    // 0.25 is exact in binary, so four steps land exactly on the 1 s loop boundary and each step
    // emits exactly 8 × 0.25 = 2 particles.
    for (int step = 0; step < 4; ++step) emitter.Simulate(0.25f);
    // Each loop that begins fires its time-0 burst again.
    EXPECT_EQ(emitter.particleCount(), c.looping ? 8 + 2 : 8 + 1);
    for (int step = 0; step < 4; ++step) emitter.Simulate(0.25f);
    EXPECT_EQ(emitter.particleCount(), c.expectedAfterTwoSeconds);
    EXPECT_EQ(emitter.IsPlaying(), c.playingAfterTwoSeconds);
    // Holds for the single run too: emission is over, but particles with 10 s of life are still
    // there.
    EXPECT_TRUE(emitter.IsAlive());
  }
}

TEST_F(ParticleSystemTest, StopKeepsOrClearsTheParticlesAndPlayRestartsEmission) {
  ParticleSystem& emitter = NewEmitter();
  emitter.rateOverTime = 4.0f;
  emitter.bursts = {{0.0f, 3}};
  emitter.Play();
  emitter.Simulate(0.5f);
  // 3 from the burst plus 4 × 0.5 = 2 from the rate. An ASSERT, because the counts after Stop
  // build on it.
  ASSERT_EQ(emitter.particleCount(), 5);

  emitter.Stop();
  // Half a second would have added two more particles if emission had gone on.
  emitter.Simulate(0.5f);
  EXPECT_FALSE(emitter.IsPlaying());
  EXPECT_TRUE(emitter.IsAlive());
  EXPECT_EQ(emitter.particleCount(), 5);

  emitter.Stop(StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(emitter.IsAlive());

  emitter.Play();
  // Only the time-0 burst is there: the rate starts again from nothing and the five earlier
  // particles are gone.
  EXPECT_EQ(emitter.particleCount(), 3);
  EXPECT_FLOAT_EQ(emitter.time(), 0.0f);
}

TEST_F(ParticleSystemTest, WorldParticlesStayWhereTheyWereEmittedAndLocalOnesFollowTheEmitter) {
  struct Case {
    SimulationSpace space;
    Vector2 drawnAfterMove;
  };
  for (const Case& c : {Case{SimulationSpace::World, {2.0f, 1.0f}}, Case{SimulationSpace::Local, {5.0f, -3.0f}}}) {
    SCOPED_TRACE(c.space == SimulationSpace::World ? "world" : "local");
    ParticleSystem& emitter = NewEmitter({2.0f, 1.0f});
    emitter.simulationSpace = c.space;
    emitter.bursts = {{0.0f, 1}};
    emitter.Play();
    ExpectNear(DrawOf(emitter).shapes.at(0).Centroid(), {2.0f, 1.0f});

    // The emitter moves after the particle is born. The particle sits on the emitter's origin with
    // no speed, so the 40° turn does not shift it and only the translation separates the two
    // cases.
    emitter.transform().localPosition = {5.0f, -3.0f};
    emitter.transform().localRotation = 40.0f;
    emitter.Simulate(0.1f);
    ExpectNear(DrawOf(emitter).shapes.at(0).Centroid(), c.drawnAfterMove);
  }
}

TEST_F(ParticleSystemTest, GravityPullsDownInTheWorldAndDragSlowsEvenInATurnedEmitter) {
  ParticleSystem& emitter = NewEmitter({1.0f, 0.0f});
  // Turned 90°, the emitter's local -y points along world +x. Gravity applied in local axes
  // without turning it back would push the particle sideways instead of down.
  emitter.transform().localRotation = 90.0f;  // a local emitter on its side
  emitter.gravityModifier = 1.0f;
  emitter.bursts = {{0.0f, 1}};
  emitter.Play();
  for (int step = 0; step < 50; ++step) emitter.Simulate(0.01f);
  // Semi-implicit Euler: 9.81 × 0.01² × (1 + 2 + … + 50) down.
  const Vector2 drawn = DrawOf(emitter).shapes.at(0).Centroid();
  // The sum 1 + … + 50 is 1275, so the fall is about 1.251. Moving the position before the
  // velocity would sum only to 49 and give about 1.202, well outside the tolerance.
  ExpectNear(drawn, {1.0f, -9.81f * 0.0001f * 1275.0f});

  ParticleSystem& slowed = NewEmitter();
  slowed.startSpeed = {4.0f, 4.0f};
  slowed.drag = 2.0f;
  slowed.bursts = {{0.0f, 1}};
  slowed.Play();
  slowed.Simulate(0.5f);
  // Drag decays exponentially: 4 × e^(-2 × 0.5) is about 1.47 after a single half-second step. A
  // linear factor of 1 - 2 × 0.5 would have stopped the particle dead.
  EXPECT_NEAR(slowed.particles().at(0).velocity.Magnitude(), 4.0f * std::exp(-1.0f), 1e-4f);
}

TEST_F(ParticleSystemTest, ConeEmitsWithinItsOpening) {
  ParticleSystem& emitter = NewEmitter();
  emitter.shape = EmissionShape::Cone;
  emitter.direction = 0.0f;
  emitter.angle = 40.0f;
  emitter.startSpeed = {1.0f, 1.0f};
  emitter.bursts = {{0.0f, 200}};
  emitter.Play();
  for (const Particle& particle : emitter.particles()) {
    // The angle is the full opening, so 40° allows 20° to each side of the direction. With
    // direction 0 the velocity's own angle is the deviation, with no wrap-around to handle.
    const float degrees = std::atan2(particle.velocity.y, particle.velocity.x) * 180.0f / 3.14159265f;
    EXPECT_LE(std::abs(degrees), 20.0f + 1e-3f);
  }
}

TEST(LifetimeCurve, InterpolatesBetweenKeysAndHoldsTheEnds) {
  SizeOverLifetime curve;
  // A curve without keys returns the fallback passed in, here 7.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f, 7.0f), 7.0f);
  curve.keys = {{0.2f, 0.0f}, {0.6f, 1.0f}, {1.0f, 0.5f}};
  // 0 and 1.5 lie outside the keys and take the nearest end value. 0.4 is halfway from 0 to 1,
  // giving 0.5, and 0.8 is halfway from 1 to 0.5, giving 0.75.
  const std::vector<std::pair<float, float>> expected = {{0.0f, 0.0f}, {0.4f, 0.5f}, {0.6f, 1.0f}, {0.8f, 0.75f}, {1.5f, 0.5f}};
  for (auto [t, value] : expected) EXPECT_NEAR(curve.Evaluate(t, 7.0f), value, 1e-5f) << "at " << t;
}

class EffectManageTest : public ::testing::Test {
 protected:
  EffectManageTest() {
    manager = &world.engine->scene().CreateObject("EffectManage").AddComponent<EffectManage>();
    world.Frame();
  }

  // Counts the bursts at time 0 only, as those are what Play emits at once. Right after Play this
  // must equal ParticleTotal, and later bursts would spoil the comparison.
  static int BurstTotal(const BaseEffect& effect) {
    int total = 0;
    for (const ParticleSystem* emitter : effect.listParticle)
      for (const ParticleBurst& burst : emitter->bursts) total += burst.time == 0.0f ? burst.count : 0;
    return total;
  }
  static int ParticleTotal(const BaseEffect& effect) {
    return std::accumulate(effect.listParticle.begin(), effect.listParticle.end(), 0,
                           [](int sum, const ParticleSystem* emitter) { return sum + emitter->particleCount(); });
  }

  TestWorld world;
  EffectManage* manager = nullptr;
};

TEST_F(EffectManageTest, RegistersAsTheEffectsLinkUntilDestroyed) {
  EXPECT_EQ(EffectManage::Instance, manager);
  EXPECT_EQ(GameLinks::Get().effects, manager);

  world.engine->scene().CreateObject("Second").AddComponent<EffectManage>();
  world.Frame();
  EXPECT_EQ(EffectManage::Instance, manager);

  world.engine->scene().Destroy(manager->gameObject());
  // Destruction takes effect at the end of a frame, so the links are read after one. `manager`
  // must not be dereferenced from here on.
  world.Frame();
  EXPECT_EQ(EffectManage::Instance, nullptr);
  EXPECT_EQ(GameLinks::Get().effects, nullptr);
}

TEST_F(EffectManageTest, ThreeExplosionsAtOnceMakeThreeCopiesAndALaterOneReusesTheFirst) {
  const std::vector<Vector2> spots = {{1, 2}, {-3, 0}, {4, -5}};
  // No frame passes between the calls, so every earlier copy is still showing and each call has to
  // make a new one.
  for (Vector2 spot : spots) manager->TurnOnExplore(spot);
  ASSERT_EQ(manager->listExploreEff.size(), 3u);
  for (size_t i = 0; i < spots.size(); ++i) {
    BaseEffect* copy = manager->listExploreEff[i];
    EXPECT_NE(copy, manager->ExlporeEffectPref);
    EXPECT_TRUE(copy->gameObject().activeSelf());
    EXPECT_EQ(copy->gameObject().parent(), &manager->gameObject());
    ExpectNear(copy->transform().position(), spots[i]);
    EXPECT_EQ(ParticleTotal(*copy), BurstTotal(*copy));
  }
  EXPECT_FALSE(manager->ExlporeEffectPref->gameObject().activeSelf());

  // 1.6 s and 1.75 s bracket the moment a copy hides itself.
  world.Run(1.6);
  for (BaseEffect* copy : manager->listExploreEff) EXPECT_TRUE(copy->gameObject().activeSelf());
  world.Run(0.15);
  for (BaseEffect* copy : manager->listExploreEff) EXPECT_FALSE(copy->gameObject().activeSelf());

  // All three copies are idle now; the pool hands out the first inactive one and moves it to the
  // new spot instead of growing.
  manager->TurnOnExplore({7, 7});
  ASSERT_EQ(manager->listExploreEff.size(), 3u);
  EXPECT_TRUE(manager->listExploreEff[0]->gameObject().activeSelf());
  ExpectNear(manager->listExploreEff[0]->transform().position(), {7, 7});
  EXPECT_FALSE(manager->listExploreEff[1]->gameObject().activeSelf());
}

TEST_F(EffectManageTest, EachPooledKindKeepsItsOwnPool) {
  Journal journal;
  FakeLinks links(journal);
  // The bomb plays its sound through this global link, so the journal can record it. The link must
  // be cleared before the test ends, because the fake lives on this stack frame and the global
  // outlives it.
  GameLinks::Get().sound = &links;
  manager->TurnOnExploreBomb({0, 0});
  manager->TurnOnGetKey({1, 0});
  manager->TurnOnGetKey({2, 0});
  manager->TurnOnCoinEffect({3, 0});
  GameLinks::Get().sound = nullptr;

  EXPECT_EQ(manager->listExploreEff.size(), 0u);
  EXPECT_EQ(manager->listExploreEff1.size(), 1u);
  EXPECT_EQ(manager->listKeyEff1.size(), 2u);
  EXPECT_EQ(manager->listCoinEffect.size(), 1u);
  EXPECT_EQ(journal, Journal{"sound.Play_ExploreBomb"});
  // The bomb is the rocket's explosion made bigger.
  EXPECT_GT(manager->listExploreEff1[0]->listParticle[0]->startSize.max,
            manager->ExlporeEffectPref->listParticle[0]->startSize.max);
}

TEST_F(EffectManageTest, AReplayWithinTheHideDelayKeepsTheFirstHideTime) {
  manager->TurnOnExplore({0, 0});
  BaseEffect& copy = *manager->listExploreEff.at(0);
  world.Run(1.0);
  // Replayed at 1.0 s, the copy still hides between 1.6 and 1.75 s after its first start. A
  // restarted delay would have kept it visible beyond 2.6 s.
  copy.Play();
  world.Run(0.6);
  EXPECT_TRUE(copy.gameObject().activeSelf());
  world.Run(0.15);
  EXPECT_FALSE(copy.gameObject().activeSelf());
}

TEST_F(EffectManageTest, PlayingAPlayingEffectRestartsItsEmitters) {
  manager->TurnOnExplore({0, 0});
  BaseEffect& copy = *manager->listExploreEff.at(0);
  world.Run(0.3);  // the flash and the shockwave are over, the fireball has moved on
  // Guards the test itself: if the counts were still equal here, the equality after the replay
  // would prove nothing.
  ASSERT_NE(ParticleTotal(copy), BurstTotal(copy));

  copy.Play();
  // Old particles are cleared on the replay; otherwise the new bursts would come on top of them.
  EXPECT_EQ(ParticleTotal(copy), BurstTotal(copy));
  for (const ParticleSystem* emitter : copy.listParticle) {
    EXPECT_TRUE(emitter->IsPlaying());
    EXPECT_FLOAT_EQ(emitter->time(), 0.0f);
  }
}

TEST_F(EffectManageTest, SingleEffectsPlayWhereTheyBelong) {
  manager->TurnOnGetDrillEffect({3, 4});
  EXPECT_TRUE(manager->GetDrillEffect->gameObject().activeSelf());
  ExpectNear(manager->GetDrillEffect->transform().position(), {3, 4});
  EXPECT_TRUE(manager->GetDrillEffect->IsAlive());

  GameObject& player = world.engine->scene().CreateObject("Player");
  player.transform().localPosition = {-2, 6};
  manager->playerTransform = &player.transform();
  manager->TurnOnChangeWeapon();
  ExpectNear(manager->ChangeDrillEffect->transform().position(), {-2, 6});
  EXPECT_EQ(ParticleTotal(*manager->ChangeDrillEffect), BurstTotal(*manager->ChangeDrillEffect));

  // A muzzle on a mirrored arm points left, turned 30° down from the arm's +x.
  GameObject& arm = world.engine->scene().CreateObject("Arm");
  arm.transform().localPosition = {5, 1};
  // The mirrored arm takes the muzzle's local x of 2 to world 5 - 2 = 3.
  arm.transform().localScale = {-1, 1};
  GameObject& muzzle = world.engine->scene().CreateObject("Muzzle", &arm);
  muzzle.transform().localPosition = {2, 0};
  muzzle.transform().localRotation = -30.0f;
  manager->muzzleTransform = &muzzle.transform();
  manager->TurnOnMuzzle();
  const Transform& flash = manager->MuzzleEffect->transform();
  ExpectNear(flash.position(), {3, 1});
  // Compares a transformed unit vector, not an angle, so the mirroring shows as well. The muzzle's
  // own +x is (cos 30°, -sin 30°), and the arm flips its x. 0.5235988 is 30° in radians.
  const Vector2 along = flash.TransformPoint({1, 0}) - flash.position();
  ExpectNear(along, {-std::cos(0.5235988f), -std::sin(0.5235988f)});
  EXPECT_TRUE(manager->MuzzleEffect->IsAlive());

  // Without a position the prefab itself plays and no copy is made. Turning it off removes its
  // particles at once, hence not alive straight away.
  manager->TurnOnExplore();
  EXPECT_TRUE(manager->ExlporeEffectPref->IsAlive());
  manager->TurnOffExplore();
  EXPECT_FALSE(manager->ExlporeEffectPref->IsAlive());
}

class EffectUIManageTest : public ::testing::Test {
 protected:
  EffectUIManageTest() {
    manager = &world.engine->scene().CreateObject("EffectUIManage").AddComponent<EffectUIManage>();
    world.Frame();
  }
  TestWorld world;
  EffectUIManage* manager = nullptr;
};

TEST_F(EffectUIManageTest, ASecondManagerDestroysItself) {
  EXPECT_EQ(EffectUIManage::Instance, manager);
  world.engine->scene().CreateObject("Second").AddComponent<EffectUIManage>();
  world.Frame();
  EXPECT_EQ(EffectUIManage::Instance, manager);
  // Its whole object goes, not just the component, while the first manager's object stays.
  EXPECT_EQ(world.engine->scene().Find("Second"), nullptr);
  EXPECT_NE(world.engine->scene().Find("EffectUIManage"), nullptr);
}

TEST_F(EffectUIManageTest, APopRisesFadesOnlyAtTheEndAndHidesAfterASecond) {
  // The 5 becomes the "+5" text and the 150 is the rise, so the pop ends at y 350.
  manager->TurnOnAddEffect({100, 200}, 0, 5, 150);
  ASSERT_EQ(manager->listAddEffect.size(), 1u);
  AddUIEffect& pop = *manager->listAddEffect[0];
  EXPECT_EQ(pop.text->text, "+5");
  EXPECT_TRUE(pop.gameObject().activeSelf());
  ExpectNear(pop.thisTrans->position(), {100, 200});

  // Frames of 0.15 s: each moves the pop by min(t, 1) of what is left; past 0.8 s the
  // opacity moves toward 0.4 by (t - 0.6) / 1.5.
  struct Step {
    float y;
    float alpha;
  };
  // The opacity at 0.90 s is 1 - 0.6 × 0.2 = 0.88, and at 1.05 s it is 0.88 - 0.48 × 0.3 = 0.736.
  // At 1.05 s the movement factor is capped at 1, so the pop lands exactly on its target instead
  // of overshooting.
  const std::vector<Step> steps = {
      {200 + 22.5f, 1.0f},         // t 0.15
      {200 + 60.75f, 1.0f},        // t 0.30: 22.5 + 127.5 × 0.3
      {200 + 100.9125f, 1.0f},     // t 0.45
      {200 + 130.365f, 1.0f},      // t 0.60
      {200 + 145.09125f, 1.0f},    // t 0.75
      {200 + 149.509125f, 0.88f},  // t 0.90
      {200 + 150.0f, 0.736f},      // t 1.05: there
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    world.Frame(0.15);
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    ASSERT_TRUE(pop.gameObject().activeSelf());
    ExpectNear(pop.thisTrans->position(), {100, steps[i].y}, 2e-3f);
    EXPECT_NEAR(pop.canvasGroup->alpha, steps[i].alpha, 1e-4f);
  }
  // Time is now 1.2 s. The frame that first passed one second, at 1.05 s, still showed the pop.
  world.Frame(0.15);
  EXPECT_FALSE(pop.gameObject().activeSelf());
}

TEST_F(EffectUIManageTest, AtSixtyFramesASecondThePopHidesAfterAboutASecondAndIsReused) {
  manager->TurnOnAddEffect({0, 0}, 3, 12, 100);
  AddUIEffect& pop = *manager->listAddEffect.at(0);
  world.Frame();
  manager->TurnOnAddEffect({50, 0}, 3, 1, 100);  // while the first shows: a second copy
  ASSERT_EQ(manager->listAddEffect.size(), 2u);

  // Stops at 0.79 s, just short of the 0.8 s where fading starts, so summed frame times cannot
  // slip into the fade. It also ends if the pop hides early, which the next check reports.
  while (pop.gameObject().activeSelf() && pop.elapsed() < 0.79f) {
    EXPECT_FLOAT_EQ(pop.canvasGroup->alpha, 1.0f);
    world.Frame();
  }
  EXPECT_TRUE(pop.gameObject().activeSelf());
  // Brings the pop to about one second: it has arrived and is partly faded but not yet hidden.
  world.Run(0.2);
  ExpectNear(pop.thisTrans->position(), {0, 100});
  EXPECT_LT(pop.canvasGroup->alpha, 1.0f);
  EXPECT_GT(pop.canvasGroup->alpha, 0.4f);
  world.Run(0.05);
  EXPECT_FALSE(pop.gameObject().activeSelf());

  world.Run(0.05);
  // Both copies have hidden, so the first is reused. Its text and opacity must be set afresh, or
  // it would come back faded.
  manager->TurnOnAddEffect({-20, 30}, 3, 7, 100);
  EXPECT_EQ(manager->listAddEffect.size(), 2u);
  EXPECT_TRUE(pop.gameObject().activeSelf());
  EXPECT_EQ(pop.text->text, "+7");
  EXPECT_FLOAT_EQ(pop.canvasGroup->alpha, 1.0f);
}

}  // namespace

namespace {

// The explosion's bright parts stay within the blast's reach over their whole life; the glow's
// faint outer edge may pass it a little.
TEST_F(EffectManageTest, TheBrightPartOfAnExplosionIsTheReachOfItsBlast) {
  const Vector2 spot{2, 1};
  manager->TurnOnExplore(spot);
  ASSERT_EQ(manager->listExploreEff.size(), 1u);
  const BaseEffect& explosion = *manager->listExploreEff.front();
  // The test bounds the reach from both sides: no bright particle may go past 1.25 of the blast
  // radius, and the widest one must exceed 0.9 of it, so an explosion drawn too small fails as
  // well.
  float widest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    for (const ParticleSystem* emitter : explosion.listParticle) {
      const std::string& name = emitter->gameObject().name;
      if (name != "Core" && name != "Flash" && name != "Fireball" && name != "Shockwave") continue;
      for (const Particle& particle : emitter->particles()) {
        // Age as a fraction of the particle's life, which is what both lifetime curves take.
        const float t = particle.age / particle.lifetime;
        if ((particle.color * emitter->colorOverLifetime.Evaluate(t, Color{})).a < 0.3f) continue;  // faded
        // Size is a full width, so half of it is added to the distance of the centre. A particle 1
        // unit away with size 1 reaches 1.5.
        const float half = particle.size * emitter->sizeOverLifetime.Evaluate(t, 1.0f) * 0.5f;
        // World particles already hold world positions; local ones must go through the emitter's
        // transform before they can be compared with the spot.
        const Vector2 centre = emitter->simulationSpace == SimulationSpace::World ? particle.position
                                                                                 : emitter->transform().TransformPoint(particle.position);
        const float reach = (centre - spot).Magnitude() + half;
        widest = std::max(widest, reach);
        EXPECT_LE(reach, kRocketBlastRadius * 1.25f) << name << " at frame " << frame;
      }
    }
    world.Frame();
  }
  EXPECT_GT(widest, kRocketBlastRadius * 0.9f) << "the bright part shows the whole reach";
}

}  // namespace
