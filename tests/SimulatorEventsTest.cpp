#include <sstream>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Game.h"
#include "core/LevelSimulator.h"
#include "objects/GameLevelObjects.h"

namespace {

// The shipped levels played headless, as the sim command plays them.
class SimulatorEventsTest : public ::testing::Test {
 public:
  SimulatorEventsTest() {
    std::filesystem::create_symlink(Application::AssetsFolder() / "levels", world.folder.path() / "assets" / "levels");
    GameOptions options;
    options.levelLoader = LoadGameLevel;
    game = std::make_unique<Game>(*world.engine, std::move(options));
    simulator = std::make_unique<LevelSimulator>(*world.engine);
    game->Boot();
  }

  SimulationReport Play(const std::string& level, const std::string& scriptText, double maxSeconds) {
    std::istringstream in(scriptText);
    std::string error;
    const auto script = ParseInputScript(in, error);
    EXPECT_TRUE(script) << error;
    SimulationReport report;
    EXPECT_TRUE(simulator->Run(level, *script, maxSeconds, report, error)) << error;
    return report;
  }

  TestWorld world;
  std::unique_ptr<Game> game;
  std::unique_ptr<LevelSimulator> simulator;
};

TEST_F(SimulatorEventsTest, AMissIsReportedOnceAfterItsExplosion) {
  // Straight up from the launcher: out of the play area, far from the enemy.
  const SimulationReport report = Play("normal:1", "wait-ready\npress 90\nwait 0.2\nrelease\n", 2.0);
  std::vector<std::string> types;
  for (const auto& event : report.events) types.push_back(event["type"]);
  EXPECT_EQ(types, (std::vector<std::string>{"explosion", "shotFailed"})) << report.ToJson().dump();
  EXPECT_EQ(report.events[0]["by"], "Bullet");
  EXPECT_EQ(report.shotsUsed, 1);
}

TEST_F(SimulatorEventsTest, AChainOfCratesNamesEachExplosionAndItsKills) {
  // Level 9: four crates in a row, the rocket straight at the first.
  const SimulationReport report = Play("normal:9", "wait-ready\npress 0\nwait 0.3\nrelease\n", 3.0);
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

}  // namespace
