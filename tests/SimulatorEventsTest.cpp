/*
 * Runs levels through the simulator without a display and checks the report it returns: which
 * events happened, in what order, who caused them and how the level ended. The first tests use
 * shipped levels, while the rest write a small level file that places a laser, button, door or
 * explosive where the outcome is predictable. Where the player need not act, the script only waits
 * and falling objects or beams start the action. Each test gets its own world and booted game.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "TestWorld.h"
#include "core/Game.h"
#include "core/LevelSimulator.h"
#include "objects/GameLevelObjects.h"

namespace {

// The shipped levels played headless, as the sim command plays them.
class SimulatorEventsTest : public ::testing::Test {
 public:
  // The world has its own folder, so the shipped levels are linked into it for names such as
  // "normal:1" to be found. The game is given its level loader before it boots.
  SimulatorEventsTest() {
    std::filesystem::create_symlink(Application::AssetsFolder() / "levels", world.folder.path() / "assets" / "levels");
    GameOptions options;
    options.levelLoader = LoadGameLevel;
    game = std::make_unique<Game>(*world.engine, std::move(options));
    simulator = std::make_unique<LevelSimulator>(*world.engine);
    game->Boot();
  }

  // `level` is either the name of a shipped level or the path of a level file the test has
  // written.
  SimulationReport Play(const std::string& level, const std::string& scriptText, double maxSeconds) {
    std::istringstream in(scriptText);
    std::string error;
    const auto script = ParseInputScript(in, error);
    EXPECT_TRUE(script) << error;
    SimulationReport report;
    EXPECT_TRUE(simulator->Run(level, *script, maxSeconds, report, error)) << error;
    return report;
  }

  // Declared first and so destroyed last, because the game and the simulator are both built on
  // this world's engine.
  TestWorld world;
  std::unique_ptr<Game> game;
  std::unique_ptr<LevelSimulator> simulator;
};

TEST_F(SimulatorEventsTest, AMissIsReportedOnceAfterItsExplosion) {
  // Straight up from the launcher: out of the play area, far from the enemy.
  const SimulationReport report = Play("normal:1", "wait-ready\npress 90\nwait 0.2\nrelease\n", 2.0);
  // The full list is compared, so a second explosion or a repeated shotFailed would fail the test.
  std::vector<std::string> types;
  for (const auto& event : report.events) types.push_back(event["type"]);
  EXPECT_EQ(types, (std::vector<std::string>{"explosion", "shotFailed"})) << report.ToJson().dump();
  EXPECT_EQ(report.events[0]["by"], "Bullet");
  EXPECT_EQ(report.shotsUsed, 1);
}

TEST_F(SimulatorEventsTest, AChainOfCratesNamesEachExplosionAndItsKills) {
  // Level 9: four crates in a row, the rocket straight at the first.
  const SimulationReport report = Play("normal:9", "wait-ready\npress 0\nwait 0.3\nrelease\n", 3.0);
  // The delay of 0.14 s is 8.4 frames, so a gap shows up as 8 or 9 frames, about 0.133 or 0.150 s.
  // Both lie within the one frame of tolerance used below.
  std::vector<double> crateTimes;
  int kills = 0;
  for (const auto& event : report.events) {
    if (event["type"] == "explosion") {
      EXPECT_EQ(event["by"], "TNT") << "the rocket sets the crate off without a blast of its own";
      crateTimes.push_back(event["t"]);
    }
    if (event["type"] == "kill") {
      EXPECT_EQ(event["killer"], "TNT");
      ++kills;
    }
  }
  ASSERT_EQ(crateTimes.size(), 4u) << report.ToJson().dump();
  // 0.14 s apart, seen in frames of 1/60 s.
  for (size_t i = 1; i < crateTimes.size(); ++i) EXPECT_NEAR(crateTimes[i] - crateTimes[i - 1], 0.14, 1.0 / 60 + 1e-9);
  EXPECT_EQ(kills, 3);
  EXPECT_EQ(report.outcome, "win");
}

// The player on a floor whose top is at y = -8, an enemy out of the way, and `objects`.
std::string FixtureLevel(std::vector<std::string> objects) {
  using namespace LevelFixture;
  // Ids 1 to 3 are taken by the floor, the player and the enemy, so the tests number their own
  // objects from 10. Links between objects name their target by id, which makes a clash harmful.
  objects.push_back(Point(2, "PlayerPosition", "", {-4, -8}));
  return Map({{"Dad_Destruction2D", {Box(1, "Floor", "Ground", {0, -9}, {11, 2})}},
              {"Dad_Object", objects},
              {"Dad_Enemy", {Point(3, "Enemy", "Enemy", {4.5f, -8})}}});
}

TEST_F(SimulatorEventsTest, TheRocketFlyingThroughALaserBeamExplodesThere) {
  using namespace LevelFixture;
  // The beam lies at y = -4, between the player on the floor at -8 and the edge of the play area,
  // where a shot straight up would otherwise end.
  const auto level = world.folder.Write("beam.tmj", FixtureLevel({Point(10, "Laser", "Laser", {-5.4f, -4})}));
  // Straight up from the launcher: the beam crosses its path 3 units up.
  const SimulationReport report = Play(level.string(), "wait-ready\npress 90\nwait 0.2\nrelease\n", 2.0);
  ASSERT_FALSE(report.events.empty()) << report.ToJson().dump();
  // Only the first event matters here, as the rocket must burst at the beam before anything else
  // happens. Its height may differ from the beam's by 0.6.
  const auto& first = report.events[0];
  EXPECT_EQ(first["type"], "explosion") << report.ToJson().dump();
  EXPECT_EQ(first["by"], "Bullet");
  EXPECT_NEAR(first["y"].get<double>(), -4.0, 0.6) << report.ToJson().dump();
}

TEST_F(SimulatorEventsTest, ALaserSwitchedOnAcrossThePlayerKillsItAndLosesTheLevel) {
  using namespace LevelFixture;
  // Off until a falling crate presses its button, so that the player's start-up shield is over.
  const auto level = world.folder.Write(
      "aimed.tmj",
      FixtureLevel({Point(10, "Laser", "Laser", {-5.4f, -7.5f}, 0, Properties({Bool("isOn", false)})),
                    Point(11, "Switch", "ButtonLaser", {0, -8}, 0, Properties({Link("listLaser[0]", 10)})),
                    Box(12, "Crate", "Ground", {0, -4}, {0.6f, 0.6f}, Properties({Bool("isDynamic", true)}))}));
  // The player does nothing. The crate starts 4 units above the button, and its fall provides the
  // delay before the beam at y = -7.5 comes on across the player.
  const SimulationReport report = Play(level.string(), "wait 2\n", 2.0);
  EXPECT_EQ(report.outcome, "lose") << report.ToJson().dump();
  // Later events are allowed, but the press must come first and the kill straight after it.
  ASSERT_GE(report.events.size(), 2u) << report.ToJson().dump();
  EXPECT_EQ(report.events[0]["type"], "buttonPress");
  EXPECT_EQ(report.events[1]["type"], "kill");
  EXPECT_EQ(report.events[1]["name"], "Player");
}

TEST_F(SimulatorEventsTest, AButtonPressAndTheDoorItMovesAreReportedByName) {
  using namespace LevelFixture;
  const auto level = world.folder.Write(
      "button.tmj",
      FixtureLevel({Point(10, "Button", "ButtonDoor", {0, -8}, 0, Properties({Link("doors[0]", 11)})),
                    Box(11, "Gate", "Door", {3, -7}, {0.4f, 2}),
                    Box(12, "Crate", "Ground", {0, -6.5f}, {0.6f, 0.6f}, Properties({Bool("isDynamic", true)}))}));
  const SimulationReport report = Play(level.string(), "wait 1\n", 1.0);
  ASSERT_EQ(report.events.size(), 2u) << report.ToJson().dump();
  EXPECT_EQ(report.events[0]["type"], "buttonPress");
  EXPECT_EQ(report.events[0]["name"], "Button");
  // `name` is the name given to the object in the level, while `by` gives the kind of thing that
  // pressed it: the crate is called "Crate" but reported as "Ground".
  EXPECT_EQ(report.events[0]["by"], "Ground");
  EXPECT_EQ(report.events[1]["type"], "doorMove");
  EXPECT_EQ(report.events[1]["name"], "Gate");
  EXPECT_EQ(report.events[1]["to"], "open");
}

TEST_F(SimulatorEventsTest, ALaserSetsOffACrateAndAButtonSetsOffARemoteChargeThatCoverDoesNotStop) {
  using namespace LevelFixture;
  // Two separate chains share this level. The beam at y = -5 meets the crate, which sits just
  // above a shelf whose top is at -5.3. The falling rock presses the detonator linked to charge
  // 14, and the cover at x = 4 stands between that charge at 3.4 and the enemy at 4.5.
  const auto level = world.folder.Write(
      "explosives.tmj",
      FixtureLevel({Point(10, "Beam", "Laser", {-5, -5}), Box(11, "Shelf", "Unbreakable", {-2, -5.4f}, {1, 0.2f}),
                    Point(12, "Crate", "TNT", {-2, -5}),
                    Point(13, "Detonator", "ButtonTNT2", {0, -8}, 0, Properties({Link("listTNT2[0]", 14)})),
                    Point(14, "Charge", "TNT2", {3.4f, -7.725f}), Box(15, "Cover", "Unbreakable", {4, -7}, {0.2f, 2}),
                    Point(16, "Stone", "Rock", {0, -6.5f})}));
  const SimulationReport report = Play(level.string(), "wait 2\n", 2.0);
  std::vector<std::string> seen;
  for (const auto& event : report.events) {
    std::string line = event["type"];
    // Keys are added in this fixed order and skipped when an event lacks them, so a press reads
    // "buttonPress Rock Detonator" and the win is a bare "win".
    for (const char* key : {"by", "name", "killer"})
      if (event.contains(key)) line += " " + event[key].get<std::string>();
    seen.push_back(line);
  }
  // The kill of the enemy right after the charge's explosion shows that the blast reaches past the
  // cover, and with the only enemy gone the level is won.
  EXPECT_EQ(seen, (std::vector<std::string>{"explosion TNT", "buttonPress Rock Detonator", "explosion TNT2",
                                            "kill Enemy TNT2", "win"}))
      << report.ToJson().dump();
}

}  // namespace
