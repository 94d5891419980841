#include "FuzzPlay.h"

#include "core/LevelSimulator.h"
#include "platform/Log.h"

bool FuzzPlay(const std::string& level, const std::vector<InputCommand>& script, double seconds) {
  // Many thousands of runs: only errors are worth a line.
  Log::SetMinimumLevel(Log::Level::Error);
  SimulationReport report;
  std::string error;
  return SimulateLevel(1, true, level, script, seconds, report, error);
}
