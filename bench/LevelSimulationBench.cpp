#include <memory>

#include <benchmark/benchmark.h>

#include "core/Game.h"
#include "core/LevelManage.h"
#include "core/PlayScene.h"
#include "objects/GameLevelObjects.h"
#include "platform/Application.h"
#include "platform/Joystick.h"
#include "platform/Log.h"
#include "platform/scene/Engine.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The level with the most bodies: a falling block, a shelf, screens and an enemy on top.
constexpr int kHeaviestLevel = 6;

// The game with a level set up and a rocket on its way, as the simulator plays it.
class PlayedLevel {
 public:
  PlayedLevel() {
    Log::SetMinimumLevel(Log::Level::Warning);
    auto manual = std::make_unique<ManualClock>();
    clock_ = manual.get();
    EngineSetup setup;
    setup.clock = std::move(manual);
    setup.random = std::make_unique<SeededRandom>(1);
    setup.assetsFolder = Application::AssetsFolder();
    engine_ = std::make_unique<Engine>(std::move(setup));
    GameOptions options;
    options.levelLoader = LoadGameLevel;
    game_ = std::make_unique<Game>(*engine_, std::move(options));
    scene_ = BuildPlayScene(engine_->scene());
    game_->Boot();
    LevelManage::Instance->SetUp(0, kHeaviestLevel);
    for (int i = 0; i < 40; ++i) Frame();
    scene_.joystick->TurnOn();
    ScriptedJoystickInput(*scene_.joystick).Press(70);
  }
  ~PlayedLevel() { Log::SetMinimumLevel(Log::Level::Normal); }

  void Frame() {
    clock_->Advance(kFrame);
    engine_->Tick();
  }
  Engine& engine() { return *engine_; }

 private:
  ManualClock* clock_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Game> game_;
  PlayScene scene_;
};

// One second of game time: 60 frames with their 50 physics steps, the rocket, characters,
// terrain cuts and sequences.
void BM_SimulateOneSecondOfTheHeaviestLevel(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<PlayedLevel>();
    state.ResumeTiming();
    for (int frame = 0; frame < 60; ++frame) level->Frame();
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SimulateOneSecondOfTheHeaviestLevel)->Unit(benchmark::kMillisecond);

// The same world's 50 physics steps alone, for comparison.
void BM_PhysicsStepsAloneOfTheHeaviestLevel(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<PlayedLevel>();
    state.ResumeTiming();
    for (int step = 0; step < 50; ++step) level->engine().physics().Step(0.02f);
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PhysicsStepsAloneOfTheHeaviestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
