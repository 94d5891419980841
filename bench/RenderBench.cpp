#include <fstream>
#include <memory>

#include <benchmark/benchmark.h>

#include "core/InputScript.h"
#include "objects/GameLevelObjects.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenRenderContext.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UICanvas.h"
#include "ui/MainScene.h"

namespace {

// The level with the most objects: a falling block, a shelf, screens and an enemy on top.
constexpr const char* kBusiestLevel = "normal:6";
constexpr const char* kBusiestLevelSolution = "Normal Level (6).txt";

// One frame of the busiest level with its HUD, 0.9 s into its winning shot (the explosion's
// smoke and debris, the split shelf, the block tipping), drawn with the software renderer at
// 540 × 960.
void BM_DrawFrameOfTheBusiestLevel(benchmark::State& state) {
  Log::SetMinimumLevel(Log::Level::Warning);
  Camera::SetScreenSize(540, 960);
  UICanvas::SetScreenSize(540, 960);
  std::ifstream file(Application::AssetsFolder() / "solutions" / kBusiestLevelSolution);
  std::string error;
  const auto script = ParseInputScript(file, error);
  if (!script) {
    state.SkipWithError(error.c_str());
    return;
  }
  EngineSetup setup;
  setup.clock = std::make_unique<ManualClock>();
  setup.random = std::make_unique<SeededRandom>(1);
  setup.assetsFolder = Application::AssetsFolder();
  Engine engine(std::move(setup));
  GameOptions options;
  options.levelLoader = LoadGameLevel;
  LevelPreview preview(engine, std::move(options));
  if (!preview.Play(kBusiestLevel, *script, 0.9, error)) {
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
