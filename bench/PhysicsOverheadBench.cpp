// What the engine's physics layer costs over Box2D alone: each scene is built in the engine,
// its Box2D world copied body by body into a bare world, and both are stepped side by side,
// interleaved in short runs so that both see the same machine. Reported per phase: the time of
// each, their ratio, and how far the two worlds' bodies drifted apart by the end.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "Box2DWorldCopy.h"
#include "core/Game.h"
#include "core/LevelManage.h"
#include "core/PlayScene.h"
#include "core/ToolEngine.h"
#include "objects/GameLevelObjects.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kStepsPerRun = 10;

bool AnyAwake(const b2World& world) {
  for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext())
    if (body->GetType() == b2_dynamicBody && body->IsAwake()) return true;
  return false;
}

// The largest distance between a body and its copy.
float Drift(const b2World& engineWorld, const b2World& raw) {
  const auto a = OldestFirst(engineWorld.GetBodyList());
  const auto b = OldestFirst(raw.GetBodyList());
  float drift = 0.0f;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) drift = std::max(drift, b2Distance(a[i]->GetPosition(), b[i]->GetPosition()));
  return drift;
}

// A scene in the engine, with the game when it is a level.
struct EngineScene {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Game> game;
  PlayScene play;

  b2World& world() { return engine->physics().impl().world; }
};

GameObject& StaticFloor(Scene& scene) {
  GameObject& floor = scene.CreateObject("Floor");
  floor.transform().localPosition = {0, -0.5f};
  floor.AddComponent<BoxCollider2D>(Vector2{40, 1});
  return floor;
}

// 210 boxes in a pyramid of 20 rows on a static floor.
void BuildPyramid(EngineScene& built) {
  Scene& scene = built.engine->scene();
  StaticFloor(scene);
  constexpr int kRows = 20;
  for (int row = 0; row < kRows; ++row) {
    const int count = kRows - row;
    for (int i = 0; i < count; ++i) {
      GameObject& box = scene.CreateObject("Box");
      box.transform().localPosition = {0.55f * (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)),
                                       0.25f + 0.5f * static_cast<float>(row)};
      box.AddComponent<Rigidbody2D>();
      box.AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
    }
  }
}

// 200 balls dropped in a loose grid.
void BuildBalls(EngineScene& built) {
  Scene& scene = built.engine->scene();
  StaticFloor(scene);
  for (int i = 0; i < 200; ++i) {
    GameObject& ball = scene.CreateObject("Ball");
    ball.transform().localPosition = {-4.75f + 0.5f * static_cast<float>(i % 20), 1.0f + 0.6f * static_cast<float>(i / 20)};
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>(0.2f);
  }
}

// The shipped level with the most bodies, set up as the game sets it up.
void BuildHeaviestLevel(EngineScene& built) {
  GameOptions options;
  options.levelLoader = LoadGameLevel;
  built.game = std::make_unique<Game>(*built.engine, std::move(options));
  built.play = BuildPlayScene(built.engine->scene());
  built.game->Boot();
  LevelManage::Instance->SetUp(0, 6);
  built.engine->Tick();
}

enum class Phase { Awake, Asleep };

void RunPaired(benchmark::State& state, const std::function<void(EngineScene&)>& build, Phase phase, int steps) {
  Log::SetMinimumLevel(Log::Level::Warning);
  double engineSeconds = 0;
  double rawSeconds = 0;
  float drift = 0;
  for (auto _ : state) {
    EngineScene scene;
    scene.engine = std::make_unique<Engine>(ToolEngine(1));
    build(scene);
    scene.engine->physics().impl().Sync();
    std::unique_ptr<b2World> raw = CopyWorld(scene.world());
    if (phase == Phase::Asleep) {
      for (int i = 0; i < 3000 && (AnyAwake(scene.world()) || AnyAwake(*raw)); ++i) {
        scene.engine->physics().Step(kStep);
        raw->Step(kStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
      }
    }
    using Clock = std::chrono::steady_clock;
    for (int done = 0; done < steps; done += kStepsPerRun) {
      const auto start = Clock::now();
      for (int i = 0; i < kStepsPerRun; ++i) scene.engine->physics().Step(kStep);
      const auto middle = Clock::now();
      for (int i = 0; i < kStepsPerRun; ++i) raw->Step(kStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
      const auto end = Clock::now();
      engineSeconds += std::chrono::duration<double>(middle - start).count();
      rawSeconds += std::chrono::duration<double>(end - middle).count();
    }
    drift = std::max(drift, Drift(scene.world(), *raw));
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engineSeconds * 1e3 / runs;
  state.counters["box2d_ms"] = rawSeconds * 1e3 / runs;
  state.counters["ratio"] = engineSeconds / rawSeconds;
  state.counters["drift"] = drift;
  Log::SetMinimumLevel(Log::Level::Normal);
}

void BM_PhysicsOverPyramidAwake(benchmark::State& state) { RunPaired(state, BuildPyramid, Phase::Awake, 200); }
void BM_PhysicsOverPyramidAsleep(benchmark::State& state) { RunPaired(state, BuildPyramid, Phase::Asleep, 500); }
void BM_PhysicsOverBallsAwake(benchmark::State& state) { RunPaired(state, BuildBalls, Phase::Awake, 200); }
void BM_PhysicsOverBallsAsleep(benchmark::State& state) { RunPaired(state, BuildBalls, Phase::Asleep, 500); }
void BM_PhysicsOverHeaviestLevel(benchmark::State& state) { RunPaired(state, BuildHeaviestLevel, Phase::Awake, 200); }
BENCHMARK(BM_PhysicsOverPyramidAwake)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsOverPyramidAsleep)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsOverBallsAwake)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsOverBallsAsleep)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsOverHeaviestLevel)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
