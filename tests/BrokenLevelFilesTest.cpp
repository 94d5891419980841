/*
 * Writes small levels with something wrong in them, loads them from disk and checks that the
 * loader returns no level and names the fault. A good level is put together from text parts, so a
 * case can replace just the part it spoils; the first test proves that the unspoiled level loads.
 * The case tables go through one shared check, which makes a world for each entry, lets the entry
 * prepare templates, links or folders, writes the level and searches the error for the expected
 * words.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "objects/GameLevelObjects.h"

namespace fs = std::filesystem;

// Cases name only the parts they change; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// The pieces of a good level (11 x 20 units), each replaceable by a case.
struct Parts {
  // At 32 pixels to the unit the map is 352 x 640 pixels. Objects are placed in these pixels, with
  // y growing downward.
  std::string size = R"("width": 11, "height": 20, "tilewidth": 32, "tileheight": 32)";
  std::string properties = R"([{"name": "camSize", "type": "float", "value": 10.0},
                               {"name": "numberOfBullet", "type": "int", "value": 3}])";
  // Spans the full width, 352 / 32 = 11 units, and the bottom 4: from y 512 to the map's lower
  // edge at 640.
  std::string floor = R"({"id": 1, "name": "floor", "type": "Ground", "x": 0, "y": 512, "width": 352, "height": 128})";
  // A case that adds objects to this layer has to repeat this one, or the level lacks its player
  // too.
  std::string player = R"({"id": 2, "name": "PlayerPosition", "point": true, "x": 64, "y": 512})";
  std::string enemies = R"({"id": 3, "name": "Enemy", "type": "Enemy", "point": true, "x": 272, "y": 512})";
  // Goes in right behind the third layer, so a value must begin with its own comma.
  std::string layers;  // more layers after the three
};

// Pastes the parts in unescaped and unchecked, which is how a case gets its fault into the file. A
// part may hold several objects parted by commas, or nothing at all.
std::string Level(const Parts& parts = {}) {
  return R"({"type": "map", "orientation": "orthogonal", )" + parts.size + R"(, "properties": )" + parts.properties +
         R"(, "layers": [
    {"type": "objectgroup", "name": "Dad_Destruction2D", "objects": [)" + parts.floor + R"(]},
    {"type": "objectgroup", "name": "Dad_Object", "objects": [)" + parts.player + R"(]},
    {"type": "objectgroup", "name": "Dad_Enemy", "objects": [)" + parts.enemies + "]}" + parts.layers + "]}";
}

// Depth 2 with "[" and "]" around an empty `inner` gives "[[]]". Loops build the text, so the
// helper itself does not recurse even for 100,000 levels.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
  std::string text;
  text.reserve((open.size() + close.size()) * static_cast<size_t>(depth) + inner.size());
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// A 12-point polygon of the given radius in map pixels.
std::string Star(double radius) {
  std::string points;
  // Points stand 30 degrees apart (pi / 6); even ones lie at half the radius and odd ones at the
  // full radius, which gives six spikes.
  for (int i = 0; i < 12; ++i) {
    const double angle = i * 3.14159265358979 / 6;
    const double r = i % 2 ? radius : radius / 2;
    // std::to_string writes plain decimals without an exponent, so a radius of 1e30 turns into
    // numbers of about 30 digits.
    points += std::string(i ? "," : "") + R"({"x": )" + std::to_string(r * std::cos(angle)) + R"(, "y": )" +
              std::to_string(r * std::sin(angle)) + "}";
  }
  return R"({"id": 1, "name": "star", "type": "Unbreakable", "x": 176, "y": 320, "polygon": [)" + points + "]}";
}

// One spoiled level and the words its refusal must contain. Left out, `setup` is an empty
// function, which tests as false and is skipped.
struct Case {
  const char* name;
  std::string level;  // written to levels/level.tmj; empty: the setup makes that path
  const char* problem;
  std::function<void(const fs::path& levels)> setup = {};
};

// Loads each case's level with the game's kinds: it must be refused with the problem, never
// crash, and the error must never hold `neverShown`.
void ExpectRefused(const std::vector<Case>& cases, const char* neverShown = nullptr) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    const fs::path levels = world.folder.path() / "levels";
    fs::create_directories(levels);
    // Runs before the level is written and loaded, as the files and links it makes must exist when
    // the loader looks for them.
    if (c.setup) c.setup(levels);
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the load. With an empty `level` nothing is written here, and the folder case can have a
    // directory at this path.
    if (!c.level.empty()) std::ofstream(levels / "level.tmj") << c.level;
    std::string error;
    // EXPECT rather than ASSERT, so one wrong entry keeps neither the rest of the table nor the
    // caller's clean-up from running.
    EXPECT_EQ(LoadGameLevel(levels / "level.tmj", error), nullptr);
    EXPECT_NE(error.find(c.problem), std::string::npos) << error.substr(0, 2000);
    EXPECT_NE(error.find((levels / "level.tmj").string()), std::string::npos) << "the problem names the file";
    if (neverShown) {
      EXPECT_EQ(error.find(neverShown), std::string::npos) << error;
    }
    // A refused load must leave a world that still runs, so one frame follows.
    world.Frame();
  }
}

// Makes a setup that writes one file into the levels folder. The closure copies the text but keeps
// `name` as a pointer, so the name must outlive it, as string literals do.
const auto kWriteTemplate = [](const char* name, std::string text) {
  return [name, text](const fs::path& levels) { std::ofstream(levels / name) << text; };
};

TEST(BrokenLevelFiles, TheGoodLevelOfTheseCasesLoads) {
  TestWorld world;
  std::string error;
  // The control for the tables below: were the default parts themselves refused, a case could fail
  // to load for a reason other than its own fault.
  EXPECT_NE(LoadGameLevel(world.folder.Write("levels/level.tmj", Level()), error), nullptr) << error;
}

// Wrong kinds of value, numbers of extreme size and deep nesting. Where the id itself cannot be
// read, the expected message falls back to id 0. The nesting limit applies to the level and to a
// template, even inside a field that the game does not use; a nested group uses up two levels at a
// time, its object and its list.
TEST(BrokenLevelFiles, WhatCrashedTheLoaderIsAProblemNamingTheFileAndObject) {
  // Sizes are written in pixels but limited in units, at 32 to 1: a height of 1e9 is 31,250,000
  // units. The three-point outline runs from -300000 to 300000, so it is 600000 / 32 = 18,750
  // units wide; its ends lie about 9,370 units beyond the map's sides, still within the 10000
  // allowed there, which leaves its width as the fault. 1e400 does not fit a double, whose largest
  // value is about 1.8e308, whereas 1e308 is a valid number that the range checks have to catch.
  ExpectRefused({
      {"a name that is a number", Level({.floor = R"({"id": 1, "name": 5, "type": "Ground", "x": 0, "y": 512,
                                                      "width": 352, "height": 128})"}),
       "(id 1): \"name\" should be a text, not a number"},
      {"a layer that is a number", R"({"type": "map", "width": 11, "height": 20, "tilewidth": 32, "tileheight": 32,
                                       "layers": [1]})",
       "\"layers\" holds an entry that is not a layer"},
      {"a width that is a text", Level({.size = R"("width": "abc", "height": 20, "tilewidth": 32, "tileheight": 32)"}),
       "\"width\" should be a number, not a text"},
      {"a map property named by a number", Level({.properties = R"([{"name": 7, "type": "int", "value": 3}])"}),
       "\"name\" should be a text, not a number"},
      {"a template that is a number", Level({.enemies = R"({"id": 3, "template": 5, "x": 272, "y": 512})"}),
       "(id 3): \"template\" should be a text, not a number"},
      {"a template whose object is a number", Level({.enemies = R"({"id": 3, "template": "enemy.tx", "x": 272, "y": 512})"}),
       "(id 3): template", kWriteTemplate("enemy.tx", R"({"type": "template", "object": 5})")},
      {"an id that is a text", Level({.enemies = R"({"id": "x", "name": "Enemy", "type": "Enemy", "point": true,
                                                     "x": 272, "y": 512})"}),
       "object \"Enemy\" (id 0): \"id\" should be a whole number"},
      {"a class that is a number", Level({.enemies = R"({"id": 3, "name": "Enemy", "type": 3, "point": true, "x": 272,
                                                         "y": 512})"}),
       "(id 3): \"type\" should be a text, not a number"},
      {"an instance whose properties are no list",
       Level({.enemies = R"({"id": 3, "template": "enemy.tx", "x": 272, "y": 512, "properties": 5})"}),
       "(id 3): \"properties\" should be a list",
       kWriteTemplate("enemy.tx", R"({"type": "template", "object": {"name": "Enemy", "type": "Enemy", "point": true}})")},
      {"a number beyond the double range", Level({.floor = R"({"id": 1, "name": "floor", "type": "Ground", "x": 1e400,
                                                               "y": 512, "width": 352, "height": 128})"}),
       "number overflow"},
      {"the template \".\"", Level({.enemies = R"({"id": 3, "template": ".", "x": 272, "y": 512})"}), "(id 3): template \".\""},
      {"a folder as the level", "", "level.tmj: is a folder, not a file",
       [](const fs::path& levels) { fs::create_directories(levels / "level.tmj"); }},
      {"a ground at 1e308", Level({.floor = R"({"id": 1, "name": "floor", "type": "Ground", "x": 1e308, "y": 512,
                                                "width": 352, "height": 128})"}),
       "object \"floor\" (id 1): lies more than 10000 units outside the map"},
      {"an enemy at -1e308", Level({.enemies = R"({"id": 3, "name": "Enemy", "type": "Enemy", "point": true, "x": 272,
                                                   "y": -1e308})"}),
       "object \"Enemy\" (id 3): lies more than 10000 units outside the map"},
      {"a ground 1e308 wide", Level({.floor = R"({"id": 1, "name": "floor", "type": "Ground", "x": 0, "y": 512,
                                                  "width": 1e308, "height": 128})"}),
       "object \"floor\" (id 1): a rectangle or ellipse needs a positive width and height of at most 10000 units"},
      {"a ground 1e9 pixels tall", Level({.floor = R"({"id": 1, "name": "floor", "type": "Ground", "x": 0, "y": 512,
                                                       "width": 352, "height": 1e9})"}),
       "object \"floor\" (id 1): a rectangle or ellipse needs a positive width and height"},
      {"a rotation of 1e308", Level({.floor = R"({"id": 1, "name": "floor", "type": "Ground", "x": 0, "y": 512,
                                                  "width": 352, "height": 128, "rotation": 1e308})"}),
       "object \"floor\" (id 1): \"rotation\" must lie between -360 and 360 degrees"},
      {"a tile width of 1e308", Level({.size = R"("width": 11, "height": 20, "tilewidth": 1e308, "tileheight": 32)"}),
       "the map's width, height, tilewidth and tileheight must be positive"},
      {"a 12-point polygon at 1e30", Level({.floor = Star(1e30)}),
       "object \"star\" (id 1): lies more than 10000 units outside the map"},
      {"a polygon 18,750 units across", Level({.floor = R"({"id": 1, "name": "rock", "type": "Unbreakable", "x": 176,
           "y": 320, "polygon": [{"x": -300000, "y": 0}, {"x": 300000, "y": 0}, {"x": 0, "y": 64}]})"}),
       "object \"rock\" (id 1): an outline more than 10000 units across"},
      {"10,000 nested group layers",
       Level({.layers = "," + Nested(R"({"type": "group", "layers": [)", "", "]}", 10000)}),
       "nests lists and objects more than 64 deep"},
      {"100,000 nested lists in an unused field",
       Level({.enemies = R"({"id": 3, "name": "Enemy", "type": "Enemy", "point": true, "x": 272, "y": 512, "junk": )" +
                         Nested("[", "", "]", 100000) + "}"}),
       "nests lists and objects more than 64 deep"},
      {"a template nested 100,000 deep", Level({.enemies = R"({"id": 3, "template": "enemy.tx", "x": 272, "y": 512})"}),
       "enemy.tx: nests lists and objects more than 64 deep",
       [](const fs::path& levels) { std::ofstream(levels / "enemy.tx") << Nested("[", "", "]", 100000); }},
  });
}

// These texts are well-formed JSON; what is wrong is their meaning, such as shapes without area,
// ids or names given twice, missing pieces and values the game cannot use.
TEST(BrokenLevelFiles, WhatWasSilentlyAcceptedIsAProblem) {
  const std::string enemy = R"({"id": 3, "name": "Enemy", "type": "Enemy", "point": true, "x": 272, "y": 512})";
  // Replaces the whole property list, so numberOfBullet is absent too; the cases using it still
  // expect the camSize problem.
  const auto camSize = [](const std::string& value) {
    return R"([{"name": "camSize", "type": "float", "value": )" + value + "}]";
  };
  const auto polygon = [](const std::string& points) {
    return R"({"id": 1, "name": "rock", "type": "Unbreakable", "x": 100, "y": 500, "polygon": [)" + points + "]}";
  };
  const std::string player = Parts{}.player;
  // At (160, 300) the crate lies inside the map and apart from both characters, which leaves its
  // one property as the fault.
  const auto crate = [](const std::string& property) {
    return R"({"id": 5, "name": "Crate", "type": "TNT", "point": true, "x": 160, "y": 300, "properties": [)" + property + "]}";
  };
  // Worked values: x 100000 is 3,125 units, less than 10000 and yet far outside an 11-unit map.
  // The crossing outline has the edges (0, 0)-(40, 40) and (40, 0)-(0, 40), which meet at (20,
  // 20); the one that turns back runs to x 40 and returns to x 20 along the same line. Sixteen
  // layers make the largest mask 2^16 - 1 = 65535, so 70000 is too large. The crowding enemy
  // stands 8 pixels (0.25 units) aside and 12 (0.375 units) higher than the first.
  ExpectRefused({
      {"a negative width", Level({.floor = R"({"id": 1, "name": "floor", "type": "Ground", "x": 0, "y": 512,
                                               "width": -352, "height": 128})"}),
       "object \"floor\" (id 1): a rectangle or ellipse needs a positive width and height"},
      {"a kill zone of no height", Level({.floor = R"({"id": 1, "name": "spikes", "type": "KillCharacter", "x": 0,
                                                       "y": 512, "width": 352, "height": 0})"}),
       "object \"spikes\" (id 1): a rectangle or ellipse needs a positive width and height"},
      {"a collinear polygon", Level({.floor = polygon(R"({"x": 0, "y": 0}, {"x": 10, "y": 10}, {"x": 30, "y": 30})")}),
       "object \"rock\" (id 1): the polygon's points lie on one line"},
      {"a polygon with a point twice",
       Level({.floor = polygon(R"({"x": 0, "y": 0}, {"x": 40, "y": 0}, {"x": 40, "y": 40}, {"x": 40, "y": 0})")}),
       "object \"rock\" (id 1): the polygon has the point (40, 0) twice"},
      {"a self-intersecting polygon",
       Level({.floor = polygon(R"({"x": 0, "y": 0}, {"x": 40, "y": 40}, {"x": 40, "y": 0}, {"x": 0, "y": 40})")}),
       "object \"rock\" (id 1): the polygon's edges cross"},
      {"a polygon that turns straight back",
       Level({.floor = polygon(R"({"x": 0, "y": 0}, {"x": 40, "y": 0}, {"x": 20, "y": 0}, {"x": 20, "y": 30})")}),
       "object \"rock\" (id 1): the polygon turns straight back at (40, 0)"},
      {"two objects with one id", Level({.enemies = enemy + "," + R"({"id": 3, "name": "Twin", "type": "Enemy",
                                                                      "point": true, "x": 100, "y": 512})"}),
       "object \"Twin\" (id 3): another object has the id 3"},
      {"no PlayerPosition", Level({.player = ""}), "no point object named \"PlayerPosition\" places the player"},
      {"two PlayerPositions", Level({.player = R"({"id": 2, "name": "PlayerPosition", "point": true, "x": 64, "y": 512},
                                                  {"id": 4, "name": "PlayerPosition", "point": true, "x": 96, "y": 512})"}),
       "object \"PlayerPosition\" (id 4): another object is named \"PlayerPosition\" too"},
      {"a PlayerPosition that is no point", Level({.player = R"({"id": 2, "name": "PlayerPosition", "x": 64, "y": 480,
                                                                 "width": 32, "height": 32})"}),
       "object \"PlayerPosition\" (id 2): \"PlayerPosition\" must be a point object"},
      {"an enemy that is a polyline", Level({.enemies = R"({"id": 3, "name": "Enemy", "type": "Enemy", "x": 272,
                                                             "y": 512, "polyline": [{"x": 0, "y": 0}, {"x": 30, "y": 0}]})"}),
       "object \"Enemy\" (id 3): a character must be a point object"},
      {"an object far outside the map", Level({.floor = R"({"id": 1, "name": "floor", "type": "Ground", "x": 100000,
                                                            "y": 512, "width": 352, "height": 128})"}),
       "object \"floor\" (id 1): lies far outside the map"},
      {"no shot", Level({.properties = R"([{"name": "camSize", "type": "float", "value": 10.0},
                                          {"name": "numberOfBullet", "type": "int", "value": 0}])"}),
       "numberOfBullet must give at least 1 shot"},
      {"a negative camSize", Level({.properties = camSize("-10")}), "camSize -10 lies outside the camera's zoom range 5 to 40"},
      {"a camSize beyond the float range", Level({.properties = camSize("1e300")}),
       "property \"camSize\" should be a float within the float range"},
      {"a camSize the zoom never reaches", Level({.properties = camSize("50")}), "camSize 50 lies outside"},
      {"no camSize: the default is never reached", Level({.properties = "[]"}), "camSize 65 (the default) lies outside"},
      {"no enemy layer", R"({"type": "map", "width": 11, "height": 20, "tilewidth": 32, "tileheight": 32, "layers": [
           {"type": "objectgroup", "name": "Dad_Object", "objects": [
             {"id": 2, "name": "PlayerPosition", "point": true, "x": 64, "y": 512}]}]})",
       "no object layer \"Dad_Enemy\" holds the enemies"},
      {"no enemy", Level({.enemies = ""}), "the layer \"Dad_Enemy\" holds no enemy"},
      {"two layers of one name", Level({.layers = R"(, {"type": "objectgroup", "name": "Dad_Enemy", "objects": []})"}),
       "two object layers are named \"Dad_Enemy\""},
      {"a property given twice", Level({.floor = R"({"id": 1, "name": "floor", "type": "Ground", "x": 0, "y": 512,
           "width": 352, "height": 128, "properties": [{"name": "isDynamic", "type": "bool", "value": true},
                                                       {"name": "isDynamic", "type": "bool", "value": false}]})"}),
       "object \"floor\" (id 1): property \"isDynamic\" is given twice"},
      {"a map property given twice", Level({.properties = R"([{"name": "camSize", "type": "float", "value": 10.0},
                                                             {"name": "camSize", "type": "float", "value": 12.0}])"}),
       "property \"camSize\" is given twice"},
      {"a blast of no radius", Level({.player = player + "," + crate(R"({"name": "radius", "type": "float", "value": 0})")}),
       "object \"Crate\" (id 5): radius must lie above 0 and at most 10 units"},
      {"a blast across the level", Level({.player = player + "," + crate(R"({"name": "radius", "type": "float", "value": 40})")}),
       "object \"Crate\" (id 5): radius must lie above 0 and at most 10 units"},
      {"a negative blast force", Level({.player = player + "," + crate(R"({"name": "force", "type": "float", "value": -5})")}),
       "object \"Crate\" (id 5): force must be a number of at least 0"},
      {"a blast layer mask beyond the 16 layers",
       Level({.player = player + "," + crate(R"({"name": "ObjectsAndCharacterLayer", "type": "int", "value": 70000})")}),
       "object \"Crate\" (id 5): ObjectsAndCharacterLayer must be a layer mask from 0 to 65535"},
      {"a rock that is a polyline", Level({.player = player + "," + R"({"id": 6, "name": "Pebble", "type": "Rock", "x": 100,
           "y": 300, "polyline": [{"x": 0, "y": 0}, {"x": 30, "y": 0}]})"}),
       "object \"Pebble\" (id 6): a body needs a rectangle, ellipse, polygon or point object, not a polyline"},
      {"enemies inside each other", Level({.enemies = enemy + "," + R"({"id": 4, "name": "Crowd", "type": "Enemy",
                                                                       "point": true, "x": 280, "y": 500})"}),
       "object \"Crowd\" (id 4): overlaps the character \"Enemy\" (id 3)"},
  });
}

// A relative path is judged by where it leads once parents and links are followed, not by how it
// reads: `link.tx` and `etc/passwd` look like names inside the levels folder but lead out of it.
// Absolute paths are refused as such.
TEST(BrokenLevelFiles, TemplatesOutsideTheLevelsFolderAndTheAssetsAreRefusedUnread) {
  const auto placed = [](const std::string& reference) {
    return Level({.enemies = R"({"id": 3, "template": ")" + reference + R"(", "x": 272, "y": 512})"});
  };
  // A complete template whose name appears in no case: should its content reach the error, the
  // search for "SECRET" finds it.
  const std::string secret = R"({"type": "template", "object": {"name": "SECRET", "type": "Enemy", "point": true}})";
  // Lands one folder above `levels`, exactly where "../outside.tx" points, so the refusal cannot
  // come from a missing file.
  const auto writeOutside = [secret](const fs::path& levels) { std::ofstream(levels.parent_path() / "outside.tx") << secret; };
  const fs::path outside = fs::temp_directory_path() / "blastpath-outside-template.tx";
  std::ofstream(outside) << secret;
  // Reading /dev/zero never reaches an end, so a loader that read before checking would hang on
  // that case. The row of parent steps may be longer than needed, as `..` at the root stays there.
  ExpectRefused(
      {
          {"a parent folder", placed("../outside.tx"), "template \"../outside.tx\" lies outside", writeOutside},
          {"an absolute path", placed(outside.string()), "must be a path relative to the level file"},
          {"/etc/passwd", placed("/etc/passwd"), "template \"/etc/passwd\" must be a path relative"},
          {"/etc/passwd by parents", placed("../../../../../../../../../../etc/passwd"), "lies outside"},
          {"/proc/self/environ", placed("/proc/self/environ"), "must be a path relative"},
          {"/dev/zero", placed("/dev/zero"), "must be a path relative"},
          {"a link to a file outside", placed("link.tx"), "template \"link.tx\" lies outside",
           [&outside](const fs::path& levels) { fs::create_symlink(outside, levels / "link.tx"); }},
          {"a link to a folder outside", placed("etc/passwd"), "template \"etc/passwd\" lies outside",
           [](const fs::path& levels) { fs::create_directory_symlink("/etc", levels / "etc"); }},
      },
      "SECRET");
  // Reached even after failed checks, as ExpectRefused uses only EXPECT; the file lies directly in
  // the system's temporary folder.
  fs::remove(outside);
}

// The allowed side of the rule above: references start from the level file's own folder and may
// lead into that folder or into the assets.
TEST(BrokenLevelFiles, TemplatesBesideTheLevelOrInTheAssetsAreRead) {
  TestWorld world;
  const std::string enemy = R"({"type": "template", "object": {"name": "Enemy", "type": "Enemy", "point": true}})";
  world.folder.Write("levels/templates/beside.tx", enemy);
  world.folder.Write("assets/templates/shared.tx", enemy);
  // The enemies stand 172 pixels (5.4 units) apart and the second is 36 (1.1 units) from the
  // player at 64, so no characters overlap.
  const std::string both = R"({"id": 3, "template": "templates/beside.tx", "x": 272, "y": 512},
                              {"id": 4, "template": "../assets/templates/shared.tx", "x": 100, "y": 512})";
  std::string error;
  EXPECT_NE(LoadGameLevel(world.folder.Write("levels/level.tmj", Level({.enemies = both})), error), nullptr) << error;
  // Two steps up from assets/levels/Normal is assets, so this names the same shared.tx written
  // above, now from a level within the assets.
  const std::string shipped = R"({"id": 3, "template": "../../templates/shared.tx", "x": 272, "y": 512})";
  EXPECT_NE(LoadGameLevel(world.folder.Write("assets/levels/Normal/Level (1).tmj", Level({.enemies = shipped})), error),
            nullptr)
      << error;
}

// Shapes first, then links: a property of type `object` holds the id of another object, and the
// loader must check what that id leads to.
TEST(BrokenLevelFiles, RopesBarsAndTrapsNeedTheirShapesAndLinks) {
  const std::string player = Parts{}.player;
  // Puts new objects behind the player in its layer; their ids start at 10 to stay clear of 1, 2
  // and 3.
  const auto with = [&](const std::string& objects) { return Level({.player = player + "," + objects}); };
  // Two equal points make a rope of length 0, below the least 0.3. Link value 1 is the floor, a
  // Ground, which serves as the wrong partner for both the rope and the trap. The wooden pin at
  // (110, 106) lies within the ice bar's rectangle, 100 to 164 by 100 to 112, so its place fits
  // and its class does not.
  ExpectRefused({
      {"a rope that is a rectangle", with(R"({"id": 10, "name": "rope", "type": "Rope", "x": 100, "y": 100,
                                              "width": 10, "height": 90})"),
       "object \"rope\" (id 10): a rope must be a polyline"},
      {"a rope of no length", with(R"({"id": 10, "name": "rope", "type": "Rope", "x": 100, "y": 100,
                                        "polyline": [{"x": 0, "y": 0}, {"x": 0, "y": 0}]})"),
       "object \"rope\" (id 10): a rope must be 0.3 to 120 units long"},
      {"a rope holding ground", with(R"({"id": 10, "name": "rope", "type": "Rope", "x": 100, "y": 100,
         "polyline": [{"x": 0, "y": 0}, {"x": 0, "y": 90}], "properties": [{"name": "belowHook", "type": "object", "value": 1}]})"),
       "\"belowHook\" names \"floor\", which has no body to hang on"},
      {"an ice bar pinned by a wooden pin", with(R"({"id": 10, "name": "ice", "type": "IceBar", "x": 100, "y": 100,
         "width": 64, "height": 12, "properties": [{"name": "listPin[0]", "type": "object", "value": 11}]},
         {"id": 11, "name": "pin", "type": "Pin_WoodBar", "point": true, "x": 110, "y": 106})"),
       "property \"listPin[0]\" refers to \"pin\" (id 11) of class \"Pin_WoodBar\", not Pin_IceBar"},
      {"a spike trap held by no ice bar", with(R"({"id": 10, "name": "spikes", "type": "SpikeTrap", "x": 100, "y": 100,
         "width": 64, "height": 12, "properties": [{"name": "IceBarObj", "type": "object", "value": 1}]})"),
       "property \"IceBarObj\" refers to \"floor\" (id 1) of class \"Ground\", not IceBar"},
  });
}

TEST(BrokenLevelFiles, FilesTooLargeOrOfTooManyObjectsAreRefused) {
  // 5001 point markers, one above the limit. Their ids run from 10 to 5010, clear of the level's
  // own, and x cycles through 0 to 299, inside the 352-pixel map, so that their number is what
  // gets refused.
  std::string crowd;
  for (int i = 0; i < 5001; ++i)
    crowd += std::string(i ? "," : "") + R"({"id": )" + std::to_string(i + 10) + R"(, "name": "m", "point": true, "x": )" +
             std::to_string(i % 300) + R"(, "y": 100})";
  // 16 << 20 is 16,777,216 spaces, exactly 16 MB, and the level's own text in front takes the file
  // over the limit. Blanks after the closing brace are legal JSON, so the size is the fault.
  const std::string padding(16 << 20, ' ');
  ExpectRefused({
      {"5,001 objects", Level({.layers = R"(, {"type": "objectgroup", "name": "markers", "objects": [)" + crowd + "]}"}),
       "holds more than 5000 objects"},
      {"a file above 16 MB", Level() + padding, "level.tmj: is larger than 16 MB"},
  });
}

}  // namespace
