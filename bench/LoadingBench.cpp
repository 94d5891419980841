#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "audio/SoundBank.h"
#include "objects/GameLevelObjects.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenRenderContext.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UICanvas.h"
#include "ui/LoadingInterface.h"
#include "ui/LoadingScene.h"
#include "ui/MainScene.h"

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kLongestAllowedUpdateMs = 16.0;

// The loading screen from its first frame to the hand-over, as the window runs it: the real
// sound bank, the shipped levels, each frame updated and drawn with the software renderer at
// 540 × 960 and paced to 60 frames a second. The target is the longest update, where the
// loading work runs; the longest drawing is reported beside it, as it adds to the frame the
// same with or without loading work.
void BM_LongestFrameOfTheLoadingScreen(benchmark::State& state) {
  Log::SetMinimumLevel(Log::Level::Warning);
  Camera::SetScreenSize(540, 960);
  UICanvas::SetScreenSize(540, 960);
  std::string error;
  auto context = OffscreenRenderContext::Create(540, 960, error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  double longestUpdateMs = 0.0;
  double longestDrawMs = 0.0;
  for (auto _ : state) {
    auto manualClock = std::make_unique<ManualClock>();
    ManualClock& clock = *manualClock;
    EngineSetup setup;
    setup.clock = std::move(manualClock);
    setup.random = std::make_unique<SeededRandom>(1);
    setup.prefs = PreferenceStore::InMemory();
    setup.assetsFolder = Application::AssetsFolder();
    Engine engine(std::move(setup));
    SoundBank bank;
    const std::unique_ptr<AudioDevice> device = AudioDevice::Null();
    GameOptions options;
    options.levelLoader = LoadGameLevel;
    MainSceneLoad main(engine, std::move(options), {bank, *device, nullptr}, false);
    LoadingScene& loading = BuildLoadingScreen(engine.scene());
    loading.mainSceneSteps = main.Steps();
    bool handedOver = false;
    loading.activateMainScene = [&] {
      handedOver = true;
      main.Activate(loading.gameObject());
    };
    while (!handedOver) {
      const auto start = std::chrono::steady_clock::now();
      clock.Advance(kFrame);
      engine.Tick();
      const auto updated = std::chrono::steady_clock::now();
      SceneRenderer::Draw(engine.scene(), *context);
      const auto drawn = std::chrono::steady_clock::now();
      longestUpdateMs = std::max(longestUpdateMs, Milliseconds(updated - start).count());
      longestDrawMs = std::max(longestDrawMs, Milliseconds(drawn - updated).count());
      std::this_thread::sleep_until(start + std::chrono::duration<double>(kFrame));
    }
  }
  state.counters["longest_update_ms"] = longestUpdateMs;
  state.counters["longest_draw_ms"] = longestDrawMs;
  Log::SetMinimumLevel(Log::Level::Normal);
  if (longestUpdateMs > kLongestAllowedUpdateMs) {
    const std::string message = "the longest loading frame's update took " + std::to_string(longestUpdateMs) +
                                " ms, above the " + std::to_string(kLongestAllowedUpdateMs) + " ms of a 60 Hz frame";
    state.SkipWithError(message.c_str());
  }
}
BENCHMARK(BM_LongestFrameOfTheLoadingScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
