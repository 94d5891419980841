#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "objects/GameLevelObjects.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

std::unique_ptr<Engine> MakeEngine() {
  EngineSetup setup;
  setup.clock = std::make_unique<ManualClock>();
  setup.random = std::make_unique<SeededRandom>(1);
  setup.assetsFolder = Application::AssetsFolder();
  return std::make_unique<Engine>(std::move(setup));
}

// A level of `objects` objects: the player, then ground blocks and enemies in turn on a grid
// of 2-unit cells, one object per cell, so that nothing overlaps.
std::filesystem::path WriteBigLevel(int objects) {
  constexpr int kColumns = 80;
  constexpr int kCell = 64;  // map pixels
  const int rows = objects / kColumns + 1;
  std::string grounds;
  std::string enemies;
  for (int i = 1; i < objects; ++i) {
    const std::string x = std::to_string((i % kColumns) * kCell);
    const std::string y = std::to_string((i / kColumns) * kCell + kCell);
    const std::string id = std::to_string(i + 1);
    if (i % 2 == 0) {
      grounds += std::string(grounds.empty() ? "" : ",") + R"({"id": )" + id + R"(, "name": "block", "type": "Ground", "x": )" +
                 x + R"(, "y": )" + y + R"(, "width": 32, "height": 32})";
    } else {
      enemies += std::string(enemies.empty() ? "" : ",") + R"({"id": )" + id + R"(, "name": "Enemy", "type": "Enemy", "point": true, "x": )" +
                 x + R"(, "y": )" + y + "}";
    }
  }
  const std::string map = R"({"type": "map", "orientation": "orthogonal", "width": )" + std::to_string(kColumns * 2) +
                          R"(, "height": )" + std::to_string(rows * 2 + 2) + R"(, "tilewidth": 32, "tileheight": 32,
    "properties": [{"name": "camSize", "type": "float", "value": 10.0}],
    "layers": [
      {"type": "objectgroup", "name": "Dad_Destruction2D", "objects": [)" + grounds + R"(]},
      {"type": "objectgroup", "name": "Dad_Enemy", "objects": [)" + enemies + R"(]},
      {"type": "objectgroup", "name": "Dad_Object", "objects": [
        {"id": 1, "name": "PlayerPosition", "point": true, "x": 16, "y": 32}]}]})";
  const auto file = std::filesystem::temp_directory_path() / ("blastpath-bench-" + std::to_string(objects) + ".tmj");
  std::ofstream(file) << map;
  return file;
}

// What check-levels does with one big file: read it, build it once hidden, release it.
void BM_CheckLevelOfManyObjects(benchmark::State& state) {
  Log::SetMinimumLevel(Log::Level::Warning);
  const auto file = WriteBigLevel(static_cast<int>(state.range(0)));
  const std::unique_ptr<Engine> engine = MakeEngine();
  for (auto _ : state) {
    std::string error;
    if (!LoadGameLevel(file, error)) {
      state.SkipWithError(error.substr(0, 300).c_str());
      break;
    }
    engine->Tick();
  }
  std::filesystem::remove(file);
  Log::SetMinimumLevel(Log::Level::Normal);
}
BENCHMARK(BM_CheckLevelOfManyObjects)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Releasing bodies and colliders as a level goes: `n` boxes in touching rows under one holder,
// stepped once so that their contacts exist, then the holder destroyed. Only the release is
// timed; it should grow with n, not with n squared.
void BM_ReleaseBodies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto manualClock = std::make_unique<ManualClock>();
  ManualClock& clock = *manualClock;
  EngineSetup setup;
  setup.clock = std::move(manualClock);
  setup.random = std::make_unique<SeededRandom>(1);
  Engine engine(std::move(setup));
  Scene& scene = engine.scene();
  constexpr float kSide = 0.5f;
  for (auto _ : state) {
    state.PauseTiming();
    GameObject& holder = scene.CreateObject("boxes");
    for (int i = 0; i < count; ++i) {
      GameObject& box = scene.CreateObject("box", &holder);
      box.transform().localPosition = {kSide * static_cast<float>(i % 200), kSide * static_cast<float>(i / 200)};
      box.AddComponent<Rigidbody2D>();
      box.AddComponent<BoxCollider2D>(Vector2{kSide, kSide});
    }
    clock.Advance(0.02);
    engine.Tick();
    state.ResumeTiming();
    scene.Destroy(holder);
    engine.Tick();
  }
}
BENCHMARK(BM_ReleaseBodies)->Arg(5000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
