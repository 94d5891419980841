/*
 * Loads small map files written as text and checks the object tree built from them, or the
 * problems reported instead. Map wraps the objects in a one-layer map, the world's temporary
 * folder holds the file, and LevelTemplate::Load reads it with the object kinds defined here. A
 * template that loads is then built under a parent with Instantiate; one that fails comes back
 * null, with its reasons added to the problem list.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/LevelTemplate.h"
#include "platform/scene/GameObject.h"

namespace {

// Test kinds: a weighted box, and a door linked to the box that opens it.
struct Weight : Component {
  // Zero is neither the builder's default of 1 nor the 2.5 in the test map, so a weight that was
  // never set would show.
  float kilograms = 0;
};
struct Door : Component {
  // Not owned; stays null until the links run after the objects are built.
  GameObject* opener = nullptr;
};
struct LevelRoot : Component {
  int mode = -1;
  int shots = 0;
};

// Built on the first call and kept until the program ends, so the tests can share it and it
// outlives their templates.
const LevelObjectKinds& TestKinds() {
  static const LevelObjectKinds kinds(
      {
          {"Box",
           [](GameObject& object, const LevelFileObject&, ObjectProperties& properties, LevelBuild&) {
             object.tag = ObjectTag::Ground;
             object.AddComponent<Weight>().kilograms = properties.Float("weight", 1.0f);  // kg
           }},
          {"Door",
           [](GameObject& object, const LevelFileObject&, ObjectProperties& properties, LevelBuild& build) {
             Door& door = object.AddComponent<Door>();
             // The true marks the property as required: a door without it is reported as a
             // problem.
             const LevelFileObject* opener = properties.Object("opener", true);  // the box that opens it
             // The link waits because the opener may stand after the door in the file and have no
             // game object yet. The opener pointer is captured by value, since the local variable
             // is gone when the link runs.
             build.links.push_back([&door, opener](LevelBuild& built) { door.opener = built.Built(opener); });
           }},
      },
      [](GameObject& root, int mode, ObjectProperties& properties, LevelBuild&) {
        LevelRoot& levelRoot = root.AddComponent<LevelRoot>();
        levelRoot.mode = mode;
        levelRoot.shots = properties.Int("numberOfBullet", 3);
      });
  return kinds;
}

// Takes the objects as comma-separated JSON without brackets, but the map properties as a whole
// array. The map measures 11 * 32 = 352 by 20 * 32 = 640 pixels.
std::string Map(const std::string& objects, const std::string& mapProperties = "[]") {
  return R"({"type": "map", "width": 11, "height": 20, "tilewidth": 32, "tileheight": 32, "properties": )" +
         mapProperties + R"(, "layers": [{"type": "objectgroup", "name": "Dad_Object", "objects": [)" + objects + "]}]}";
}

const std::string kBox = R"({"id": 1, "name": "crate", "type": "Box", "x": 176, "y": 320, "width": 32, "height": 32,
  "properties": [{"name": "weight", "type": "float", "value": 2.5}]})";
// The value 1 is the id of the crate above, so this door is valid only in a map that also holds
// the crate.
const std::string kDoor = R"({"id": 2, "name": "door", "type": "Door", "point": true, "x": 0, "y": 0,
  "properties": [{"name": "opener", "type": "object", "value": 1}]})";

TEST(LevelTemplate, BuildsHoldersObjectsAndLinksUnderTheParent) {
  TestWorld world;
  std::vector<LevelProblem> problems;
  // The map sets no level mode, so the Rescue folder in the path is the only source of mode 1.
  const auto file = world.folder.Write("levels/Rescue/Level (4).tmj",
                                       Map(kBox + "," + kDoor, R"([{"name": "numberOfBullet", "type": "int", "value": 5}])"));
  const auto level = LevelTemplate::Load(file, TestKinds(), problems);
  ASSERT_TRUE(level) << problems.front().ToString();
  EXPECT_EQ(level->mode(), 1) << "the folder decides";

  GameObject& parent = world.engine->scene().CreateObject("LevelManage");
  GameObject& root = level->Instantiate(parent);
  EXPECT_EQ(root.name, "Level (4)");
  EXPECT_EQ(root.parent(), &parent);
  EXPECT_EQ(root.GetComponent<LevelRoot>()->shots, 5);
  GameObject* holder = root.FindChild("Dad_Object");
  ASSERT_NE(holder, nullptr);
  GameObject* crate = holder->FindChild("crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->tag, ObjectTag::Ground);
  EXPECT_FLOAT_EQ(crate->GetComponent<Weight>()->kilograms, 2.5f);
  // The box spans 320 to 352 pixels from the top, so its centre is at 336, 16 below the map's
  // middle at 320. At 32 pixels a unit that gives -0.5.
  EXPECT_NEAR(crate->transform().position().y, -0.5f, 1e-5);
  EXPECT_EQ(holder->FindChild("door")->GetComponent<Door>()->opener, crate);

  world.Frame();
  EXPECT_EQ(world.engine->scene().Find("level check"), nullptr) << "the check build is gone";
  // The one root left is the parent; the level hangs beneath it.
  EXPECT_EQ(world.engine->scene().roots().size(), 1u);
}

TEST(LevelTemplate, AFileWithProblemsDoesNotLoadAndNamesThem) {
  struct Case {
    const char* name;
    std::string map;
    const char* problem;
  };
  // Each map has a single mistake, which lets the loop demand exactly one problem. The dangling
  // case is the door without its crate.
  const Case cases[] = {
      {"unknown class", Map(R"({"id": 3, "name": "thing", "type": "Nope", "point": true, "x": 0, "y": 0})"),
       "object \"thing\" (id 3): unknown class \"Nope\""},
      {"missing reference", Map(R"({"id": 2, "name": "door", "type": "Door", "point": true, "x": 0, "y": 0})"),
       "object \"door\" (id 2): the required object property \"opener\" is missing"},
      {"dangling reference", Map(kDoor), "object \"door\" (id 2): property \"opener\" refers to object id 1"},
      {"misspelt property",
       Map(R"({"id": 1, "name": "crate", "type": "Box", "x": 0, "y": 0, "width": 32, "height": 32,
              "properties": [{"name": "wieght", "type": "float", "value": 2}]})"),
       "object \"crate\" (id 1): unknown property \"wieght\""},
      {"bad mode", Map(kBox, R"([{"name": "levelMode", "type": "int", "value": 7}])"), "\"levelMode\" must be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    std::vector<LevelProblem> problems;
    // The folder is neither of the level folders, so it does not settle the mode and the bad
    // levelMode value is looked at.
    const auto file = world.folder.Write("elsewhere/level.tmj", c.map);
    EXPECT_EQ(LevelTemplate::Load(file, TestKinds(), problems), nullptr);
    // Stops here on a wrong count, because the lines below read the first problem.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].ToString().find(c.problem), std::string::npos) << problems[0].ToString();
    EXPECT_EQ(problems[0].file, file);
  }
}

TEST(LevelTemplate, OutsideTheLevelFoldersTheMapGivesTheMode) {
  TestWorld world;
  std::vector<LevelProblem> problems;
  const auto rescue = LevelTemplate::Load(
      world.folder.Write("a.tmj", Map(kBox, R"([{"name": "levelMode", "type": "int", "value": 1}])")), TestKinds(),
      problems);
  // With neither a level folder nor a levelMode property, the mode falls back to 0.
  const auto normal = LevelTemplate::Load(world.folder.Write("b.tmj", Map(kBox)), TestKinds(), problems);
  ASSERT_TRUE(rescue && normal);
  EXPECT_EQ(rescue->mode(), 1);
  EXPECT_EQ(normal->mode(), 0);
}

TEST(LevelTemplate, AClassRegisteredTwiceIsAnError) {
  // The lambda keeps the commas of the braced lists out of the macro's arguments. The builders are
  // empty, so the error has to come from the repeated name at construction.
  const auto twice = [] {
    LevelObjectKinds kinds({{"Box", {}}, {"Box", {}}}, {});
  };
  EXPECT_THROW(twice(), std::logic_error);
}

}  // namespace
