#include "FuzzPlay.h"

#include "core/Game.h"
#include "core/LevelSimulator.h"
#include "core/ToolEngine.h"
#include "objects/GameLevelObjects.h"
#include "platform/Log.h"

bool FuzzPlay(const std::string& level, const std::vector<InputCommand>& script, double seconds) {
  // Many thousands of runs: only errors are worth a line.
  Log::SetMinimumLevel(Log::Level::Error);
  Engine engine(ToolEngine(1));
  GameOptions options;
  options.levelLoader = LoadGameLevel;
  Game game(engine, std::move(options));
  LevelSimulator simulator(engine);
  game.Boot();
  SimulationReport report;
  std::string error;
  return simulator.Run(level, script, seconds, report, error);
}
