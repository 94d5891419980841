#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LiquidSurface.h"
#include "platform/render/OffscreenRenderContext.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr float kBodyRadius = 0.1f;  // the particles' colliders
constexpr float kDropRadius = 0.25f;  // their soft reach in the liquid
constexpr float kBasinHalfWidth = 4.0f;
constexpr int kStepsPerSecond = 50;

// A deterministic jitter in [-1, 1].
float Jitter(int i) { return std::sin(static_cast<float>(i) * 12.9898f) * 0.5f + std::cos(static_cast<float>(i) * 4.1414f) * 0.5f; }

// Water poured into a basin: most drops packed in a heap that peaks under the stream, the rest
// falling in a narrow column above it.
std::vector<LiquidDrop> PouringWater(int count) {
  const int falling = count / 7;
  std::vector<Vector2> heap;
  const float spacing = 2.0f * kBodyRadius, rowHeight = spacing * 0.866f;
  for (int row = 0; static_cast<int>(heap.size()) < (count - falling) * 3; ++row)
    for (float x = -kBasinHalfWidth + kBodyRadius + (row % 2) * kBodyRadius; x < kBasinHalfWidth - kBodyRadius; x += spacing)
      heap.push_back({x, kBodyRadius + static_cast<float>(row) * rowHeight});
  // The lowest places under a mound surface y + 0.4 |x| = constant.
  std::sort(heap.begin(), heap.end(), [](Vector2 a, Vector2 b) { return a.y + 0.4f * std::abs(a.x) < b.y + 0.4f * std::abs(b.x); });
  heap.resize(static_cast<size_t>(count - falling));
  std::vector<LiquidDrop> drops;
  float top = 0.0f;
  for (size_t i = 0; i < heap.size(); ++i) {
    const int n = static_cast<int>(i);
    drops.push_back({heap[i] + Vector2{Jitter(n), Jitter(n + 7)} * 0.02f, kDropRadius});
    top = std::max(top, heap[i].y);
  }
  for (int i = 0; i < falling; ++i)
    drops.push_back({{Jitter(i + 3) * 0.12f, top + 0.3f + static_cast<float>(i) * (4.0f / static_cast<float>(falling))}, kDropRadius});
  return drops;
}

constexpr LiquidLook kLook{0.2f, 0.2f, 0.75f};

// With kinds 2 the right half of the heap is toxic green: the colours blend where they meet.
void BM_LiquidSurfaceBuild(benchmark::State& state) {
  std::vector<LiquidDrop> drops = PouringWater(static_cast<int>(state.range(0)));
  if (state.range(1) == 2)
    for (LiquidDrop& drop : drops)
      if (drop.position.x > 0.5f) {
        drop.fill = Color::Hex(0x39D12E);
        drop.stroke = Color::Hex(0xC8FF3A);
      }
  LiquidSurface surface;
  surface.Build(drops, kLook);  // buffers warmed up, as after the first frame
  for (auto _ : state) {
    surface.Build(drops, kLook);
    benchmark::DoNotOptimize(surface.opaque().vertices.data());
  }
  state.counters["opaque"] = static_cast<double>(surface.opaque().indices.size() / 3);
  state.counters["translucent"] = static_cast<double>(surface.translucent().indices.size() / 3);
}
BENCHMARK(BM_LiquidSurfaceBuild)->ArgNames({"drops", "kinds"})->ArgsProduct({{500, 2000}, {1, 2}})->Unit(benchmark::kMicrosecond);

// The built surface drawn with the software renderer at 540 × 960, 48 pixels a unit.
void BM_LiquidSurfaceDraw(benchmark::State& state) {
  const std::vector<LiquidDrop> drops = PouringWater(static_cast<int>(state.range(0)));
  std::string error;
  auto context = OffscreenRenderContext::Create(540, 960, error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  context->SetTransform({48, 0, 0, -48, 270, 800});
  LiquidSurface surface;
  surface.Build(drops, kLook);
  for (auto _ : state) {
    surface.Draw(*context);
    benchmark::DoNotOptimize(context->Pixel(270, 780));
  }
}
BENCHMARK(BM_LiquidSurfaceDraw)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Circle bodies the size of water particles dropped in a loose grid into a basin.
class WaterBasin {
 public:
  explicit WaterBasin(int count) {
    EngineSetup setup;
    setup.clock = std::make_unique<ManualClock>();
    setup.random = std::make_unique<SeededRandom>(1);
    engine_ = std::make_unique<Engine>(std::move(setup));
    Scene& scene = engine_->scene();
    const struct {
      Vector2 position, halfSize;
    } walls[] = {{{0, -0.5f}, {kBasinHalfWidth + 1, 0.5f}}, {{-kBasinHalfWidth - 0.5f, 10}, {0.5f, 10}}, {{kBasinHalfWidth + 0.5f, 10}, {0.5f, 10}}};
    for (const auto& wall : walls) {
      GameObject& object = scene.CreateObject("Basin");
      object.transform().localPosition = wall.position;
      object.AddComponent<BoxCollider2D>(wall.halfSize * 2.0f);
    }
    for (int i = 0; i < count; ++i) {
      GameObject& drop = scene.CreateObject("Water");
      drop.AddComponent<Rigidbody2D>();
      drop.AddComponent<CircleCollider2D>(kBodyRadius);
      drops_.push_back(&drop);
    }
    Reset();
  }

  // Every drop back in the air above the basin, awake and still.
  void Reset() {
    const int perRow = static_cast<int>(2.0f * kBasinHalfWidth / 0.25f) - 1;
    for (size_t i = 0; i < drops_.size(); ++i) {
      const int n = static_cast<int>(i);
      drops_[i]->transform().localPosition = {-kBasinHalfWidth + 0.25f * static_cast<float>(n % perRow + 1) + Jitter(n) * 0.03f,
                                              0.5f + 0.3f * static_cast<float>(n / perRow)};
      Rigidbody2D& body = *drops_[i]->GetComponent<Rigidbody2D>();
      body.SetVelocity({0, 0});
      body.WakeUp();
    }
  }

  PhysicsWorld& physics() { return engine_->physics(); }

 private:
  std::unique_ptr<Engine> engine_;
  std::vector<GameObject*> drops_;
};

// One second of the drops falling in and piling up; the time per step is the figure to read.
void BM_PhysicsWaterBasinOneSecond(benchmark::State& state) {
  WaterBasin basin(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    basin.Reset();
    state.ResumeTiming();
    for (int step = 0; step < kStepsPerSecond; ++step) basin.physics().Step(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * kStepsPerSecond);
}
BENCHMARK(BM_PhysicsWaterBasinOneSecond)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
