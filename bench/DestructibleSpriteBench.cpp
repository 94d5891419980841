#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/physics/DestructibleSprite.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr int kTerrainLayer = 1;

// Terrain that fills the 11 x 20 view: a thick floor, two ledges and a pillar, with craters.
class CrateredView {
 public:
  CrateredView() {
    EngineSetup setup;
    setup.clock = std::make_unique<ManualClock>();
    setup.random = std::make_unique<SeededRandom>(1);
    engine_ = std::make_unique<Engine>(std::move(setup));
    Add({{-5.5f, -10}, {5.5f, -10}, {5.5f, -4}, {-5.5f, -4}});
    Add({{-5.5f, -1}, {-1, -1}, {-1, 0}, {-5.5f, 0}});
    Add({{1, 3}, {5.5f, 3}, {5.5f, 4}, {1, 4}});
    Add({{-0.5f, -4}, {0.5f, -4}, {0.5f, 8}, {-0.5f, 8}});
    for (int i = 0; i < 30; ++i) Crater();
    engine_->Tick();
  }

  // One crater of the rocket's size somewhere on the floor's surface.
  void Crater() {
    const float x = -5.0f + 10.0f * engine_->random().Value();
    const float y = -4.5f + 0.8f * engine_->random().Value();
    DestructibleSprite::CutAll(StampKind::Circle, {x, y}, {1, 1}, 0, LayerMask::Of({kTerrainLayer}));
  }

 private:
  void Add(std::vector<Vector2> outline) {
    GameObject& object = engine_->scene().CreateObject("Ground");
    object.SetLayer(kTerrainLayer);
    object.AddComponent<DestructibleSprite>(std::vector<std::vector<Vector2>>{std::move(outline)}, false);
  }

  std::unique_ptr<Engine> engine_;
};

// One crater cut, the outline and convex parts recomputed and the collider rebuilt.
void BM_CraterCutWithColliderRebuild(benchmark::State& state) {
  auto view = std::make_unique<CrateredView>();
  int cuts = 0;
  for (auto _ : state) {
    view->Crater();
    // Keep the terrain in its steady state: a fresh cratered view now and then.
    if (++cuts % 50 == 0) {
      state.PauseTiming();
      view.reset();
      view = std::make_unique<CrateredView>();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_CraterCutWithColliderRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
