/*
 * Scenario tests for crates, gas tanks, remote charges and rocks: what sets them off, what a blast
 * reaches, and what it does to enemies, ice, rocks and ground. Small helpers put objects into the
 * running scene of the flat-ground fixture, either through the kind's own Build or by hand from
 * colliders and tags. A test then either lets physics run for a set time or calls Explore
 * directly, and reads flags, velocities and the fixture's journal of recorded calls. Timing
 * matters throughout: some results are read before another frame passes, others only after one.
 * Three tests load a whole level file instead, to cover the path from file to scene.
 */
#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "FlatGroundFixture.h"
#include "LevelFixture.h"
#include "core/LevelObjectKinds.h"
#include "objects/Burnable.h"
#include "objects/Enemy.h"
#include "objects/GasTank.h"
#include "objects/GameLevelObjects.h"
#include "objects/Layers.h"
#include "objects/Rock.h"
#include "objects/TNT.h"
#include "objects/Teleport.h"
#include "objects/TNT2.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/DestructibleSprite.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Time.h"
#include "player/CameraShake.h"
#include "player/StampController_Qelm.h"

namespace {

// Objects built by their kinds from one-object level files, and a camera that shakes.
class ExplosivesTest : public FlatGroundFixture {
 public:
  // The base SetUp must come first, because it launches the game whose scene receives the camera.
  // Tests that loop over cases call this again by hand after Restart, so it has to build
  // everything a fresh scene needs.
  void SetUp() override {
    FlatGroundFixture::SetUp();
    world->engine->scene().CreateObject("Camera").AddComponent<CameraShake>();
  }

  // An object of a kind from a rectangle of `size` centred on `center` (a point object when
  // `size` is zero).
  template <typename Kind>
  Kind& Place(const std::string& name, Vector2 center, Vector2 size = {},
              std::map<std::string, LevelPropertyValue> properties = {}) {
    // Each object gets a level file of its own on the heap. Moving the pointer into files_ at the
    // end keeps the data at the same address while that vector grows.
    auto file = std::make_unique<LevelFileData>();
    LevelFileObject source;
    // Ids start at 1 and follow the number of objects placed so far: the third call sees two
    // stored files and uses 3.
    source.id = static_cast<int>(files_.size()) + 1;
    source.name = name;
    // Only the width decides, so a size with zero width and some height still makes a point
    // object.
    source.shape = size.x > 0 ? LevelFileObject::Shape::Rectangle : LevelFileObject::Shape::Point;
    source.position = center;
    source.size = size;
    source.properties = std::move(properties);
    // This stores a copy. Build and the reader below use the stored object, so later changes to
    // source would have no effect.
    file->objects.push_back(source);
    std::vector<LevelProblem> problems;
    LevelBuild build{*file, problems, {}, {}};
    ObjectProperties reader(*file, file->objects.back(), problems);
    GameObject& object = world->engine->scene().CreateObject(name);
    // The centre is in world units and is set here directly, before Build; no conversion from map
    // pixels takes place.
    object.transform().localPosition = center;
    Kind::Build(object, file->objects.back(), reader, build);
    // This has to follow Build, which reads the properties, and precede the check, so that
    // whatever it reports is included.
    reader.ReportUnknown();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();
    files_.push_back(std::move(file));
    return *object.GetComponent<Kind>();
  }

  // A static ice bar: a box tagged "IceBar" whose top is at `top`.
  RecordingIceBar& IceBar(float x, float top) {
    GameObject& bar = world->engine->scene().CreateObject("IceBar");
    bar.tag = ObjectTag::IceBar;
    bar.SetLayer(Layers::kIceBar);
    // The box is 0.2 high, so its centre lies 0.1 below the top: a top at 1 puts the centre at
    // 0.9.
    bar.transform().localPosition = {x, top - 0.1f};
    bar.AddComponent<BoxCollider2D>(Vector2{1.5f, 0.2f});
    return bar.AddComponent<RecordingIceBar>();
  }

  // A static block tagged "Unbreakable" standing on the ground, centred on `x`.
  void Wall(float x, float height = 1.5f) {
    GameObject& wall = world->engine->scene().CreateObject("Wall");
    wall.tag = ObjectTag::Unbreakable;
    wall.SetLayer(Layers::kUnbreakable);
    // Half the height as the centre puts the bottom edge at y = 0, the top of the floor.
    wall.transform().localPosition = {x, height / 2};
    wall.AddComponent<BoxCollider2D>(Vector2{0.3f, height});
  }

  // A crate resting on the ground at `x` (so that its landing does not set it off).
  TNT& Crate(const std::string& name, float x, std::map<std::string, LevelPropertyValue> properties = {}) {
    // A point crate is a 0.6 × 0.6 box, so a centre at 0.3 puts its bottom exactly on the floor.
    return Place<TNT>(name, {x, 0.3f}, {}, std::move(properties));
  }

  // Counts exact matches in the journal; an entry that merely contains the text does not count.
  size_t Count(const std::string& call) const { return static_cast<size_t>(std::count(journal.begin(), journal.end(), call)); }

 private:
  // Grows with each Place and is not emptied by a repeated SetUp, so ids go on rising across the
  // cases of one test.
  std::vector<std::unique_ptr<LevelFileData>> files_;
};

// At 32 pixels to the unit, the 32-pixel circle has radius 0.5 and the 16 × 32 tank measures 0.5 ×
// 1. The clockwise turn of 90 in the file becomes -90 in the scene, where y points up.
TEST_F(ExplosivesTest, ShapesAndTurnsComeFromTheLevelFile) {
  // Map pixels: 32 to the unit; Tiled turns clockwise with y down.
  const std::string objects = R"(
      {"id": 5, "name": "Round", "type": "Rock", "ellipse": true, "x": 32, "y": 32, "width": 32, "height": 32},
      {"id": 6, "name": "Oval", "type": "Rock", "ellipse": true, "x": 96, "y": 32, "width": 64, "height": 32},
      {"id": 7, "name": "Wedge", "type": "Rock", "x": 200, "y": 64, "polygon": [{"x": 0, "y": 0}, {"x": 32, "y": 0}, {"x": 0, "y": -32}]},
      {"id": 8, "name": "Tank", "type": "GasTank", "x": 160, "y": 200, "width": 16, "height": 32, "rotation": 90},
      {"id": 9, "name": "Crate", "type": "TNT", "point": true, "x": 250, "y": 250},
      {"id": 10, "name": "Charge", "type": "TNT2", "x": 100, "y": 300, "width": 32, "height": 16})";
  const std::string level = R"({"type": "map", "orientation": "orthogonal", "width": 11, "height": 20,
      "tilewidth": 32, "tileheight": 32, "properties": [{"name": "camSize", "type": "float", "value": 10.0}], "layers": [
      {"type": "objectgroup", "name": "Dad_Object", "objects": [{"id": 2, "name": "PlayerPosition", "point": true,
        "x": 64, "y": 512},)" + objects + R"(]},
      {"type": "objectgroup", "name": "Dad_Enemy", "objects": [{"id": 3, "name": "Enemy", "type": "Enemy", "point": true,
        "x": 272, "y": 512}]}]})";
  std::string error;
  const auto loaded = LoadGameLevel(world->folder.Write("shapes.tmj", level), error);
  // An ASSERT leaves the test at once, so the dereferences below are not reached when loading
  // fails, and the loader's message is shown.
  ASSERT_NE(loaded, nullptr) << error;
  GameObject& root = loaded->Instantiate(world->engine->scene().CreateObject("Levels"));
  GameObject& objectLayer = *root.FindChild("Dad_Object");
  // Dereferences without a check, so a name that is not in the layer ends in a null dereference
  // and not in a failed expectation.
  const auto part = [&](const char* name) -> GameObject& { return *objectLayer.FindChild(name); };

  ASSERT_NE(part("Round").GetComponent<CircleCollider2D>(), nullptr);
  EXPECT_FLOAT_EQ(part("Round").GetComponent<CircleCollider2D>()->radius(), 0.5f);
  EXPECT_NE(part("Oval").GetComponent<PolygonCollider2D>(), nullptr) << "an ellipse that is not round";
  EXPECT_EQ(part("Wedge").GetComponent<PolygonCollider2D>()->pathCount(), 1);
  GameObject& tank = part("Tank");
  EXPECT_FLOAT_EQ(tank.transform().localRotation, -90.0f);
  EXPECT_EQ(tank.GetComponent<BoxCollider2D>()->size(), (Vector2{0.5f, 1.0f}));
  EXPECT_NE(tank.GetComponent<GasTank>(), nullptr);
  EXPECT_EQ(part("Crate").GetComponent<BoxCollider2D>()->size(), (Vector2{0.6f, 0.6f})) << "a point crate";
  EXPECT_EQ(part("Crate").tag, ObjectTag::TNT);
  EXPECT_EQ(part("Crate").layer(), Layers::kExplosive);
  EXPECT_EQ(part("Charge").tag, ObjectTag::TNT2);
  // The charge has no isKinematic property in the file, so this checks the default: a body that
  // moves freely.
  EXPECT_FALSE(part("Charge").GetComponent<Rigidbody2D>()->isKinematic());
}

TEST_F(ExplosivesTest, ARockBreaksAnIceBarOnlyWhenItHitsHard) {
  // v² = 2 g h onto a bar whose top is at y = 1: 0.1 units give about 2, 0.3 units about 5.9.
  RecordingIceBar& soft = IceBar(-3, 1);
  // The rocks are 0.8 high and the bars' tops are at 1, so a rock touches at a centre height of
  // 1.4. The amount added to 1.4 is therefore the height of the fall.
  RecordingIceBar& hard = IceBar(3, 1);
  Place<Rock>("Soft", {-3, 1.4f + 0.1f}, {0.8f, 0.8f});
  Place<Rock>("Hard", {3, 1.4f + 0.3f}, {0.8f, 0.8f});
  world->Run(0.6);
  EXPECT_EQ(soft.burns, 0);
  EXPECT_EQ(hard.burns, 1);
}

// In half a second a free fall covers about 1.2 units, from 3 to roughly 1.8, well under the limit
// of 2.5. The kinematic rock must not move at all.
TEST_F(ExplosivesTest, ARockFallsUnlessItIsKinematic) {
  Rock& loose = Place<Rock>("Loose", {-2, 3});
  Rock& hanging = Place<Rock>("Hanging", {2, 3}, {}, {{"isKinematic", true}});
  world->Run(0.5);
  EXPECT_LT(loose.transform().position().y, 2.5f);
  EXPECT_FLOAT_EQ(hanging.transform().position().y, 3);
  EXPECT_EQ(loose.gameObject().tag, ObjectTag::Rock);
  EXPECT_NE(loose.gameObject().GetComponent<CircleCollider2D>(), nullptr) << "a point rock is round";
}

// The enemy gets 0.6 s to settle before the charge appears. A fall of 2.5 units takes about 0.7 s,
// so one second covers the hit. The zero effect count shows that contact killed the enemy, not a
// blast.
TEST_F(ExplosivesTest, AFallingRemoteChargeKillsTheEnemyBelowIt) {
  Enemy& enemy = Spawn<Enemy>("Enemy", {0, 0});
  world->Run(0.6);
  Place<TNT2>("Charge", {0, 2.5f});
  world->Run(1.0);
  EXPECT_FALSE(enemy.bIsAlive);
  EXPECT_EQ(Count("effects.TurnOnExploreBomb"), 0u) << "a falling charge does not go off";
}

// The tank and the second crate lie one unit to either side of the first crate, so one blast
// reaches both. The checks at 0.12 s and 0.16 s enclose the crate's delay of 0.14 s, while the
// tank is checked before any time passes.
TEST_F(ExplosivesTest, ChainedCratesWaitAFractionOfASecondGasTanksAndCratesAfterARemoteChargeGoAtOnce) {
  TNT& first = Crate("First", -1);
  TNT& second = Crate("Second", 0);
  GasTank& tank = Place<GasTank>("Tank", {-2, 0.4f});
  world->Run(0.3);
  first.Explore();
  EXPECT_TRUE(tank.didExplore) << "a gas tank in the blast goes in the same frame";
  EXPECT_FALSE(tank.gameObject().activeSelf());
  EXPECT_FALSE(second.didExplore);
  world->Run(0.12);
  EXPECT_FALSE(second.didExplore);
  world->Run(0.04);
  EXPECT_TRUE(second.didExplore) << "the next crate 0.14 s later";
  // One effect each for the first crate, the tank and the second crate; a repeated explosion would
  // raise the count.
  EXPECT_EQ(Count("effects.TurnOnExploreBomb"), 3u);

  // A remote charge sets a crate off at once.
  TNT& third = Crate("Third", 3);
  world->Run(0.2);
  // No frame runs between this call and the check, so a delayed chain reaction would fail here.
  Place<TNT2>("Charge", {4, 0.28f}).Explore();
  EXPECT_TRUE(third.didExplore);
  EXPECT_EQ(Count("sound.Play_ExploreBomb"), 0u) << "the bomb sound comes with the effect, not twice";
  ASSERT_NE(CameraShake::instance, nullptr);
  EXPECT_TRUE(CameraShake::instance->isShaking);
}

// The radius is 1 and the crate's centre is at (11, 1.3), resting on the slab's top at y = 1. The
// point 0.9 below the centre is cut away, the one 1.1 below stays, and so does (12.1, 0.9), about
// 1.17 away to the side.
TEST_F(ExplosivesTest, ABlastCutsACraterTwiceItsRadiusAcross) {
  // The cutter must be in the scene before the blast, since the crater is checked straight after
  // Explore with no frame between.
  world->engine->scene().CreateObject("Cutter").AddComponent<StampController_Qelm>();
  GameObject& slab = world->engine->scene().CreateObject("Slab");
  slab.tag = ObjectTag::Ground;
  slab.SetLayer(Layers::kGround);
  DestructibleSprite& ground =
      slab.AddComponent<DestructibleSprite>(std::vector<std::vector<Vector2>>{{{8, -1}, {14, -1}, {14, 1}, {8, 1}}}, false);
  Place<TNT>("Crate", {11, 1.3f}, {}, {{"radius", 1.0}}).Explore();
  EXPECT_FALSE(ground.shape().Contains({11, 0.4f}));
  EXPECT_TRUE(ground.shape().Contains({11, 0.2f})) << "1 unit below the crate's centre";
  EXPECT_TRUE(ground.shape().Contains({12.1f, 0.9f}));
}

// The last case, a crate without a wall, is the control: it shows that the enemy is within reach,
// so that its survival in the first case is due to the wall.
TEST_F(ExplosivesTest, AnUnbreakableBlockShieldsFromTntAndGasTanksButNotFromARemoteCharge) {
  struct Case {
    const char* kind;
    bool wall;
    bool enemyDies;
  };
  for (const Case c : {Case{"TNT", true, false}, Case{"GasTank", true, false}, Case{"TNT2", true, true},
                       Case{"TNT", false, true}}) {
    SCOPED_TRACE(std::string(c.kind) + (c.wall ? " behind a wall" : " in the open"));
    // Every case needs a fresh scene, and Restart must come before SetUp. This holds for the first
    // case too, because the test framework has already run SetUp once.
    Restart();
    SetUp();
    Enemy& enemy = Spawn<Enemy>("Enemy", {1.2f, 0});
    // The wall covers x from 0.45 to 0.75, between the bomb at 0 and the enemy at 1.2, and is 1.5
    // high.
    if (c.wall) Wall(0.6f);
    world->Run(0.3);
    // Exactly one of the comparisons below matches in each case. A new case with another kind name
    // would leave this null and crash at Explore.
    Explorable* explosive = nullptr;
    if (std::string(c.kind) == "TNT") explosive = &Crate("Bomb", 0);
    if (std::string(c.kind) == "GasTank") explosive = &Place<GasTank>("Bomb", {0, 0.4f});
    if (std::string(c.kind) == "TNT2") explosive = &Place<TNT2>("Bomb", {0, 0.25f});
    explosive->Explore();
    EXPECT_EQ(!enemy.bIsAlive, c.enemyDies);
  }
}

// The pair 1.0 and 1.05 encloses the limit: 1.0 must not set the crate off and 1.05 must. Ropes
// and teleports are tried at 3.0, far above it, so only their tags can prevent the explosion.
TEST_F(ExplosivesTest, ACrateGoesOffAboveTheImpactSpeedExceptAgainstRopesAndTeleports) {
  struct Case {
    ObjectTag other;
    float speed;  // of the crate toward the other body, units per second
    bool explodes;
  };
  for (const Case c : {Case{ObjectTag::Ground, 1.0f, false}, Case{ObjectTag::Ground, 1.05f, true},
                       Case{ObjectTag::Rope, 3.0f, false}, Case{ObjectTag::Teleport, 3.0f, false}}) {
    SCOPED_TRACE(std::string(ToString(c.other)) + " at " + std::to_string(c.speed));
    Restart();
    SetUp();
    GameObject& block = world->engine->scene().CreateObject("Block");
    block.tag = c.other;
    block.transform().localPosition = {0, 2};
    block.AddComponent<BoxCollider2D>(Vector2{2, 0.2f});
    // Weightless, so that the crate meets the block at exactly its speed.
    TNT& crate = Place<TNT>("Crate", {0, 2.6f});
    Rigidbody2D& body = *crate.gameObject().GetComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetVelocity({0, -c.speed});
    world->Run(0.5);
    EXPECT_EQ(crate.didExplore, c.explodes);
  }
}

TEST_F(ExplosivesTest, ACrateTakesAtMostTenCollidersAndAGasTankTakesThemAll) {
  for (const bool isTank : {false, true}) {
    SCOPED_TRACE(isTank ? "gas tank" : "crate");
    Restart();
    SetUp();
    // Twelve hanging pebbles around the explosive, all inside its blast circle.
    std::vector<Rigidbody2D*> pebbles;
    for (int i = 0; i < 12; ++i) {
      // Two rows of six: i = 0 gives (-1, 1), i = 5 gives (1, 1) and i = 6 starts the upper row at
      // (-1, 1.4). The division i / 6 is meant to be a whole-number one.
      const Vector2 at{-1.0f + 0.4f * static_cast<float>(i % 6), 1.0f + 0.4f * static_cast<float>(i / 6)};
      Rock& pebble = Place<Rock>("Pebble", at, {0.2f, 0.2f}, {{"isKinematic", true}});
      pebbles.push_back(pebble.gameObject().GetComponent<Rigidbody2D>());
    }
    world->Frame();
    if (isTank)
      Place<GasTank>("Bomb", {0, 0.4f}).Explore();
    else
      Crate("Bomb", 0).Explore();
    // A pebble reached by the blast stops being kinematic, which marks it as thrown. Only the
    // number is checked, so which ten a crate picks does not matter.
    const auto thrown = std::count_if(pebbles.begin(), pebbles.end(), [](Rigidbody2D* body) { return !body->isKinematic(); });
    EXPECT_EQ(thrown, isTank ? 12 : 10);
  }
}

TEST_F(ExplosivesTest, ABlastOfForce100ThrowsAnEnemyAt50UnitsPerSecond) {
  Enemy& enemy = Spawn<Enemy>("Enemy", {1, 0});
  world->Run(0.3);
  TNT& crate = Crate("Crate", 0);
  // The direction is taken before the blast, from the positions it will act on.
  const Vector2 away = (enemy.transform().position() - crate.transform().position()).Normalized();
  crate.Explore();
  // Read with no frame in between, so gravity and contacts have not yet changed the speed.
  const Vector2 velocity = enemy.rgbd->velocity();
  EXPECT_FALSE(enemy.bIsAlive);
  EXPECT_NEAR(velocity.Magnitude(), 50.0f, 1e-3f);
  EXPECT_NEAR(velocity.x / 50.0f, away.x, 1e-4f);
  EXPECT_NEAR(velocity.y / 50.0f, away.y, 1e-4f);
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "sound.Play_HurtEnemy") != journal.end());
}

TEST_F(ExplosivesTest, ACrateInATeleportIgnoresExplosionsUntilItComesOut) {
  TNT& crate = Crate("Crate", 0);
  world->Frame();
  // The test plays the teleport's part through this interface, so no real teleport is needed.
  Teleportable& carried = crate;
  carried.OnStartTele();
  crate.Explore();
  EXPECT_FALSE(crate.didExplore);
  // An ignored explosion must leave no trace: the flag stays unset and the crate stays active,
  // ready for the second call.
  EXPECT_TRUE(crate.gameObject().activeSelf());
  carried.OnDoneTele();
  crate.Explore();
  EXPECT_TRUE(crate.didExplore);
}

TEST_F(ExplosivesTest, AGasTankNeverGoesOffFromAnImpactButBreaksIceItHitsHard) {
  RecordingIceBar& bar = IceBar(0, 1);
  // The tank drops about one unit, which gives v² near 19.6. That is far above the 5.9 at which a
  // rock breaks ice and above the speed that sets off a crate.
  GasTank& tank = Place<GasTank>("Tank", {0, 1.4f + 1.0f});
  world->Run(1.0);
  EXPECT_FALSE(tank.didExplore);
  EXPECT_EQ(bar.burns, 1);
}

TEST_F(ExplosivesTest, ABlastBurnsIceAndThrowsRocksInSight) {
  RecordingIceBar& bar = IceBar(-1, 0.2f);
  Rock& rock = Place<Rock>("Rock", {1, 0.4f});
  world->Run(0.3);
  Crate("Crate", 0).Explore();
  EXPECT_EQ(bar.burns, 1);
  // The rock is pushed by a force, which turns into velocity only when physics steps. Without this
  // frame the velocity would not show the blast yet.
  world->Frame();
  const Vector2 velocity = rock.gameObject().GetComponent<Rigidbody2D>()->velocity();
  EXPECT_GT(velocity.x, 5.0f) << "force 100 × 5 for one step on a 1 kg rock";
}

// The crate starts above mouth A at (6, 0), which links to mouth B at (-6, 6), whose exit point is
// (-6, 4.5). The player and the enemy are placed at y = -9, below the floor and away from the
// crate's path.
TEST_F(ExplosivesTest, ACrateCarriedByATeleportIsPausedUntilItHasGrownBackThenCanExplode) {
  using namespace LevelFixture;
  const std::string level = Map({
      {"Dad_Object",
       {Point(1, "PlayerPosition", "", {-5, -9}), Point(2, "Mouth A", "Teleport", {6, 0}, 0, Properties({Link("other", 3)})),
        Point(3, "Mouth B", "Teleport", {-6, 6}, 0, Properties({Link("other", 2), Link("outPos", 4)})),
        Point(4, "Out B", "", {-6, 4.5f}), Point(5, "Crate", "TNT", {6, 1.2f})}},
      {"Dad_Enemy", {Point(6, "Enemy", "Enemy", {5, -9})}},
  });
  std::string error;
  const auto loaded = LoadGameLevel(world->folder.Write("teleport.tmj", level), error);
  ASSERT_NE(loaded, nullptr) << error;
  GameObject& root = loaded->Instantiate(world->engine->scene().CreateObject("Levels"));
  TNT& crate = *root.FindChild("Dad_Object")->FindChild("Crate")->GetComponent<TNT>();
  // Stops at the first frame in which the crate is carried, so the checks below see it before it
  // has grown back. The limit of 60 keeps a miss from looping forever.
  for (int frame = 0; frame < 60 && !crate.isTele; ++frame) world->Frame();
  ASSERT_TRUE(crate.isTele) << "the crate fell into mouth A";
  EXPECT_FALSE(crate.didExplore) << "touching a teleport sets nothing off";
  // The crate is already at the far mouth's x while isTele is still set: the move comes first and
  // the growing after it.
  EXPECT_NEAR(crate.transform().position().x, -6, 0.5f);
  // The extra 0.05 s carries the run just past the end of the growth.
  world->Run(Teleport::kBodyGrowSeconds + 0.05);
  EXPECT_FALSE(crate.isTele);
  EXPECT_FALSE(crate.didExplore);
  // Out of the teleport it falls onto the ground below and explodes there.
  for (int frame = 0; frame < 120 && !crate.didExplore; ++frame) world->Frame();
  EXPECT_TRUE(crate.didExplore);
}

// Each bar breaks for its own reason: Near lies beside the crate at x = -1.8, while Under is
// almost five units away from it and is hit by the stone falling from 1.6.
TEST_F(ExplosivesTest, RealIceBarsBreakInABlastAndUnderAHardFallingRock) {
  using namespace LevelFixture;
  // The fixture's floor has its top at y = 0.
  const std::string level = Map({
      {"Dad_Object",
       {Point(1, "PlayerPosition", "", {-5, 0}), Box(2, "Near", "IceBar", {-3, 0.1f}, {1.2f, 0.2f}),
        Point(3, "Crate", "TNT", {-1.8f, 0.3f}), Box(4, "Under", "IceBar", {3, 0.1f}, {1.2f, 0.2f}),
        Point(5, "Stone", "Rock", {3, 1.6f})}},
      {"Dad_Enemy", {Point(6, "Enemy", "Enemy", {5, 0})}},
  });
  std::string error;
  const auto loaded = LoadGameLevel(world->folder.Write("ice.tmj", level), error);
  ASSERT_NE(loaded, nullptr) << error;
  GameObject& objects = *loaded->Instantiate(world->engine->scene().CreateObject("Levels")).FindChild("Dad_Object");
  world->Frame();
  objects.FindChild("Crate")->GetComponent<TNT>()->Explore();
  // Gives the stone time to land; the crate has already been set off by hand.
  world->Run(0.6);
  for (const char* name : {"Near", "Under"}) {
    SCOPED_TRACE(name);
    GameObject& bar = *objects.FindChild(name);
    EXPECT_TRUE(bar.FindChild("Snow")->activeSelf()) << "the ice has turned to snow";
    EXPECT_FALSE(bar.FindChild("Ice")->activeSelf());
  }
}

}  // namespace
