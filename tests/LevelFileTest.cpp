/*
 * Checks how ReadLevelFile turns a Tiled map into world-space objects, and how ObjectProperties
 * then reads the custom properties of one object. Each test writes its JSON to a temporary folder,
 * reads it back and looks at two results: the optional level data and the shared list of problems.
 * That list is appended to by the file reader and the property readers alike, so its order follows
 * the order of the calls. Numbers are checked against a map whose origin is its centre, with 32
 * pixels to a unit and y pointing up.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/LevelFile.h"
#include "core/ObjectProperties.h"

namespace {

// An 11 x 20 unit map (352 x 640 pixels) in the layout the editor writes.
const char* const kMap = R"({
  "type": "map", "orientation": "orthogonal", "width": 11, "height": 20, "tilewidth": 32, "tileheight": 32,
  "properties": [{"name": "numberOfBullet", "type": "int", "value": 2}],
  "layers": [
    {"type": "objectgroup", "name": "Dad_Destruction2D", "objects": [
      {"id": 1, "name": "floor", "type": "Ground", "x": 0, "y": 608, "width": 352, "height": 32, "rotation": 0},
      {"id": 2, "name": "tilted", "class": "Ground", "x": 160, "y": 320, "width": 64, "height": 32, "rotation": 90},
      {"id": 3, "name": "ramp", "type": "Unbreakable", "x": 32, "y": 64, "rotation": 0,
       "polygon": [{"x": 0, "y": 0}, {"x": 64, "y": 0}, {"x": 0, "y": 32}]}
    ]},
    {"type": "group", "name": "actors", "layers": [
      {"type": "objectgroup", "name": "Dad_Enemy", "objects": [
        {"id": 4, "name": "Enemy", "type": "Enemy", "point": true, "x": 288, "y": 608,
         "properties": [{"name": "isShield", "type": "bool", "value": true},
                        {"name": "partner", "type": "object", "value": 5},
                        {"name": "speed", "type": "int", "value": 4}]},
        {"id": 5, "template": "enemy.tx", "x": 64, "y": 608,
         "properties": [{"name": "isJetpack", "type": "bool", "value": false}]}
      ]}
    ]},
    {"type": "tilelayer", "name": "ignored"},
    {"type": "objectgroup", "name": "Dad_Object", "objects": [
      {"id": 6, "name": "PlayerPosition", "point": true, "x": 176, "y": 608,
       "properties": [{"name": "flipLeft", "type": "bool", "value": true},
                      {"name": "ghost", "type": "object", "value": 99}]}
    ]}
  ]
})";

// Object 5 of the map uses this template. It gives no name or class of its own, so both must come
// from here, while its own isJetpack false has to win over the true below.
const char* const kTemplate = R"({"type": "template", "object": {
  "name": "Flyer", "type": "Enemy", "point": true,
  "properties": [{"name": "isJetpack", "type": "bool", "value": true}, {"name": "isShield", "type": "bool", "value": true}]
}})";

// Compares each axis on its own and labels it, since a failure is reported at the line in this
// helper, not at the caller's.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << "y";
}

TEST(LevelFile, ReadsObjectsInWorldUnitsWithTemplatesAndProperties) {
  TempFolder folder;
  folder.Write("enemy.tx", kTemplate);
  std::vector<LevelProblem> problems;
  const auto data = ReadLevelFile(folder.Write("Level (1).tmj", kMap), folder.path(), problems);
  ASSERT_TRUE(data);
  // The message is only evaluated when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(problems.empty()) << problems.front().ToString();
  ExpectNear(data->size, {11, 20});
  // Layers are listed in file order under their own names. The object layer inside the group
  // "actors" appears without the group's name, and the tile layer does not appear.
  EXPECT_EQ(data->layers, (std::vector<std::string>{"Dad_Destruction2D", "Dad_Enemy", "Dad_Object"}));
  // Whole numbers are held as long long in the variant; std::get with another type would throw.
  EXPECT_EQ(std::get<long long>(data->properties.at("numberOfBullet")), 2);
  // Three objects, two from the nested layer and one more. The lookups below dereference
  // FindObject directly, so the test stops here if the count is off.
  ASSERT_EQ(data->objects.size(), 6u);

  const LevelFileObject& floor = *data->FindObject("floor");
  EXPECT_EQ(floor.className, "Ground");
  ExpectNear(floor.position, {0, -9.5f});  // the bottom row of the map, centred
  ExpectNear(floor.size, {11, 1});
  ASSERT_EQ(floor.outline.size(), 4u);
  // The outline starts at the bottom-left corner: pixel (0, 640) becomes ((0 - 176) / 32, (320 -
  // 640) / 32) = (-5.5, -10).
  ExpectNear(floor.outline[0], {-5.5f, -10});

  const LevelFileObject& tilted = *data->FindObject("tilted");
  EXPECT_EQ(tilted.className, "Ground") << "the class may be written under \"class\"";
  EXPECT_FLOAT_EQ(tilted.rotation, -90) << "the editor turns clockwise";
  // Turned a quarter clockwise about its top-left corner (-0.5, 0): the centre, 1 right and
  // 0.5 down of that corner, moves to 0.5 left and 1 down of it.
  ExpectNear(tilted.position, {-1, -1});

  const LevelFileObject& ramp = *data->FindObject("ramp");
  EXPECT_EQ(ramp.shape, LevelFileObject::Shape::Polygon);
  ASSERT_EQ(ramp.outline.size(), 3u);
  // Polygon points are offsets from the object's position. The ramp stands at pixel (32, 64),
  // which is (-4.5, 8), and its second point lies 64 pixels, or 2 units, to the right.
  ExpectNear(ramp.outline[1], {-2.5f, 8});

  const LevelFileObject& flyer = *data->FindObject(5);
  EXPECT_EQ(flyer.name, "Flyer") << "name and class come from the template";
  EXPECT_EQ(flyer.className, "Enemy");
  EXPECT_EQ(flyer.layer, "Dad_Enemy");
  EXPECT_FALSE(std::get<bool>(flyer.properties.at("isJetpack"))) << "the instance overrides its template";
  EXPECT_TRUE(std::get<bool>(flyer.properties.at("isShield")));
  // The position comes from the instance, as the template has none: (64 - 176) / 32 = -3.5 and
  // (320 - 608) / 32 = -9.
  ExpectNear(flyer.position, {-3.5f, -9});
}

TEST(LevelFile, PropertiesReadWithDefaultsAndReportMistakes) {
  TempFolder folder;
  folder.Write("enemy.tx", kTemplate);
  std::vector<LevelProblem> problems;
  const auto data = ReadLevelFile(folder.Write("Level (1).tmj", kMap), folder.path(), problems);
  ASSERT_TRUE(data);

  const LevelFileObject& enemy = *data->FindObject(4);
  // The reader adds its complaints to the same list the file reader filled, which is why the
  // counts below depend on that list being empty at this point.
  ObjectProperties properties(*data, enemy, problems);
  EXPECT_TRUE(properties.Bool("isShield", false));
  EXPECT_FALSE(properties.Bool("isJetpack", false)) << "absent: the default";
  // A link is resolved from its id to the very object held in the level data, so pointers can be
  // compared. The flag says whether the property is required.
  EXPECT_EQ(properties.Object("partner", true), data->FindObject(5));
  // Checked before the wrong-typed read below: neither an absent optional property nor a resolved
  // link may add a problem.
  EXPECT_TRUE(problems.empty());
  EXPECT_FLOAT_EQ(properties.Float("speed", 1.0f), 4.0f) << "an int reads as a float";
  // Unlike the int read as a float, an int is not converted to text. The caller gets its default
  // and one problem is recorded.
  EXPECT_EQ(properties.String("speed", "x"), "x");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].ToString(),
            (folder.path() / "Level (1).tmj").string() +
                ": object \"Enemy\" (id 4): property \"speed\" should be a string; its default is used");

  // Drops the "speed" problem so that the indices below count from this object's first complaint.
  problems.clear();
  ObjectProperties player(*data, *data->FindObject("PlayerPosition"), problems);
  // An optional link may be absent, but one that is present and points nowhere is still reported,
  // here for id 99.
  EXPECT_EQ(player.Object("ghost", false), nullptr);
  EXPECT_EQ(player.Object("target", true), nullptr);
  // Has to come after all the reads, because it reports what nobody asked for. "ghost" was asked
  // for and is not listed again; flipLeft was never read here and is.
  player.ReportUnknown();
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].message.find("object id 99, which does not exist"), std::string::npos);
  EXPECT_NE(problems[1].message.find("required object property \"target\""), std::string::npos);
  EXPECT_EQ(problems[2].message, "unknown property \"flipLeft\"");
}

// The entries are deliberately out of order in the file: 10, 2, 0, 1. Sorting them as text would
// put 10 before 2, so the result shows that the index is compared as a number.
TEST(LevelFile, LinkListsReadInIndexOrderAndReportGapsAndWrongKinds) {
  const char* const map = R"({"type": "map", "width": 11, "height": 20, "tilewidth": 32, "tileheight": 32, "layers": [
    {"type": "objectgroup", "name": "Dad_Object", "objects": [
      {"id": 1, "name": "door a", "type": "Door", "x": 0, "y": 0, "width": 32, "height": 32},
      {"id": 2, "name": "door b", "type": "Door", "x": 0, "y": 0, "width": 32, "height": 32},
      {"id": 3, "name": "rock", "type": "Rock", "x": 0, "y": 0, "width": 32, "height": 32},
      {"id": 4, "name": "button", "type": "ButtonDoor", "point": true, "x": 0, "y": 0, "properties": [
        {"name": "doors[10]", "type": "object", "value": 1},
        {"name": "doors[2]", "type": "object", "value": 2},
        {"name": "doors[0]", "type": "object", "value": 2},
        {"name": "doors[1]", "type": "object", "value": 3},
        {"name": "doors[x]", "type": "object", "value": 1},
        {"name": "latch", "type": "object", "value": 3}]}]}]})";
  TempFolder folder;
  std::vector<LevelProblem> problems;
  const auto data = ReadLevelFile(folder.Write("Level (1).tmj", map), folder.path(), problems);
  ASSERT_TRUE(data);
  ObjectProperties button(*data, *data->FindObject(4), problems);
  // Index 0 and index 2 both link to object 2, and the duplicate is kept. Index 1 is the rock,
  // whose class is not accepted, so index 10 follows as the third and last element.
  EXPECT_EQ(button.Objects("doors", {"Door"}), (std::vector{data->FindObject(2), data->FindObject(2), data->FindObject(1)}))
      << "by index, 10 after 2; the rock is left out";
  // A link to an object of the wrong class gives null. Although it is required, it yields just the
  // one message about the class, not a second one about a missing property.
  EXPECT_EQ(button.Object("latch", true, {"Door", "DoorClose"}), nullptr);
  button.ReportUnknown();
  std::vector<std::string> messages;
  for (const LevelProblem& problem : problems) messages.push_back(problem.message);
  // The whole list is compared, so both wording and order count. Entry 1 exists and is no gap; the
  // gap from 3 to 9 gives a single message naming its first index. "doors[x]" has no numeric
  // index, so the list leaves it for ReportUnknown.
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "property \"doors[1]\" refers to \"rock\" (id 3) of class \"Rock\", not Door",
                          "list \"doors\" has no entry 3 before doors[10]",
                          "property \"latch\" refers to \"rock\" (id 3) of class \"Rock\", not Door or DoorClose",
                          "unknown property \"doors[x]\"",
                      }));
}

TEST(LevelFile, BrokenFilesAreReportedWithTheFileAndObject) {
  struct Case {
    const char* name;
    const char* text;
    // Whether the reader returns data at all. A file that is no JSON or no map gives none, while a
    // fault in one object costs only that object.
    bool readable;
    // Text to be found somewhere in the full report, which also carries the file path.
    const char* problem;
  };
  const Case cases[] = {
      {"not json", "{ nope", false, "is not valid JSON"},
      {"not a map", R"({"type": "tileset"})", false, "not a Tiled map"},
      {"missing template", R"({"type": "map", "width": 11, "height": 20, "tilewidth": 32, "tileheight": 32, "layers": [{"type": "objectgroup", "name": "L", "objects": [
          {"id": 7, "template": "gone.tx", "x": 0, "y": 0}]}]})",
       true, "gone.tx: cannot be read"},
      {"short polygon", R"({"type": "map", "width": 11, "height": 20, "tilewidth": 32, "tileheight": 32, "layers": [{"type": "objectgroup", "name": "L", "objects": [
          {"id": 8, "name": "p", "x": 0, "y": 0, "polygon": [{"x": 0, "y": 0}, {"x": 1, "y": 0}]}]}]})",
       true, "object \"p\" (id 8): a polygon needs at least 3 points"},
      {"bad property", R"({"type": "map", "width": 11, "height": 20, "tilewidth": 32, "tileheight": 32, "layers": [{"type": "objectgroup", "name": "L", "objects": [
          {"id": 9, "name": "q", "point": true, "x": 0, "y": 0, "properties": [{"name": "n", "type": "int", "value": "three"}]}]}]})",
       true, "object \"q\" (id 9): property \"n\" of type \"int\" has an unusable value \"three\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so no file from an earlier case can be found; "gone.tx" is never
    // written.
    TempFolder folder;
    std::vector<LevelProblem> problems;
    const auto data = ReadLevelFile(folder.Write("level.tmj", c.text), folder.path(), problems);
    EXPECT_EQ(data.has_value(), c.readable);
    if (data) {
      EXPECT_TRUE(data->objects.empty()) << "a broken object is left out";
    }
    // One fault must give exactly one problem, without follow-up complaints about the same object.
    // A failure here ends the whole test, so the later cases would not run.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].ToString().find(c.problem), std::string::npos) << problems[0].ToString();
  }
}

}  // namespace
