#include "core/ToolEngine.h"

#include <memory>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Random.h"

EngineSetup ToolEngine(uint64_t seed) {
  EngineSetup setup;
  setup.clock = std::make_unique<ManualClock>(DateTime::FromCivil(2024, 1, 1, 12, 0, 0));
  setup.random = std::make_unique<SeededRandom>(seed);
  setup.assetsFolder = Application::AssetsFolder();
  return setup;
}
