// Teleport mouths built from small level files: what a passage carries where, and the half
// second in which both mouths ignore arrivals.

#include <gtest/gtest.h>

#include "FixtureLevel.h"
#include "SimulatedPlay.h"
#include "objects/GameLevelObjects.h"
#include "objects/Layers.h"
#include "objects/TNT.h"
#include "objects/Teleport.h"
#include "objects/Teleportable.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace {

using namespace fixture;

// Map pixels to world units in the fixture map (352 × 640 pixels, origin at its centre).
Vector2 World(float x, float y) { return {(x - 176.0f) / 32.0f, (320.0f - y) / 32.0f}; }

// Two mouths in the open: A low on the right, B high on the left with its exit beside it.
std::string OpenAir(const std::vector<std::string>& extra) {
  std::vector<std::string> objects{Point(1, "PlayerPosition", "", 32, 600),
                                   Point(2, "MouthA", "Teleport", 250, 400, {Link("other", 3)}),
                                   Point(3, "MouthB", "Teleport", 80, 120, {Link("other", 2), Link("outPos", 4)}),
                                   Point(4, "OutB", "", 140, 120)};
  objects.insert(objects.end(), extra.begin(), extra.end());
  return Level({}, objects, {Point(5, "Enemy", "Enemy", 300, 600)});
}

// Tells when a teleport starts and stops carrying its body.
class TeleWatch : public Component, public Teleportable {
 public:
  int started = 0;
  int done = 0;
  Vector2 scaleAtDone;
  void OnStartTele() override { ++started; }
  void OnDoneTele() override {
    ++done;
    scaleAtDone = transform().localScale;
  }
};

class TeleportTest : public ::testing::Test {
 public:
  void SetUp() override { Load({}); }

  // The open-air level with `extra` objects.
  void Load(const std::vector<std::string>& extra) {
    Layers::SetUpCollisionMatrix();
    std::string error;
    level = LoadGameLevel(world.folder.Write("open air.tmj", OpenAir(extra)), error);
    ASSERT_TRUE(level) << error;
    level->Instantiate(scene().CreateObject("holder"));
    a = scene().Find("MouthA")->GetComponent<Teleport>();
    b = scene().Find("MouthB")->GetComponent<Teleport>();
    world.Frame();
  }

  Scene& scene() { return world.engine->scene(); }

  // A small loose box of that tag, just above mouth A, falling into it.
  GameObject& DropIntoA(const std::string& name, ObjectTag tag) {
    GameObject& body = scene().CreateObject(name);
    body.tag = tag;
    body.transform().localPosition = a->transform().position() + Vector2{0, 0.9f};
    body.AddComponent<Rigidbody2D>();
    body.AddComponent<BoxCollider2D>(Vector2{0.3f, 0.3f});
    return body;
  }

  // Frames until `body` has come out of mouth B, for at most a second; whether it did.
  bool RunUntilCarried(const GameObject& body) {
    for (int frame = 0; frame < 60; ++frame) {
      world.Frame();
      if ((body.transform().position() - World(140, 120)).Magnitude() < 0.5f) return true;
    }
    return false;
  }

  TestWorld world;
  std::shared_ptr<const Template> level;
  Teleport* a = nullptr;
  Teleport* b = nullptr;
};

TEST_F(TeleportTest, ABodyComesOutOfThePartnersExitSmallAndGrowsBackWhileTheTeleportableIsTold) {
  GameObject& crate = DropIntoA("Crate", ObjectTag::TNT);
  TeleWatch& watch = crate.AddComponent<TeleWatch>();
  ASSERT_TRUE(RunUntilCarried(crate));
  EXPECT_EQ(watch.started, 1);
  EXPECT_EQ(watch.done, 0) << "not done while it grows";
  EXPECT_LT(crate.transform().localScale.x, 0.5f) << "it comes out at a tenth of its size";
  world.Run(Teleport::kBodyGrowSeconds + 0.05);
  EXPECT_EQ(watch.done, 1);
  EXPECT_FLOAT_EQ(watch.scaleAtDone.x, 1.0f) << "done once it has its own size again";
  EXPECT_FLOAT_EQ(crate.transform().localScale.y, 1.0f);
}

class TeleportCrateTest : public TeleportTest {
 public:
  // A crate falling from high above mouth A: fast enough to go off on anything but a mouth.
  void SetUp() override { Load({Point(6, "Crate", "TNT", 250, 300)}); }
};

TEST_F(TeleportCrateTest, ACrateFallingIntoAMouthIsCarriedWholeAndCannotExplodeWhileItGrowsBack) {
  GameObject& object = *scene().Find("Crate");
  TNT& crate = *object.GetComponent<TNT>();
  ASSERT_TRUE(RunUntilCarried(object));
  EXPECT_FALSE(crate.didExplore) << "a mouth swallows it without a bump";
  EXPECT_TRUE(crate.isTele);
  crate.Explore();
  EXPECT_FALSE(crate.didExplore) << "no explosion while the teleport carries it";
  world.Run(Teleport::kBodyGrowSeconds + 0.05);
  EXPECT_FALSE(crate.isTele);
  crate.Explore();
  EXPECT_TRUE(crate.didExplore);
}

TEST_F(TeleportTest, BothMouthsIgnoreArrivalsForHalfASecondAfterAPassage) {
  GameObject& first = DropIntoA("First", ObjectTag::Rock);
  ASSERT_TRUE(RunUntilCarried(first));
  const double passage = world.engine->time().time;
  EXPECT_TRUE(a->isBlock);
  EXPECT_TRUE(b->isBlock);
  EXPECT_FALSE(a->colliderSelf->enabled()) << "a blocked mouth's opening is off";

  // A second body lies in the opening of A while it is blocked: it is carried only once the
  // mouth opens again, half a second after the first passage.
  GameObject& second = DropIntoA("Second", ObjectTag::Rock);
  second.transform().localPosition = a->transform().position();
  second.GetComponent<Rigidbody2D>()->SetGravityScale(0.1f);  // sinks slowly, awake
  ASSERT_TRUE(RunUntilCarried(second));
  EXPECT_GE(world.engine->time().time - passage, Teleport::kBlockSeconds);
  EXPECT_LT(world.engine->time().time - passage, Teleport::kBlockSeconds + 0.1);
}

TEST_F(TeleportTest, ToxicWaterKeepsEnteringTheMouthItWentInBy) {
  GameObject& drop = DropIntoA("Drop", ObjectTag::Water_Toxic);
  ASSERT_TRUE(RunUntilCarried(drop));
  EXPECT_FALSE(a->isBlock) << "toxic water leaves the entry mouth open";
  EXPECT_TRUE(b->isBlock);
  GameObject& next = DropIntoA("Next", ObjectTag::Water_Toxic);
  EXPECT_TRUE(RunUntilCarried(next)) << "the next drop is carried while the exit is still blocked";
  EXPECT_TRUE(b->isBlock);
}

TEST_F(TeleportTest, WaterDropsComingOutOneAfterAnotherSpreadInsteadOfStandingAsAColumn) {
  // A floor a unit below mouth B's exit, and drops poured into A one after another.
  GameObject& floor = scene().CreateObject("Floor");
  floor.transform().localPosition = World(140, 120) - Vector2{0, 1.1f};
  floor.AddComponent<BoxCollider2D>(Vector2{4.0f, 0.2f});
  const float floorTop = floor.transform().position().y + 0.1f;
  constexpr float kRadius = 0.1f;
  std::vector<GameObject*> drops;
  for (int i = 0; i < 10; ++i) {
    GameObject& drop = scene().CreateObject("Drop" + std::to_string(i));
    drop.tag = ObjectTag::Water_Toxic;
    drop.transform().localPosition = a->transform().position() + Vector2{0, 0.9f};
    drop.AddComponent<Rigidbody2D>();
    drop.AddComponent<CircleCollider2D>(kRadius).SetFriction(0.0f);
    drops.push_back(&drop);
    world.Run(0.25);
  }
  world.Run(2.0);
  for (const GameObject* drop : drops) {
    EXPECT_LT(drop->transform().position().y - floorTop, 4 * kRadius)
        << drop->name << " lies on the floor or on one drop, not on a stack of them";
  }
}

TEST_F(TeleportTest, UntaggedBodiesAreNotCarried) {
  GameObject& plain = DropIntoA("Plain", ObjectTag::Untagged);
  EXPECT_FALSE(RunUntilCarried(plain));
  EXPECT_FALSE(a->isBlock);
}

TEST(TeleportLinkTest, ALevelWithABrokenMouthLinkIsRefusedWithTheMouthNamed) {
  struct Case {
    std::vector<std::string> properties;
    std::string problem;
  };
  const Case cases[] = {
      {{}, "object \"Mouth\" (id 2): the required object property \"other\" is missing"},
      {{Link("other", 2)}, "object \"Mouth\" (id 2): \"other\" must name the partner mouth, not this one"},
      {{Link("other", 3)}, "object \"Mouth\" (id 2): property \"other\" refers to \"Spot\" (id 3) of class \"\""},
      {{Link("other", 4), Link("outPos", 9)}, "property \"outPos\" refers to object id 9, which does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    TestWorld world;
    const auto file = world.folder.Write(
        "broken.tmj", Level({}, {Point(1, "PlayerPosition", "", 32, 600), Point(2, "Mouth", "Teleport", 100, 100, c.properties),
                                 Point(3, "Spot", "", 200, 100), Point(4, "Partner", "Teleport", 200, 300, {Link("other", 2)})},
                            {Point(5, "Enemy", "Enemy", 300, 600)}));
    std::string error;
    EXPECT_FALSE(LoadGameLevel(file, error));
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

TEST(TeleportLaserTest, ALaserBeamGoesThroughLevelFileMouthsAndKills) {
  SimulatedPlay play;
  // The beam runs right into mouth A up in the air; mouth B, on the floor, sends it on along
  // its right to the enemy.
  play.world.folder.Write(
      "laser.tmj", Level({Box(1, "floor", "Ground", 0, 512, 352, 128)},
                         {Point(3, "PlayerPosition", "", 32, 512), Point(4, "Laser", "Laser", 32, 200),
                          Point(5, "MouthA", "Teleport", 120, 200, {Link("other", 6)}),
                          Point(6, "MouthB", "Teleport", 100, 497, {Link("other", 5)})},
                         {Point(7, "Enemy", "Enemy", 250, 512)}));
  const SimulationReport report = play.Play("laser.tmj", "wait 0.2\n", 0.2);
  ASSERT_FALSE(report.events.empty());
  EXPECT_EQ(report.events[0]["type"], "kill");
  EXPECT_EQ(report.events[0]["name"], "Enemy");
  EXPECT_EQ(report.outcome, "win");
}

// The whole game, as the sim command plays it.
TEST(TeleportRocketTest, TheRocketComesOutOfThePartnersExitAndFliesOn) {
  SimulatedPlay play;
  // The player fires right into mouth A on the floor; mouth B, high on the left, lets the rocket
  // out toward an enemy on a ledge that nothing else reaches.
  play.world.folder.Write(
      "rocket.tmj",
      Level({Box(1, "floor", "Ground", 0, 512, 352, 128), Box(2, "ledge", "Ground", 200, 220, 152, 20)},
            {Point(3, "PlayerPosition", "", 64, 512), Point(4, "MouthA", "Teleport", 170, 490, {Link("other", 5)}),
             Point(5, "MouthB", "Teleport", 40, 200, {Link("other", 4), Link("outPos", 6)}), Point(6, "OutB", "", 80, 200)},
            {Point(7, "Enemy", "Enemy", 300, 220)}));
  const SimulationReport report = play.Play("rocket.tmj", "wait-ready\npress 0\nwait 0.1\nrelease\n", 3.0);

  ASSERT_GE(report.events.size(), 3u) << report.ToJson().dump();
  EXPECT_EQ(report.events[0]["type"], "teleport");
  EXPECT_EQ(report.events[0]["name"], "Rocket");
  EXPECT_EQ(report.events[0]["from"], "MouthA");
  EXPECT_EQ(report.events[0]["to"], "MouthB");
  EXPECT_EQ(report.events[1]["type"], "kill");
  EXPECT_EQ(report.events[1]["name"], "Enemy");
  EXPECT_EQ(report.events[1]["killer"], "Bullet");
  EXPECT_EQ(report.outcome, "win");
  for (const auto& event : report.events) {
    if (event["type"] != "explosion") continue;
    EXPECT_NEAR(event["y"].get<double>(), World(80, 200).y, 0.2) << "it flew on level with the exit";
    EXPECT_GT(event["x"].get<double>(), World(80, 200).x);
  }
}

}  // namespace
