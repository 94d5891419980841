/*
 * Builds small levels from map text and checks how ropes, pinned bars, ice and springs behave when
 * they are cut, burnt or hit. Many tests put the objects into a bare engine, act on them directly
 * and let a set time pass; two others play a level with a joystick script and look at the event
 * report or at the level itself. Waits are often chosen just short of a delay and then just past
 * it, so their order and lengths are part of the check. Objects refer to each other by id in the
 * map, so ids must match between the pieces of text that are joined.
 */
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Game.h"
#include "core/LevelSimulator.h"
#include "objects/GameLevelObjects.h"
#include "objects/IceBar.h"
#include "objects/Layers.h"
#include "objects/Pin_IceBar.h"
#include "objects/Pin_WoodBar.h"
#include "objects/Rope.h"
#include "objects/SpikeTrap.h"
#include "objects/Spring.h"
#include "objects/WoodBarPinned.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/DestructibleSprite.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

// A level file of 11 x 20 units whose floor top is at y = -6, with the player and an enemy
// standing on it (at map pixels `playerX`, `enemyX`) and `objects`. Map pixels: x = 32 (x_world
// + 5.5), y = 32 (10 - y_world).
std::string LevelWith(const std::string& objects, int playerX = 16, int enemyX = 48) {
  // `objects` is spliced in after PlayerPosition, so it is a comma-separated list without a comma
  // at either end; when it is empty the joining comma is left out too. With the defaults the
  // player's x is 16 / 32 - 5.5 = -5, and y 512 is 10 - 16 = -6, the floor's top.
  return R"({"type": "map", "orientation": "orthogonal", "width": 11, "height": 20, "tilewidth": 32, "tileheight": 32,
    "properties": [{"name": "camSize", "type": "float", "value": 10.0}], "layers": [
    {"type": "objectgroup", "name": "Dad_Destruction2D", "objects": [
      {"id": 1, "name": "floor", "type": "Ground", "x": 0, "y": 512, "width": 352, "height": 128}]},
    {"type": "objectgroup", "name": "Dad_Object", "objects": [
      {"id": 2, "name": "PlayerPosition", "point": true, "x": )" + std::to_string(playerX) + R"(, "y": 512})" +
         (objects.empty() ? "" : "," + objects) + R"(]},
    {"type": "objectgroup", "name": "Dad_Enemy", "objects": [
      {"id": 3, "name": "Enemy", "type": "Enemy", "point": true, "x": )" + std::to_string(enemyX) + R"(, "y": 512}]}]})";
}

// A rope of 10 segments hanging 3 units from (0, 6) down to (0, 3).
std::string RopeObject(const std::string& properties) {
  // The polyline's points are offsets from the object's own position: 128 px is y = 6, and 96 px
  // further down is y = 3.
  return R"({"id": 10, "name": "rope", "type": "Rope", "x": 176, "y": 128,
             "polyline": [{"x": 0, "y": 0}, {"x": 0, "y": 96}], "properties": [)" + properties + "]}";
}

// A 0.8-unit dynamic crate centred at (0, 2.6), just below that rope's end.
const std::string kCrate = R"({"id": 11, "name": "crate", "type": "Ground", "x": 163.2, "y": 224, "width": 25.6,
  "height": 25.6, "properties": [{"name": "isDynamic", "type": "bool", "value": true}]})";
// 11 is the crate's id. Its top edge at 224 px is 10 - 7 = 3, just where the rope ends.
const std::string kHoldCrate = R"({"name": "belowHook", "type": "object", "value": 11})";
// A beam that stays where it is (a pinned bar without pins), 2 units wide over the rope's top.
const std::string kBeam = R"({"id": 12, "name": "beam", "type": "WoodBarPinned", "x": 144, "y": 115.2, "width": 64,
  "height": 12.8})";

// The level's objects built into a bare engine, as a level file builds them.
class PropsLevel {
 public:
  // The work is in Load because gtest's ASSERT macros return from the function and cannot be used
  // in a constructor.
  explicit PropsLevel(const std::string& objects) { Load(objects); }

  void Load(const std::string& objects) {
    Layers::SetUpCollisionMatrix();
    std::string error;
    auto level = LoadGameLevel(world.folder.Write("levels/level.tmj", LevelWith(objects)), error);
    ASSERT_NE(level, nullptr) << error;
    level->Instantiate(world.engine->scene().CreateObject("Level"));
    world.Frame();
  }

  GameObject& Object(const std::string& name) {
    GameObject* found = world.engine->scene().Find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  template <typename T>
  T& Get(const std::string& name) {
    T* found = Object(name).GetComponent<T>();
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

  // Owns the engine that the objects live in, so references from Object and Get are good only
  // while this PropsLevel exists.
  TestWorld world;
};

// --- Rope -----------------------------------------------------------------------------------

struct RopeCut {
  const char* name;
  std::string properties;
  int segment;  // the one the rocket hits; -1: the cut from the top
  std::string activeAfter;  // one letter per segment, 'o' active, '.' gone
};

// A side that hangs from something vanishes whole, while a free side loses up to three segments
// next to the hit one. Hit at 5 with the top fastened: 0 to 5 go, then 6, 7 and 8, and 9 is left.
// Hit at 8 with both ends free: 8 and 9 go, then 7, 6 and 5, leaving 0 to 4. A cut from the top
// takes only the first segment, unless the lower end is fastened as well.
TEST(JointedProps, ARopeLosesItsFastenedSidesWholeAndAFewSegmentsOfAFreeSide) {
  const std::vector<RopeCut> cases = {
      {"hanging from the world, cut in the middle", "", 5, ".........o"},
      {"hanging from a hook, cut in the middle", R"({"name": "topHook", "type": "object", "value": 12})", 5,
       ".........o"},
      {"hanging, cut within the last three on the free end", "", 8, ".........."},
      {"both ends free, cut near the lower end", R"({"name": "HangFirstSegment", "type": "bool", "value": false})", 8,
       "ooooo....."},
      {"both ends free, cut near the upper end", R"({"name": "HangFirstSegment", "type": "bool", "value": false})", 1,
       ".....ooooo"},
      {"fastened at both ends", kHoldCrate, 3, ".........."},
      {"fastened at both ends to the world", R"({"name": "HangLastSegment", "type": "bool", "value": true})", 7,
       ".........."},
      {"cut from the top, hanging", "", -1, ".ooooooooo"},
      {"cut from the top, fastened at both ends", kHoldCrate, -1, ".........."},
  };
  for (const RopeCut& c : cases) {
    SCOPED_TRACE(c.name);
    PropsLevel level(RopeObject(c.properties) + "," + kCrate + "," + kBeam);
    Rope& rope = level.Get<Rope>("rope");
    ASSERT_EQ(rope.segmentRBs.size(), 10u);
    if (c.segment < 0)
      rope.Slice();
    else
      rope.Slice(*rope.segmentRBs[static_cast<size_t>(c.segment)]);
    std::string active;
    for (Rigidbody2D* segment : rope.segmentRBs) active += segment->gameObject().activeSelf() ? 'o' : '.';
    EXPECT_EQ(active, c.activeAfter);
    EXPECT_TRUE(rope.isSliced);
    EXPECT_EQ(rope.isSlicedForTut, c.segment >= 0) << "only the rocket's cut counts for the tutorial";
  }
}

TEST(JointedProps, ARopeIsFastenedOnlyAtTheEndsItHangs) {
  {
    PropsLevel level(RopeObject(kHoldCrate) + "," + kCrate);
    Rope& rope = level.Get<Rope>("rope");
    // With no topHook given, the first joint holds on to a body named TopAnchor instead of a level
    // object.
    EXPECT_EQ(rope.joints.front()->connectedBody(), level.Object("TopAnchor").GetComponent<Rigidbody2D>());
    EXPECT_EQ(rope.joints.back()->connectedBody(), level.Object("crate").GetComponent<Rigidbody2D>());
    for (Rigidbody2D* segment : rope.segmentRBs) {
      EXPECT_EQ(segment->gameObject().tag, ObjectTag::Rope);
      EXPECT_EQ(segment->gameObject().layer(), Layers::kRope);
    }
    // The crate hangs: after a second it is still at the rope's end, give or take the slack.
    level.world.Run(1.0);
    EXPECT_NEAR(level.Object("crate").transform().position().y, 2.6f, 0.15f);
  }
  PropsLevel free(RopeObject(R"({"name": "HangFirstSegment", "type": "bool", "value": false})"));
  Rope& loose = free.Get<Rope>("rope");
  EXPECT_EQ(loose.joints.front()->connectedBody(), nullptr);
  EXPECT_EQ(loose.joints.back()->connectedBody(), nullptr) << "no belowHook: the lower end hangs free by default";
}

// Plays a fixture level file headless with a joystick script, as the sim command does, then
// lets `inspect` look at the level before the game goes.
SimulationReport PlayScripted(TestWorld& world, const std::filesystem::path& file, const std::string& scriptText,
                              const std::function<void()>& inspect = {}) {
  GameOptions options;
  options.levelLoader = LoadGameLevel;
  Game game(*world.engine, std::move(options));
  LevelSimulator simulator(*world.engine);
  game.Boot();
  std::istringstream script(scriptText);
  std::string error;
  const auto commands = ParseInputScript(script, error);
  EXPECT_TRUE(commands) << error;
  SimulationReport report;
  EXPECT_TRUE(simulator.Run(file.string(), commands ? *commands : std::vector<InputCommand>{}, 3.0, report, error))
      << error;
  if (inspect) inspect();
  return report;
}

TEST(JointedProps, ARopeCutByTheRocketDropsItsLoadOntoTheEnemy) {
  // The crate hangs over the enemy at (3.25, -6); the rocket flies up into the rope from the left.
  TestWorld world;
  // The rope hangs at 280 / 32 - 5.5 = 3.25 from y 4.5 to 1.5 with the crate below it, and the
  // enemy's map x is 280 as well, so the crate comes straight down on it. The player stands at
  // -3.5.
  const auto file = world.folder.Write("fixture/rope.tmj", LevelWith(R"(
    {"id": 10, "name": "rope", "type": "Rope", "x": 280, "y": 176, "polyline": [{"x": 0, "y": 0}, {"x": 0, "y": 96}],
     "properties": [{"name": "belowHook", "type": "object", "value": 11}]},
    {"id": 11, "name": "crate", "type": "Ground", "x": 267.2, "y": 272, "width": 25.6, "height": 25.6,
     "properties": [{"name": "isDynamic", "type": "bool", "value": true}]})", 64, 280));
  const SimulationReport report = PlayScripted(world, file, "wait-ready\npress 63\nwait 0.2\nrelease\n");

  std::vector<std::string> types;
  for (const auto& event : report.events) types.push_back(event["type"]);
  // The order is the point: the shot ends without a kill after cutting the rope, and the win comes
  // afterwards from the falling crate.
  EXPECT_EQ(types, (std::vector<std::string>{"ropeCut", "shotFailed", "kill", "win"})) << report.ToJson().dump();
  // Stopping here keeps events[0] from being read in an empty list; the check above only records
  // its failure and goes on.
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(report.events[0]["rope"], "rope");
  if (types.size() > 2) {
    EXPECT_EQ(report.events[2]["killer"], "Ground") << "the crate falls on the enemy";
  }
  EXPECT_EQ(report.outcome, "win");
}

// --- Pins and bars ---------------------------------------------------------------------------

// A wooden bar 4 units wide and 0.4 high, centred at (0, 2), held by pins at (-1.8, 2) and
// (1.8, 2).
const std::string kPinnedBar = R"(
  {"id": 20, "name": "bar", "type": "WoodBarPinned", "x": 112, "y": 249.6, "width": 128, "height": 12.8,
   "properties": [{"name": "listPin[0]", "type": "object", "value": 21}, {"name": "listPin[1]", "type": "object", "value": 22}]},
  {"id": 21, "name": "leftPin", "type": "Pin_WoodBar", "point": true, "x": 118.4, "y": 256},
  {"id": 22, "name": "rightPin", "type": "Pin_WoodBar", "point": true, "x": 233.6, "y": 256})";

// Cuts a round hole of that diameter at a world point, as an explosion does.
void CutAt(Vector2 at, float size) {
  DestructibleSprite::CutAll(StampKind::Circle, at, {size, size}, 0.0f, Layers::kCuttable);
}

TEST(JointedProps, APinnedBarHangsStillUntilCutAndEachPinKeepsThePieceUnderIt) {
  PropsLevel level(kPinnedBar);
  WoodBarPinned& bar = level.Get<WoodBarPinned>("bar");
  Pin_WoodBar& left = level.Get<Pin_WoodBar>("leftPin");
  Pin_WoodBar& right = level.Get<Pin_WoodBar>("rightPin");
  ASSERT_EQ(bar.listPin.size(), 2u);
  EXPECT_TRUE(bar.rigidBar->isKinematic());
  EXPECT_EQ(left.joint->connectedBody(), bar.rigidBar);
  level.world.Run(0.5);
  EXPECT_NEAR(bar.rigidBar->transform().position().y, 2.0f, 1e-4f);

  // Cut in two in the middle: each half swings from its own pin.
  CutAt({0, 2}, 0.8f);
  // The cut acts at once, without a frame in between: the bar is freed and the pin begins to look
  // for its piece.
  EXPECT_FALSE(bar.rigidBar->isKinematic());
  EXPECT_TRUE(left.isChecking);
  level.world.Run(0.1);
  ASSERT_NE(left.joint->connectedBody(), nullptr);
  ASSERT_NE(right.joint->connectedBody(), nullptr);
  EXPECT_NE(left.joint->connectedBody(), right.joint->connectedBody());
  EXPECT_FALSE(left.isChecking);
  level.world.Run(1.5);
  for (Pin* pin : {static_cast<Pin*>(&left), static_cast<Pin*>(&right)}) {
    const Vector2 half = pin->joint->connectedBody()->gameObject().GetComponent<Collider2D>()->bounds().center;
    // A half reaches from about 0.4 to 2, so its centre is some 0.6 from the pin at 1.8 however
    // far it swings; the limit of 1 tells it from a half that fell.
    EXPECT_LT((half - pin->transform().position()).Magnitude(), 1.0f) << "a half hangs from its pin";
  }
}

TEST(JointedProps, ABarCutByTheRocketNextToItsPinKeepsOnlyTheStubOnThePin) {
  // A shelf 4 units wide, x -0.5 to 3.5 at y -2.2, pinned only at x = -0.3. The rocket's cut
  // comes while the contacts of that step, measured before it, are being told.
  TestWorld world;
  const auto file = world.folder.Write("fixture/shelf.tmj", LevelWith(R"(
    {"id": 20, "name": "shelf", "type": "WoodBarPinned", "x": 160, "y": 384, "width": 128, "height": 12.8,
     "properties": [{"name": "listPin[0]", "type": "object", "value": 21}]},
    {"id": 21, "name": "pin", "type": "Pin_WoodBar", "point": true, "x": 172.8, "y": 390.4})", 32, 336));
  PlayScripted(world, file, "wait-ready\npress 40\nwait 0.3\nrelease\nwait 1\n", [&world] {
    const Rigidbody2D* held = world.engine->scene().Find("pin")->GetComponent<Pin_WoodBar>()->joint->connectedBody();
    ASSERT_NE(held, nullptr);
    const Bounds2D stub = held->gameObject().GetComponent<Collider2D>()->bounds();
    // The whole shelf's centre is at x = 1.5, so holding the long piece would put the centre well
    // to the right of 0.5.
    EXPECT_LT(stub.center.x, 0.5f) << "the pin holds the piece under it, not the rest of the shelf";
    EXPECT_GT(stub.max().y, -2.6f) << "the stub still hangs at the pin";
  });
}

TEST(JointedProps, APinWithNoPieceLeftUnderItLetsGoAfterAFifthOfASecondAndTheBarFalls) {
  PropsLevel level(kPinnedBar);
  WoodBarPinned& bar = level.Get<WoodBarPinned>("bar");
  Pin_WoodBar& left = level.Get<Pin_WoodBar>("leftPin");
  Pin_WoodBar& right = level.Get<Pin_WoodBar>("rightPin");
  // Both ends cut away: nothing lies under either pin any more.
  CutAt({-1.8f, 2}, 0.7f);
  CutAt({1.8f, 2}, 0.7f);
  // 0.15 s is short of the 0.2 s limit, and the further 0.1 s below takes the total to 0.25 s,
  // just past it.
  level.world.Run(0.15);
  EXPECT_EQ(left.joint->connectedBody(), bar.rigidBar) << "still looking";
  EXPECT_TRUE(left.isChecking);
  level.world.Run(0.1);
  EXPECT_EQ(left.joint->connectedBody(), nullptr);
  EXPECT_EQ(right.joint->connectedBody(), nullptr);
  EXPECT_FALSE(left.isChecking);
  level.world.Run(0.5);
  EXPECT_LT(bar.rigidBar->transform().position().y, 1.0f) << "the bar falls free";
}

// An ice bar 3 units wide centred at (0, 2), held by one pin at its middle.
const std::string kPinnedIce = R"(
  {"id": 30, "name": "ice", "type": "IceBar", "x": 128, "y": 249.6, "width": 96, "height": 12.8,
   "properties": [{"name": "listPin[0]", "type": "object", "value": 31}]},
  {"id": 31, "name": "icePin", "type": "Pin_IceBar", "point": true, "x": 176, "y": 256})";

TEST(JointedProps, AnIcePinsBudgetOfAThirdOfASecondCoversAllItsSearches) {
  PropsLevel level(kPinnedIce);
  IceBar& ice = level.Get<IceBar>("ice");
  Pin_IceBar& pin = level.Get<Pin_IceBar>("icePin");
  Rigidbody2D* body = ice.gameObject().GetComponent<Rigidbody2D>();
  ASSERT_EQ(pin.joint->connectedBody(), body);
  // The ice has lain in the pin's area since the start, so nothing enters it: the search runs out.
  level.world.Run(0.1);
  ice.ActivePin();
  // 0.25 s is under a third of a second and 0.35 s is over it, so the pin still holds at the first
  // look and has let go at the second.
  level.world.Run(0.25);
  EXPECT_EQ(pin.joint->connectedBody(), body);
  level.world.Run(0.1);
  EXPECT_EQ(pin.joint->connectedBody(), nullptr);

  // Fastened again by hand. The time used up earlier is not given back, so this search gives up
  // within one frame where the first lasted a third of a second.
  pin.joint->SetConnectedBody(body);
  ice.ActivePin();
  level.world.Frame();
  EXPECT_EQ(pin.joint->connectedBody(), nullptr) << "the budget was spent: the next search ends at once";
}

TEST(JointedProps, AnIceBarCaughtByAPinWhenItEntersTheArea) {
  PropsLevel level(kPinnedIce);
  IceBar& ice = level.Get<IceBar>("ice");
  Pin_IceBar& pin = level.Get<Pin_IceBar>("icePin");
  Rigidbody2D* body = ice.gameObject().GetComponent<Rigidbody2D>();
  // Let go on purpose, so that the ice can leave the area and come in again; lying in it from the
  // start would not count as entering.
  pin.RemoveConnectedBody();
  level.world.Run(0.3);  // falling away, out of the area
  // Put back 0.3 above its place and moving down at 2 units a second, the bar drops about 0.2 in
  // the 0.1 s allowed, which brings it into the pin's area.
  ice.transform().SetPosition({0, 2.3f});
  body->SetVelocity({0, -2});
  ice.ActivePin();
  level.world.Run(0.1);
  EXPECT_EQ(pin.joint->connectedBody(), body);
  EXPECT_FALSE(pin.isChecking);
}

TEST(JointedProps, ABurntIceBarShowsSnowForASecondThenClearsAndItsSpikeTrapFalls) {
  // IceBarObj 30 ties the spikes to the ice bar, and they stay up until that bar has gone.
  PropsLevel level(kPinnedIce + R"(,
    {"id": 32, "name": "spikes", "type": "SpikeTrap", "x": 144, "y": 160, "width": 64, "height": 16, "rotation": 0,
     "properties": [{"name": "IceBarObj", "type": "object", "value": 30}]})");
  IceBar& ice = level.Get<IceBar>("ice");
  SpikeTrap& trap = level.Get<SpikeTrap>("spikes");
  GameObject& intact = *ice.gameObject().children().front();
  ice.Burn();
  EXPECT_FALSE(intact.activeSelf());
  EXPECT_TRUE(ice.snow->activeSelf());
  // The body is switched off at once, so what stays visible for the next second is no longer a
  // physical obstacle.
  EXPECT_FALSE(ice.gameObject().GetComponent<Rigidbody2D>()->isActiveAndEnabled());
  level.world.Run(0.9);
  EXPECT_TRUE(ice.gameObject().activeSelf()) << "the snow is still shown";
  EXPECT_TRUE(trap.rgbd->isKinematic());
  level.world.Run(0.2);
  EXPECT_FALSE(ice.gameObject().activeSelf());
  // The trap gets one more frame after the ice has been switched off to react to it.
  level.world.Frame();
  EXPECT_FALSE(trap.rgbd->isKinematic()) << "the spikes fall once the ice has cleared";
}

TEST(JointedProps, ASplitIceBarReleasesItsPinsAndClearsAfterHalfASecond) {
  PropsLevel level(kPinnedIce);
  IceBar& ice = level.Get<IceBar>("ice");
  Pin_IceBar& pin = level.Get<Pin_IceBar>("icePin");
  // The hole spans x 0.6 to 1.2 and is taller than the 0.4 bar, so it splits it. The pin at 0
  // still has ice under it and lets go all the same, unlike a pin on a wooden bar.
  CutAt({0.9f, 2}, 0.6f);
  EXPECT_EQ(pin.joint->connectedBody(), nullptr);
  EXPECT_TRUE(ice.snow->activeSelf());
  level.world.Run(0.4);
  EXPECT_TRUE(ice.gameObject().activeSelf());
  level.world.Run(0.15);
  EXPECT_FALSE(ice.gameObject().activeSelf());
}

// --- Spring ----------------------------------------------------------------------------------

// A spring standing at (0, -6) and two floating crates of 1 kg, none touching it.
const std::string kSpring = R"(
  {"id": 40, "name": "spring", "type": "Spring", "point": true, "x": 176, "y": 512,
   "properties": [{"name": "force", "type": "float", "value": 300}]},
  {"id": 41, "name": "first", "type": "Ground", "x": 32, "y": 160, "width": 32, "height": 32,
   "properties": [{"name": "isDynamic", "type": "bool", "value": true}]},
  {"id": 42, "name": "second", "type": "Ground", "x": 288, "y": 160, "width": 32, "height": 32,
   "properties": [{"name": "isDynamic", "type": "bool", "value": true}]})";

TEST(JointedProps, ASpringKicksOneBodyAtATimeAlongItsUpAndSettles) {
  PropsLevel level(kSpring);
  Spring& spring = level.Get<Spring>("spring");
  Rigidbody2D& first = *level.Object("first").GetComponent<Rigidbody2D>();
  Rigidbody2D& second = *level.Object("second").GetComponent<Rigidbody2D>();
  // Without gravity the bodies float, so whatever velocity they show comes from the kick.
  for (Rigidbody2D* body : {&first, &second}) body->SetGravityScale(0);
  spring.DoAnim(first);
  level.world.Frame();
  spring.DoAnim(second);  // lands during the kick
  EXPECT_LT(spring.spring->localScale.y, 1.0f) << "the coil squeezes";
  level.world.Run(0.2);
  // 300 N for one 0.02 s step on 1 kg.
  EXPECT_NEAR(first.velocity().y, 6.0f, 0.1f);
  EXPECT_NEAR(first.velocity().x, 0.0f, 1e-4f);
  EXPECT_EQ(second.velocity().y, 0.0f) << "a body landing during a kick gets no kick";
  level.world.Run(0.4);
  EXPECT_FALSE(spring.isDoingAnim);
  EXPECT_NEAR(spring.spring->localScale.y, 1.0f, 0.1f);
  spring.DoAnim(second);
  level.world.Run(0.2);
  EXPECT_NEAR(second.velocity().y, 6.0f, 0.1f) << "after the kick the spring kicks again";
}

TEST(JointedProps, ABodyDroppedOnASpringIsThrownBackUp) {
  // The crate's centre starts at y = -3.5, 2.5 above the spring's foot. The force is twice that of
  // the test before, so a kick on the same size of crate gives about 600 x 0.02 = 12 units a
  // second.
  PropsLevel level(R"(
    {"id": 40, "name": "spring", "type": "Spring", "point": true, "x": 176, "y": 512,
     "properties": [{"name": "force", "type": "float", "value": 600}]},
    {"id": 41, "name": "crate", "type": "Ground", "x": 160, "y": 416, "width": 32, "height": 32,
     "properties": [{"name": "isDynamic", "type": "bool", "value": true}]})");
  Rigidbody2D& crate = *level.Object("crate").GetComponent<Rigidbody2D>();
  float highest = -100.0f;
  bool landed = false;
  for (int frame = 0; frame < 90; ++frame) {
    level.world.Frame();
    // A falling crate has a negative speed, so more than 3 upwards marks the kick. The highest
    // point counts from then on, which keeps the starting height out of it.
    if (crate.velocity().y > 3.0f) landed = true;
    if (landed) highest = std::max(highest, crate.transform().position().y);
  }
  EXPECT_TRUE(landed) << "the crate was kicked up";
  EXPECT_GT(highest, -2.0f) << "well above where it fell from";
}

}  // namespace
