#include <memory>

#include <benchmark/benchmark.h>

#include "core/Game.h"
#include "core/LevelSimulator.h"
#include "objects/GameLevelObjects.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/OffscreenRenderContext.h"
#include "platform/render/SceneRenderer.h"

namespace {

// The level with the most objects: a falling block, a shelf, screens and an enemy on top.
constexpr const char* kBusiestLevel = "normal:6";

// One frame of the busiest level, a second in, drawn with the software renderer at 540 × 960.
void BM_DrawFrameOfTheBusiestLevel(benchmark::State& state) {
  Log::SetMinimumLevel(Log::Level::Warning);
  Camera::SetScreenSize(540, 960);
  EngineSetup setup;
  setup.clock = std::make_unique<ManualClock>();
  setup.random = std::make_unique<SeededRandom>(1);
  setup.assetsFolder = Application::AssetsFolder();
  Engine engine(std::move(setup));
  GameOptions options;
  options.levelLoader = LoadGameLevel;
  Game game(engine, std::move(options));
  LevelSimulator simulator(engine);
  game.Boot();
  SimulationReport report;
  std::string error;
  if (!simulator.Run(kBusiestLevel, {}, 1.0, report, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto context = OffscreenRenderContext::Create(540, 960, error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  SceneRenderer::Draw(engine.scene(), *context);  // textures made once, outside the timing
  for (auto _ : state) {
    SceneRenderer::Draw(engine.scene(), *context);
    benchmark::DoNotOptimize(context->Pixel(270, 480));
  }
  Log::SetMinimumLevel(Log::Level::Normal);
}
BENCHMARK(BM_DrawFrameOfTheBusiestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
