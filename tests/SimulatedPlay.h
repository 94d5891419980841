#pragma once
// A booted game on a TestWorld that plays level files headless, as the sim command does, with
// the level's own kinds; the preference store lasts across plays.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Game.h"
#include "core/LevelSimulator.h"
#include "objects/GameLevelObjects.h"

class SimulatedPlay {
 public:
  SimulatedPlay() {
    GameOptions options;
    options.levelLoader = LoadGameLevel;
    game = std::make_unique<Game>(*world.engine, std::move(options));
    simulator = std::make_unique<LevelSimulator>(*world.engine);
    game->Boot();
  }

  // Plays the level file `relative` (below the world's folder) with a joystick script.
  SimulationReport Play(const std::filesystem::path& relative, const std::string& scriptText, double maxSeconds) {
    std::istringstream in(scriptText);
    std::string error;
    const auto script = ParseInputScript(in, error);
    EXPECT_TRUE(script) << error;
    SimulationReport report;
    EXPECT_TRUE(simulator->Run((world.folder.path() / relative).string(), script ? *script : std::vector<InputCommand>{},
                               maxSeconds, report, error))
        << error;
    return report;
  }

  // The types of the report's events, in order.
  static std::vector<std::string> Types(const SimulationReport& report) {
    std::vector<std::string> types;
    for (const auto& event : report.events) types.push_back(event["type"]);
    return types;
  }

  TestWorld world;
  std::unique_ptr<Game> game;
  std::unique_ptr<LevelSimulator> simulator;
};
