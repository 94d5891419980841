/*
 * Plays a small level written to disk by the tests and checks what floor buttons do to doors,
 * lasers, closing doors and remote charges. ButtonLevel describes the objects and links them by
 * id, the fixture loads that level and plugs in recorders for events and sounds, and Drop lets a
 * tagged box fall on a button. From there control runs through the real physics and button code,
 * and the tests read back the targets' state and the recorded events. The last two tests skip the
 * fixture and call the level loader directly, to check the errors it gives for bad links and
 * shapes.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "LevelFixture.h"
#include "RecordingAudio.h"
#include "audio/SoundManage.h"
#include "objects/ButtonDoor.h"
#include "objects/ButtonLaser.h"
#include "objects/ButtonTNT2.h"
#include "objects/Door.h"
#include "objects/DoorClose.h"
#include "objects/DoorClose_Button.h"
#include "objects/Explorable.h"
#include "objects/GameLevelObjects.h"
#include "objects/Laser.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"

namespace {

using namespace LevelFixture;

// A charge that writes its name into a shared list when set off.
struct OrderedExplosive : Component, Explorable {
  // The list is held by reference, so several charges append to the one vector the test owns and
  // their relative order shows in it.
  OrderedExplosive(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Explore() override { log_.push_back(name_); }
  // The suffix makes a delayed call distinguishable: a list expected to hold plain names fails if
  // a button went through this method instead of Explore.
  void ExploreDelay(float) override { log_.push_back(name_ + " later"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// The presses and door moves the simulator would report.
struct EventRecorder final : PlayEventsLink {
  // One line of text per report, in order of arrival, such as "press Button by Rock" followed by
  // "move Gate open". Comparing the whole vector therefore checks order and count as well as
  // content.
  std::vector<std::string> events;
  void OnKilled(const std::string&, ObjectTag) override {}
  void OnExplosion(Vector2, ObjectTag) override {}
  void OnShotFailed() override {}
  void OnButtonPressed(const std::string& name, ObjectTag by) override {
    events.push_back("press " + name + " by " + std::string(ToString(by)));
  }
  void OnDoorMoved(const std::string& name, bool opening) override {
    events.push_back("move " + name + (opening ? " open" : " closed"));
  }
  void OnRopeCut(const std::string&, int) override {}
  void OnTeleport(const std::string&, const std::string&, const std::string&) override {}
  void OnPickup(const std::string&, const std::string&) override {}
  void OnWin() override {}
  void OnLose() override {}
};

// Buttons on a shelf whose top is at y = -1.5, their targets above it, and four bare probe
// buttons on the floor (top at y = -8).
std::string ButtonLevel() {
  // Boxes are given by centre and full size: the shelf at y = -2 with height 1 has its top at
  // -1.5, and the gate at -0.5 with height 2 stands exactly on it. Link values are the ids of
  // other objects in the map, so renumbering an object means changing the links that name it. The
  // tests find objects by name and repeat these coordinates in their drops and expectations.
  return Map({
      {"Dad_Destruction2D", {Box(1, "Floor", "Ground", {0, -9}, {11, 2}), Box(2, "Shelf", "Ground", {0, -2}, {11, 1})}},
      {"Dad_Object",
       {Point(3, "PlayerPosition", "", {-5, -8}),
        Point(10, "Button", "ButtonDoor", {-4.5f, -1.5f}, 0, Properties({Link("doors[0]", 11)})),
        Box(11, "Gate", "Door", {2.5f, -0.5f}, {0.4f, 2}, Properties({Link("posDes", 12)})),
        Point(12, "GateOpen", "", {2.5f, 2}),
        Box(13, "OpenGate", "Door", {4, -0.5f}, {0.4f, 2}, Properties({Bool("isOpenned", true)})),
        Point(20, "Switch", "ButtonLaser", {-3, -1.5f}, 0, Properties({Link("listLaser[0]", 21), Link("listLaser[1]", 22)})),
        Point(21, "BeamA", "Laser", {-5, 5}),
        Point(22, "BeamB", "Laser", {-5, 6}, 0, Properties({Bool("isOn", false)})),
        Point(30, "Closer", "DoorClose_Button", {-1.5f, -1.5f}, 0, Properties({Link("listDoor[0]", 31)})),
        Box(31, "Shutter", "DoorClose", {0, 4}, {2, 0.3f}),
        Point(40, "Detonator", "ButtonTNT2", {0, -1.5f}),
        Point(50, "Probe0", "ButtonDoor", {-3, -8}),
        Point(51, "Probe1", "ButtonDoor", {-1.5f, -8}),
        Point(52, "Probe2", "ButtonDoor", {0, -8}),
        Point(53, "Probe3", "ButtonDoor", {1.5f, -8})}},
      {"Dad_Enemy", {Point(60, "Keeper", "Enemy", {-4.3f, -8})}},
  });
}

// Holds a running level 1 for each test. Objects are looked up by name in the live scene, so the
// names in ButtonLevel are part of what the tests depend on.
class ButtonDoorTest : public GameFixture {
 public:
  void SetUp() override {
    // The level file has to exist before PlayLevel asks for level 1, so it is written first.
    world->folder.Write("assets/levels/Normal/Level (1).tmj", ButtonLevel());
    Launch({}, LoadGameLevel);
    sound = &scene().CreateObject("SoundManage").AddComponent<SoundManage>(bank, device);
    // Set before the level is played, so reports made while it starts would be recorded too. The
    // exact event lists below thus also show that starting the level reports no press or door
    // move.
    GameLinks::Get().events = &recorder;
    PlayLevel(kLevelModeNormal, 1);
    world->Frame();
  }
  // The link is global and points into this fixture, so it is cleared before the recorder is
  // destroyed.
  void TearDown() override { GameLinks::Get().events = nullptr; }

  Scene& scene() { return world->engine->scene(); }
  GameObject& Object(const std::string& name) {
    GameObject* object = scene().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  template <typename T>
  T& Named(const std::string& name) {
    return *Object(name).GetComponent<T>();
  }
  // A small loose box of that tag, let go just above `feet`.
  GameObject& Drop(ObjectTag tag, Vector2 feet) {
    // The box is named after its tag. Its centre starts 0.8 above the given point, so it has to
    // fall before it touches the button, and a press takes some frames to come.
    GameObject& box = scene().CreateObject(std::string(ToString(tag)));
    box.tag = tag;
    box.transform().localPosition = feet + Vector2{0, 0.8f};
    box.AddComponent<Rigidbody2D>();
    box.AddComponent<BoxCollider2D>(Vector2{0.3f, 0.3f});
    return box;
  }
  static bool Pressed(const GameObject& button) {
    // Child 0 is the button's released look and child 1 its pressed look. Both must have swapped,
    // so a button showing both or neither counts as not pressed.
    return !button.children()[0]->activeSelf() && button.children()[1]->activeSelf();
  }
  // Frames until the button shows itself pressed, for at most a second.
  bool RunUntilPressed(const GameObject& button) {
    // Stops on the first frame that shows the press, which lets callers look at a target while it
    // is still moving. After 60 frames it gives up and returns false.
    for (int frame = 0; frame < 60 && !Pressed(button); ++frame) world->Frame();
    return Pressed(button);
  }

  // The clips the sound manager played.
  std::vector<std::string> Played() { return Recorded(sound->sound_audioSource).OneShotNames(); }

  EventRecorder recorder;
  SoundBank bank{TinyRecipes()};
  RecordingDevice device;
  SoundManage* sound = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
  // A hundredth of a unit on each axis is allowed, enough for rounding in moved and parented
  // positions.
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST_F(ButtonDoorTest, AFallingRockPressesTheButtonOnceAndTheDoorSlidesOpenThenGoes) {
  GameObject& button = Object("Button");
  Door& gate = Named<Door>("Gate");
  ASSERT_FALSE(Pressed(button));
  Drop(ObjectTag::Rock, {-4.5f, -1.5f});
  ASSERT_TRUE(RunUntilPressed(button));
  EXPECT_TRUE(Named<ButtonDoor>("Button").isClicked);
  // Valid because RunUntilPressed returned at the moment of the press, when the slide has only
  // begun.
  EXPECT_TRUE(gate.isMoving);

  // The extra 0.05 s is three frames at 60 per second, so that a move ending between two frames is
  // surely over.
  world->Run(Door::kMoveSeconds + 0.05);
  EXPECT_FALSE(gate.isMoving);
  // The end position is that of GateOpen, the point linked as posDes.
  ExpectNear(gate.doorImgTrans->position(), {2.5f, 2});
  EXPECT_FALSE(gate.doorImgTrans->gameObject().activeSelf()) << "the panel is gone once it has moved";

  // Pressed for good: a second body does nothing more.
  Drop(ObjectTag::Rock, {-4.5f, -1.5f});
  world->Run(0.6);
  EXPECT_TRUE(Pressed(button));
  // The whole list is compared, so a second press or another door move would show up as an extra
  // entry.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"press Button by Rock", "move Gate open"}));
  const std::vector<std::string> played = Played();
  // Counts this clip by name, so other sounds played meanwhile do not matter.
  EXPECT_EQ(std::count(played.begin(), played.end(), "switchClip"), 1);
}

TEST_F(ButtonDoorTest, ToxicWaterRocksAndEnemiesPressButPlainWaterAndUntaggedBodiesDoNot) {
  // Case i falls on button "Probe" + i, so the order of the table decides which button gets which
  // tag.
  struct Case {
    ObjectTag tag;
    bool presses;
  };
  const Case cases[] = {{ObjectTag::Water, false}, {ObjectTag::Water_Toxic, true}, {ObjectTag::Rock, true},
                        {ObjectTag::Untagged, false}};
  // The x positions repeat those of the probes: -3, -1.5, 0 and 1.5 for i = 0 to 3.
  for (int i = 0; i < 4; ++i) Drop(cases[i].tag, {-3.0f + 1.5f * static_cast<float>(i), -8});
  // A fixed time is used here, not RunUntilPressed, because two of the buttons must still be
  // unpressed at the end.
  world->Run(0.8);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(ToString(cases[i].tag));
    EXPECT_EQ(Named<ButtonDoor>("Probe" + std::to_string(i)).isClicked, cases[i].presses);
    EXPECT_EQ(Pressed(Object("Probe" + std::to_string(i))), cases[i].presses);
  }
  // These tags are asked of the rule directly, without dropping a body for each.
  for (ObjectTag tag : {ObjectTag::Enemy, ObjectTag::EnemyDead, ObjectTag::Ground, ObjectTag::TNT2, ObjectTag::Bullet})
    EXPECT_TRUE(FloorButton::Presses(tag)) << ToString(tag);
  for (ObjectTag tag : {ObjectTag::Teleport, ObjectTag::IceBar, ObjectTag::Rope, ObjectTag::ReflectLaser})
    EXPECT_FALSE(FloorButton::Presses(tag)) << ToString(tag);
}

TEST_F(ButtonDoorTest, ADoorThatStartsOpenStandsOpenAndASwitchSlidesItBack) {
  Door& door = Named<Door>("OpenGate");
  // The gate is drawn at y = -0.5 and is 2 high, so its open place is -0.5 + 2 = 1.5.
  ExpectNear(door.destinationPos, {4, 1.5f});  // one panel height up, without posDes
  ExpectNear(door.doorImgTrans->position(), door.destinationPos);
  door.DoChangeState();
  door.DoChangeState();  // ignored while moving
  EXPECT_TRUE(door.isMoving);
  // Two calls were made, but one move is reported. It reads "closed" because this door started
  // open.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"move OpenGate closed"}));
  world->Run(Door::kMoveSeconds + 0.05);
  EXPECT_FALSE(door.isMoving);
  EXPECT_TRUE(door.isOpenned) << "the flag never changes while playing";
  // The panel slides back to where the map drew it, and is switched off at the end of this move
  // just as after an opening one.
  ExpectNear(door.doorImgTrans->position(), {4, -0.5f});
  EXPECT_FALSE(door.doorImgTrans->gameObject().activeSelf());
}

TEST_F(ButtonDoorTest, ALaserButtonSwitchesEachOfItsLasers) {
  Laser& a = Named<Laser>("BeamA");
  Laser& b = Named<Laser>("BeamB");
  // The beams start in opposite states, BeamB through its isOn property. One press must turn the
  // first off and the second on, which shows that each is toggled and not merely switched off.
  ASSERT_TRUE(a.isOn);
  ASSERT_FALSE(b.isOn);
  Drop(ObjectTag::Rock, {-3, -1.5f});
  ASSERT_TRUE(RunUntilPressed(Object("Switch")));
  EXPECT_FALSE(a.isOn);
  EXPECT_TRUE(b.isOn);
}

TEST_F(ButtonDoorTest, AClosingDoorDropsIntoPlaceAndItsDoorwayGoes) {
  DoorClose& shutter = Named<DoorClose>("Shutter");
  // Before the press the panel is hidden and the doorway picture is visible; the press and the
  // finished fall reverse both.
  ASSERT_FALSE(shutter.doorTrans->gameObject().activeSelf());
  ASSERT_TRUE(shutter.DoorBackGround->activeSelf());
  Drop(ObjectTag::Rock, {-1.5f, -1.5f});
  ASSERT_TRUE(RunUntilPressed(Object("Closer")));
  EXPECT_TRUE(shutter.doorTrans->gameObject().activeSelf());
  // Checked on the frame of the press: the panel appears above its resting place, whose local
  // height is 0, and falls from there.
  EXPECT_GT(shutter.doorTrans->localPosition.y, 0.0f);
  world->Run(DoorClose::kCloseSeconds + 0.05);
  EXPECT_FLOAT_EQ(shutter.doorTrans->localPosition.y, 0.0f);
  // Local height 0 corresponds to the centre of the rectangle in the map, {0, 4}.
  ExpectNear(shutter.doorTrans->position(), {0, 4});
  EXPECT_FALSE(shutter.DoorBackGround->activeSelf());
}

TEST_F(ButtonDoorTest, ARemoteChargeButtonSetsOffItsChargesInListOrder) {
  std::vector<std::string> log;
  ButtonTNT2& detonator = Named<ButtonTNT2>("Detonator");
  for (const char* name : {"first", "second"})
    detonator.listTNT2.push_back(&scene().CreateObject(name).AddComponent<OrderedExplosive>(log, name));
  Drop(ObjectTag::Rock, {0, -1.5f});
  ASSERT_TRUE(RunUntilPressed(Object("Detonator")));
  // Plain names also prove that Explore was called, since ExploreDelay would have added " later".
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(ButtonLevelFile, ATargetOfTheWrongKindOrMissingIsNamed) {
  TestWorld world;
  const auto file = world.folder.Write(
      "levels/level.tmj",
      Map({{"Dad_Destruction2D", {Box(1, "Floor", "Ground", {0, -9}, {11, 2})}},
           {"Dad_Object",
            {Point(2, "PlayerPosition", "", {-5, -8}),
             Point(3, "Button", "ButtonDoor", {0, -8}, 0, Properties({Link("doors[0]", 4), Link("doors[1]", 99)}))}},
           {"Dad_Enemy", {Point(4, "Keeper", "Enemy", {3, -8})}}}));
  std::string error;
  // doors[0] leads to id 4, an enemy and not a door, and doors[1] to id 99, which no object has.
  // The load fails as a whole, yet both links are named in the one error text, so the loader does
  // not stop at the first.
  EXPECT_EQ(LoadGameLevel(file, error), nullptr);
  EXPECT_NE(error.find("\"doors[0]\""), std::string::npos) << error;
  EXPECT_NE(error.find("\"doors[1]\" refers to object id 99"), std::string::npos) << error;
}

TEST(ButtonLevelFile, KindsRefuseShapesTheyCannotBeBuiltFrom) {
  struct Case {
    std::string object;
    std::string problem;
  };
  // Each entry pairs one object with the message it must cause. The object has id 3 in every case,
  // which is why the check below can look for "(id 3): " in front of the message.
  const Case cases[] = {
      {Box(3, "Beam", "Laser", {0, 0}, {1, 1}), "a laser is a point object"},
      {Point(3, "Gate", "Door", {0, 0}), "a door is a rectangle"},
      {Point(3, "Shutter", "DoorClose", {0, 0}), "a closing door is a rectangle"},
      {Polygon(3, "Button", "ButtonLaser", {{0, 0}, {1, 0}, {0, 1}}), "a button is a rectangle or a point object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    // Each case gets its own world, so a level file or error from an earlier one cannot affect it.
    TestWorld world;
    const auto file = world.folder.Write(
        "levels/level.tmj", Map({{"Dad_Destruction2D", {Box(1, "Floor", "Ground", {0, -9}, {11, 2})}},
                                 {"Dad_Object", {Point(2, "PlayerPosition", "", {-5, -8}), c.object}},
                                 {"Dad_Enemy", {Point(4, "Keeper", "Enemy", {3, -8})}}}));
    std::string error;
    EXPECT_EQ(LoadGameLevel(file, error), nullptr);
    EXPECT_NE(error.find("(id 3): " + c.problem), std::string::npos) << error;
  }
}

}  // namespace
