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
  EXPECT_EQ(report.shotsUsed, 1);
}

}  // namespace
