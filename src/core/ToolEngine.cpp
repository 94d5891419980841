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

void PlayFrames(Engine& engine, double seconds) {
  constexpr double kFrameSeconds = 1.0 / 60.0;
  auto& clock = static_cast<ManualClock&>(engine.clock());
  // Frame times are sums of 1/60 s: the margin keeps them from running a frame over.
  for (double played = 0.0; played + 1e-9 < seconds; played += kFrameSeconds) {
    clock.Advance(kFrameSeconds);
    engine.Tick();
  }
}
