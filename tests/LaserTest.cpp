/*
 * Launches the game on a map written by the test itself, lets the lasers cast once, and then
 * checks where the beams run and what they do to enemies, teleports and falling bodies. A beam's
 * shape shows up in several places that must agree: the laser's corner offsets, the drawn lines,
 * the edge triggers and the impact effect. The second line and second trigger serve the piece
 * beyond a teleport. The first cast happens in the fixture's setup, so several tests only read its
 * results; after moving a mouth or switching a laser on, a test runs the world again before
 * reading the new beam.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "LevelFixture.h"
#include "RecordingAudio.h"
#include "audio/SoundManage.h"
#include "objects/Enemy.h"
#include "objects/Explorable.h"
#include "objects/GameLevelObjects.h"
#include "objects/Laser.h"
#include "objects/Teleport.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace {

using namespace LevelFixture;

// An explosive that counts how often it is set off.
struct CountingExplosive : Component, Explorable {
  // Both calls count alike and the delay is ignored, so a test sees that the explosive was set off
  // whichever call was used.
  int explored = 0;
  void Explore() override { ++explored; }
  void ExploreDelay(float) override { ++explored; }
};

// One level holding every laser of these tests, each far enough from the others that their
// beams never cross (world units; the floor's top is at y = -8).
std::string LaserLevel() {
  // A "\" mirror whose lower face passes through (3, 0), and a "/" one whose upper face passes
  // through (3, 3); both faces are 45° to the beams coming from the left.
  const std::vector<Vector2> down{{2.4f, 0.6f}, {3.6f, -0.6f}, {3.741f, -0.459f}, {2.541f, 0.741f}};
  // The upper face runs from (2.4, 2.4) to (3.6, 3.6), so a beam at y = 3 meets it at x = 3 and
  // turns straight up. The other two corners are shifted by (0.141, -0.141), which makes the
  // mirror about 0.2 thick.
  const std::vector<Vector2> up{{2.4f, 2.4f}, {2.541f, 2.259f}, {3.741f, 3.459f}, {3.6f, 3.6f}};
  // The first number of an entry is its id, and Link refers to it: teleports 23 and 24 name each
  // other, and 24 sends the beam out at point 25. When an id changes, the links to it must change
  // too.
  return Map({
      {"Dad_Destruction2D", {Box(1, "Floor", "Ground", {0, -9}, {11, 2})}},
      {"Dad_Object",
       {Point(2, "PlayerPosition", "", {-5, -8}),
        Point(10, "Straight", "Laser", {-4, 9}, 30),
        Point(11, "Bouncer", "Laser", {-4, 0}),
        Polygon(12, "MirrorDown", "Mirror", down),
        Point(13, "Upward", "Laser", {-4, 3}),
        Polygon(14, "MirrorUp", "Mirror", up),
        Point(15, "Corridor", "Laser", {0, 5}),
        Point(16, "ShortCorridor", "Laser", {0, 5.5f}, 0, Properties({Int("bounceLimit", 3)})),
        Box(17, "WallLeft", "Mirror", {-2, 5}, {0.2f, 2}),
        Box(18, "WallRight", "Mirror", {2, 5}, {0.2f, 2}),
        Point(19, "Porter", "Laser", {-4, 7}),
        Point(20, "Curtain", "Laser", {-5.4f, -3}),
        Point(21, "Sleeper", "Laser", {-4, -5}, 0, Properties({Bool("isOn", false)})),
        Point(22, "Relay", "Laser", {-4, -6.2f}),
        Point(23, "RelayIn", "Teleport", {-1.2f, -6.2f}, 0, Properties({Link("other", 24)})),
        Point(24, "RelayOut", "Teleport", {1.2f, -5.9f}, -90, Properties({Link("other", 23), Link("outPosLaser", 25)})),
        Point(25, "RelayBeamOut", "", {1.2f, -6.7f})}},
      {"Dad_Enemy",
       {Point(30, "MirrorTarget", "Enemy", {3, -8}), Point(31, "PortalTarget", "Enemy", {4.5f, -8}),
        Point(32, "Keeper", "Enemy", {-1.5f, -8}), Point(33, "RelayTarget", "Enemy", {1.2f, -8})}},
  });
}

class LaserTest : public GameFixture {
 public:
  void SetUp() override {
    // The level file has to exist before it is played, and the sound object has to be there before
    // the first frame, because a beam already kills an enemy in it and the sound of that hit is
    // checked.
    world->folder.Write("assets/levels/Normal/Level (1).tmj", LaserLevel());
    Launch({}, LoadGameLevel);
    sound = &scene().CreateObject("SoundManage").AddComponent<SoundManage>(bank, device);
    PlayLevel(kLevelModeNormal, 1);
    world->Frame();  // every laser has started and cast once
  }

  Scene& scene() { return world->engine->scene(); }
  template <typename T>
  T& Named(const std::string& name) {
    GameObject* object = scene().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<T>();
  }
  // The beam's corners in world units.
  static std::vector<Vector2> Corners(const Laser& laser) {
    // The laser keeps its corners as offsets from the start of the ray, so that position is added
    // back. Index 1 is the first hit, or the free end if there was none.
    std::vector<Vector2> corners;
    for (Vector2 offset : laser.listVectorPoint) corners.push_back(laser.rayscastStartTrans->position() + offset);
    return corners;
  }
  static std::vector<Vector2> World(const LineRenderer& line) {
    std::vector<Vector2> points;
    for (Vector2 p : line.points) points.push_back(line.transform().TransformPoint(p));
    return points;
  }
  static std::vector<Vector2> World(const EdgeCollider2D& edge) {
    std::vector<Vector2> points;
    for (Vector2 p : edge.points()) points.push_back(edge.transform().TransformPoint(p));
    return points;
  }

  // A teleport mouth as its own kind builds one: a solid child tagged "Teleport" and a laser exit.
  Teleport& Mouth(const std::string& name, Vector2 at, float rotation, Vector2 laserExit) {
    GameObject& mouth = scene().CreateObject(name);
    mouth.transform().localPosition = at;
    mouth.transform().localRotation = rotation;
    Teleport& teleport = mouth.AddComponent<Teleport>();
    GameObject& body = scene().CreateObject("Mouth", &mouth);
    body.tag = ObjectTag::Teleport;
    teleport.colliderSelf = &body.AddComponent<BoxCollider2D>(Vector2{0.6f, 0.6f});
    GameObject& exit = scene().CreateObject("LaserExit", &mouth);
    // The exit is a child, so it turns with the mouth: (0.7, 0) under a mouth at (4.5, 7) turned
    // by -90 lies at (4.5, 6.3). The body reaches only 0.3 from the centre, so the outgoing ray
    // starts clear of it.
    exit.transform().localPosition = laserExit;
    teleport.outPosLaser = &exit.transform();
    return teleport;
  }

  SoundBank bank{TinyRecipes()};
  RecordingDevice device;
  SoundManage* sound = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 0.02f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of (" << actual.x << ", " << actual.y << ")";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of (" << actual.x << ", " << actual.y << ")";
}

TEST_F(LaserTest, ABeamThatHitsNothingIsFiveUnitsLongAlongTheLaserAndItsTriggerFollowsIt) {
  const Laser& laser = Named<Laser>("Straight");
  const float radians = 30.0f * std::numbers::pi_v<float> / 180.0f;
  // At 30 degrees this is (-4 + 5 * 0.866, 9 + 5 * 0.5), about (0.33, 11.5).
  const Vector2 end = Vector2{-4, 9} + Vector2{std::cos(radians), std::sin(radians)} * Laser::kMissLength;
  ASSERT_EQ(laser.listVectorPoint.size(), 2u);
  ExpectNear(Corners(laser)[1], end);
  const std::vector<Vector2> drawn = World(*laser.laserLine);
  ASSERT_EQ(drawn.size(), 2u);
  ExpectNear(drawn[0], {-4, 9});
  ExpectNear(drawn[1], end);
  const std::vector<Vector2> trigger = World(*laser.edgeCollider);
  ASSERT_EQ(trigger.size(), 2u);
  ExpectNear(trigger[1], end);
  EXPECT_TRUE(laser.edgeCollider->enabled());
  EXPECT_FALSE(laser.edgeCollider1->enabled());
  ExpectNear(laser.effectImpactTrans->position(), end);
}

TEST_F(LaserTest, AMirrorTurnsTheBeamOntoAnEnemyThatItKillsAndEndsAt) {
  const Laser& laser = Named<Laser>("Bouncer");
  Enemy& target = Named<Enemy>("MirrorTarget");
  ASSERT_EQ(laser.listVectorPoint.size(), 3u);
  const std::vector<Vector2> corners = Corners(laser);
  ExpectNear(corners[1], {3, 0});
  EXPECT_NEAR(corners[2].x, 3, 0.02f) << "straight down from the mirror";
  EXPECT_NEAR(corners[2].y, -8 + kCharacterBodySize.y, 0.1f) << "the beam ends on the enemy's head";
  EXPECT_FALSE(target.bIsAlive);
  EXPECT_EQ(target.gameObject().layer(), Layers::kDeadEnemy);
  const std::vector<std::string> played = Recorded(sound->sound_audioSource).OneShotNames();
  EXPECT_NE(std::find(played.begin(), played.end(), "laserHitClip"), played.end());
  EXPECT_TRUE(Named<Enemy>("Keeper").bIsAlive);
}

TEST_F(LaserTest, ABeamReflectedIntoEmptySpaceEndsAtTheMirror) {
  const Laser& laser = Named<Laser>("Upward");
  // Only the start and the mirror: a reflected ray that finds nothing adds no free piece, unlike
  // the first ray of a laser or the one leaving a teleport.
  ASSERT_EQ(laser.listVectorPoint.size(), 2u);
  ExpectNear(Corners(laser)[1], {3, 3});
  ExpectNear(laser.effectImpactTrans->position(), {3, 3});
}

TEST_F(LaserTest, ABeamBetweenFacingMirrorsStopsAtItsBounceLimit) {
  struct Case {
    const char* laser;
    int hits;
  };
  for (const Case& c : {Case{"Corridor", 6}, Case{"ShortCorridor", 3}}) {
    SCOPED_TRACE(c.laser);
    const Laser& laser = Named<Laser>(c.laser);
    // Corridor sets no limit in the map, so its 6 is what a laser does by default; the 3 of
    // ShortCorridor comes from its property.
    EXPECT_EQ(laser.bounce, c.hits);
    ASSERT_EQ(laser.listVectorPoint.size(), static_cast<size_t>(c.hits) + 1);
    const std::vector<Vector2> corners = Corners(laser);
    // The walls are 0.2 wide and centred at x = -2 and 2, so their inner faces are at -1.9 and
    // 1.9. The beam starts to the right, so odd hits land on the right wall and even ones on the
    // left.
    for (int i = 1; i <= c.hits; ++i) EXPECT_NEAR(corners[i].x, i % 2 ? 1.9f : -1.9f, 0.02f) << "hit " << i;
  }
}

TEST_F(LaserTest, ABeamThroughATeleportGoesOnFromThePartnersLaserExitOnTheSecondLine) {
  Laser& laser = Named<Laser>("Porter");
  Teleport& entry = Mouth("Entry", {0, 7}, 0, {0.7f, 0});
  Teleport& exit = Mouth("Exit", {4.5f, 7}, -90, {0.7f, 0});  // its right points down
  entry.other = &exit;
  exit.other = &entry;
  // The mouths were made after the first cast, so the world has to run before the beam can find
  // them.
  world->Run(0.2);

  ASSERT_TRUE(laser.hasLine2);
  EXPECT_FALSE(Named<Enemy>("PortalTarget").bIsAlive) << "killed below the exit";
  const std::vector<Vector2> first = World(*laser.laserLine);
  ASSERT_EQ(first.size(), 2u);
  ExpectNear(first[1], {-0.3f, 7});
  ASSERT_TRUE(laser.laserLine1->gameObject().activeSelf());
  ASSERT_TRUE(laser.edgeCollider1->enabled());
  const std::vector<Vector2> second = World(*laser.laserLine1);
  ASSERT_EQ(second.size(), 2u);
  ExpectNear(second[0], {4.5f, 6.3f});
  EXPECT_NEAR(second[1].x, 4.5f, 0.02f);
  // From 6.3 down past -6 is more than 12 units: the 5-unit length is for rays that hit nothing,
  // not a limit on reach.
  EXPECT_LT(second[1].y, -6.0f);
  ExpectNear(World(*laser.edgeCollider1)[0], {4.5f, 6.3f});

  // Turned to face empty space, the exit sends out a 5-unit piece.
  exit.transform().localRotation = 0;
  world->Frame();
  const std::vector<Vector2> open = World(*laser.laserLine1);
  ASSERT_EQ(open.size(), 2u);
  ExpectNear(open[0], {5.2f, 7});
  ExpectNear(open[1], {5.2f + Laser::kMissLength, 7});

  // Off while it passes the teleport: both pieces and both triggers go.
  laser.TurnOff();
  world->Frame();
  EXPECT_FALSE(laser.isOn);
  EXPECT_FALSE(laser.laserLine1->gameObject().activeSelf());
  EXPECT_FALSE(laser.edgeCollider->enabled());
  EXPECT_FALSE(laser.edgeCollider1->enabled());
  EXPECT_FALSE(laser.impactEffect->gameObject().activeSelf());
  // The first line keeps two points, both at the laser, while the second is hidden by switching
  // off its object.
  const std::vector<Vector2> collapsed = World(*laser.laserLine);
  ASSERT_EQ(collapsed.size(), 2u);
  ExpectNear(collapsed[0], {-4, 7});
  ExpectNear(collapsed[1], {-4, 7});
}

TEST_F(LaserTest, TeleportsFromTheLevelFileCarryTheBeamOnToAnEnemyBelowTheExit) {
  const Laser& laser = Named<Laser>("Relay");
  ASSERT_TRUE(laser.hasLine2);
  EXPECT_FALSE(Named<Enemy>("RelayTarget").bIsAlive);
  EXPECT_TRUE(laser.laserLine1->gameObject().activeSelf());
  ExpectNear(World(*laser.laserLine1)[0], {1.2f, -6.7f});
  EXPECT_NEAR(World(*laser.laserLine)[1].x, -1.8f, 0.02f) << "the first line ends on the entry mouth";
}

TEST_F(LaserTest, WhatFallsThroughABeamIsTreatedByItsTag) {
  struct Case {
    ObjectTag tag;
    bool staysActive;
    bool explodes;  // its Explorable is set off
  };
  const Case cases[] = {
      {ObjectTag::Water_Toxic, false, false},  // evaporates
      {ObjectTag::Water, true, false},
      {ObjectTag::TNT, true, true},
      {ObjectTag::GasTank, true, true},
      {ObjectTag::Untagged, true, false},
  };
  std::vector<GameObject*> bodies;
  // Starting at -4.8 in steps of 0.8, the last body is at -1.6. The beam starts at -5.4 and runs 5
  // units to -0.4, so it spans them, and bodies 0.3 wide leave gaps of 0.5.
  float x = -4.8f;
  for (const Case& c : cases) {
    GameObject& body = scene().CreateObject(std::string(ToString(c.tag)));
    body.tag = c.tag;
    body.transform().localPosition = {x, -1.5f};
    body.AddComponent<Rigidbody2D>();
    body.AddComponent<BoxCollider2D>(Vector2{0.3f, 0.3f});
    // Each body carries the explosive, so only the tag can decide between set off and left alone.
    body.AddComponent<CountingExplosive>();
    bodies.push_back(&body);
    x += 0.8f;
  }
  world->Run(1.0);  // through the beam at y = -3 and onto the floor
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(ToString(cases[i].tag));
    // The pointers are read after the run, so an evaporated body has to be deactivated rather than
    // destroyed.
    EXPECT_EQ(bodies[i]->activeSelf(), cases[i].staysActive);
    EXPECT_EQ(bodies[i]->GetComponent<CountingExplosive>()->explored > 0, cases[i].explodes);
  }
}

TEST_F(LaserTest, ALaserStartedOffCastsNothingUntilSwitchedOn) {
  Laser& laser = Named<Laser>("Sleeper");
  EXPECT_FALSE(laser.edgeCollider->enabled());
  EXPECT_FALSE(laser.impactEffect->IsPlaying());
  EXPECT_TRUE(laser.listVectorPoint.empty());
  laser.ChangeState();
  // The new beam is read after a frame, while the switch-off below is checked at once, with no
  // frame between.
  world->Frame();
  EXPECT_TRUE(laser.isOn);
  EXPECT_TRUE(laser.edgeCollider->enabled());
  EXPECT_EQ(laser.listVectorPoint.size(), 2u);
  laser.ChangeState();
  EXPECT_FALSE(laser.isOn);
  EXPECT_FALSE(laser.edgeCollider->enabled());
}

}  // namespace
