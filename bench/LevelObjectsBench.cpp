// One second of game time on the busiest level that uses the level objects (of the shipped
// normal levels from 9 on, the one with the most bodies and joints once it is set up: lasers,
// ropes, bars, teleports and all), next to Box2D stepping a bare copy of that world for the
// same second (after one untimed step in which the copy finds its contacts). The two are
// interleaved a tenth of a second at a time so that both see the same machine. Reported: both times, their ratio, and the level.

#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "Box2DWorldCopy.h"
#include "core/Game.h"
#include "core/LevelManage.h"
#include "core/PlayScene.h"
#include "core/ToolEngine.h"
#include "objects/GameLevelObjects.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/scene/Engine.h"

namespace {

constexpr int kFirstObjectLevel = 9;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerTenth = 6;
constexpr float kStep = 0.02f;
constexpr int kStepsPerTenth = 5;

// A normal level set up as the game sets it up, in an engine of its own.
struct PlayedLevel {
  explicit PlayedLevel(int level) : engine(std::make_unique<Engine>(ToolEngine(1))) {
    GameOptions options;
    options.levelLoader = LoadGameLevel;
    game = std::make_unique<Game>(*engine, std::move(options));
    play = BuildPlayScene(engine->scene());
    game->Boot();
    LevelManage::Instance->SetUp(kLevelModeNormal, level);
    engine->Tick();
  }
  b2World& world() { return engine->physics().impl().world; }
  void Frame() {
    static_cast<ManualClock&>(engine->clock()).Advance(kFrame);
    engine->Tick();
  }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<Game> game;
  PlayScene play;
};

int BusiestLevel() {
  int busiest = 0;
  int most = -1;
  const int count = [] {
    const PlayedLevel first(1);
    return LevelManage::Instance->numberOfLevels[kLevelModeNormal];
  }();
  for (int level = kFirstObjectLevel; level <= count; ++level) {
    PlayedLevel played(level);
    const int parts = played.world().GetBodyCount() + played.world().GetJointCount();
    if (parts > most) {
      most = parts;
      busiest = level;
    }
  }
  return busiest;
}

void BM_LevelObjectsGameSecond(benchmark::State& state) {
  Log::SetMinimumLevel(Log::Level::Warning);
  const int level = BusiestLevel();
  double engineSeconds = 0;
  double rawSeconds = 0;
  int parts = 0;
  for (auto _ : state) {
    PlayedLevel played(level);
    played.engine->physics().impl().Sync();
    std::unique_ptr<b2World> raw = CopyWorld(played.world());
    // Untimed: the copy finds its contacts, which the engine's world holds already.
    raw->Step(kStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    parts = raw->GetBodyCount() + raw->GetJointCount();
    using Clock = std::chrono::steady_clock;
    for (int tenth = 0; tenth < 10; ++tenth) {
      const auto start = Clock::now();
      for (int i = 0; i < kFramesPerTenth; ++i) played.Frame();
      const auto middle = Clock::now();
      for (int i = 0; i < kStepsPerTenth; ++i) raw->Step(kStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
      const auto end = Clock::now();
      engineSeconds += std::chrono::duration<double>(middle - start).count();
      rawSeconds += std::chrono::duration<double>(end - middle).count();
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["level"] = level;
  state.counters["bodies_and_joints"] = parts;
  state.counters["engine_ms"] = engineSeconds * 1e3 / runs;
  state.counters["box2d_ms"] = rawSeconds * 1e3 / runs;
  state.counters["ratio"] = engineSeconds / rawSeconds;
  Log::SetMinimumLevel(Log::Level::Normal);
}
BENCHMARK(BM_LevelObjectsGameSecond)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
