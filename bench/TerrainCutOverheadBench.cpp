// What a crater costs in the engine against Clipper's difference alone: before each cut, the
// outlines of the pieces that the crater's box touches are cut by Clipper on the same grid;
// then the engine cuts them (outline, convex parts and collider). Only cuts that take terrain
// away count. Reported: both times per cut and their ratio.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include "core/ToolEngine.h"
#include "platform/physics/DestructibleSprite.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr int kTerrainLayer = 1;
constexpr double kGridStepsPerUnit = 10000.0;  // the terrain's own grid
const Vector2 kCraterSize{1, 1};

ClipperLib::Path ToPath(const std::vector<Vector2>& loop) {
  ClipperLib::Path path;
  for (Vector2 p : loop)
    path.push_back({static_cast<ClipperLib::cInt>(std::lround(p.x * kGridStepsPerUnit)),
                    static_cast<ClipperLib::cInt>(std::lround(p.y * kGridStepsPerUnit))});
  return path;
}

bool BoxesMeet(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
  const auto [aMinX, aMaxX] = std::minmax_element(a.begin(), a.end(), [](Vector2 l, Vector2 r) { return l.x < r.x; });
  const auto [aMinY, aMaxY] = std::minmax_element(a.begin(), a.end(), [](Vector2 l, Vector2 r) { return l.y < r.y; });
  const auto [bMinX, bMaxX] = std::minmax_element(b.begin(), b.end(), [](Vector2 l, Vector2 r) { return l.x < r.x; });
  const auto [bMinY, bMaxY] = std::minmax_element(b.begin(), b.end(), [](Vector2 l, Vector2 r) { return l.y < r.y; });
  return aMinX->x <= bMaxX->x && bMinX->x <= aMaxX->x && aMinY->y <= bMaxY->y && bMinY->y <= aMaxY->y;
}

// The terrain of a view: a thick floor, two ledges and a pillar, as static sprites.
class TerrainView {
 public:
  TerrainView() : engine_(std::make_unique<Engine>(ToolEngine(1))) {
    Add({{-5.5f, -10}, {5.5f, -10}, {5.5f, -4}, {-5.5f, -4}});
    Add({{-5.5f, -1}, {-1, -1}, {-1, 0}, {-5.5f, 0}});
    Add({{1, 3}, {5.5f, 3}, {5.5f, 4}, {1, 4}});
    Add({{-0.5f, -4}, {0.5f, -4}, {0.5f, 8}, {-0.5f, 8}});
    engine_->Tick();
  }

  // A crater on the floor's surface, somewhere new each time.
  Vector2 NextCrater() {
    return {-5.0f + 10.0f * engine_->random().Value(), -4.5f + 0.8f * engine_->random().Value()};
  }

  // The outlines of every piece near the stamp, as Clipper paths.
  ClipperLib::Paths PathsNear(const std::vector<Vector2>& stamp) const {
    ClipperLib::Paths paths;
    for (const DestructibleSprite* sprite : sprites_) {
      const TerrainShape& shape = sprite->shape();
      for (TerrainPieceId id : shape.Pieces()) {
        const TerrainOutline& outline = shape.Outline(id);
        if (!BoxesMeet(outline.outer, stamp)) continue;
        paths.push_back(ToPath(outline.outer));
        for (const auto& hole : outline.holes) paths.push_back(ToPath(hole));
      }
    }
    return paths;
  }

  double Area() const {
    double area = 0;
    for (const DestructibleSprite* sprite : sprites_) area += sprite->Area();
    return area;
  }

  // The engine's cut, up to a collider that Box2D can step.
  void Cut(Vector2 center) {
    DestructibleSprite::CutAll(StampKind::Circle, center, kCraterSize, 0, LayerMask::Of({kTerrainLayer}));
    engine_->physics().impl().Sync();
  }

 private:
  void Add(std::vector<Vector2> outline) {
    GameObject& object = engine_->scene().CreateObject("Ground");
    object.SetLayer(kTerrainLayer);
    sprites_.push_back(&object.AddComponent<DestructibleSprite>(std::vector<std::vector<Vector2>>{std::move(outline)}, false));
  }

  std::unique_ptr<Engine> engine_;
  std::vector<DestructibleSprite*> sprites_;
};

void BM_TerrainCutOverClipper(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double engineSeconds = 0;
  double clipperSeconds = 0;
  int counted = 0;
  auto view = std::make_unique<TerrainView>();
  int cutsInView = 0;
  for (auto _ : state) {
    // Keep the terrain in its steady state: a fresh view after 50 craters.
    if (++cutsInView > 50) {
      state.PauseTiming();
      view.reset();  // one engine at a time: the scene's globals belong to the newest
      view = std::make_unique<TerrainView>();
      cutsInView = 1;
      state.ResumeTiming();
    }
    const Vector2 center = view->NextCrater();
    const std::vector<Vector2> stamp = StampPolygon(StampKind::Circle, center, kCraterSize, 0);
    const ClipperLib::Paths subject = view->PathsNear(stamp);

    const auto clipperStart = Clock::now();
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPath(ToPath(stamp), ClipperLib::ptClip, true);
    ClipperLib::PolyTree difference;
    clipper.Execute(ClipperLib::ctDifference, difference, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
    const auto engineStart = Clock::now();
    const double before = view->Area();
    view->Cut(center);
    const auto end = Clock::now();
    benchmark::DoNotOptimize(difference.Total());

    if (view->Area() < before - 1e-4) {
      clipperSeconds += std::chrono::duration<double>(engineStart - clipperStart).count();
      engineSeconds += std::chrono::duration<double>(end - engineStart).count();
      ++counted;
    }
  }
  state.counters["engine_us"] = engineSeconds * 1e6 / std::max(counted, 1);
  state.counters["clipper_us"] = clipperSeconds * 1e6 / std::max(counted, 1);
  state.counters["ratio"] = engineSeconds / std::max(clipperSeconds, 1e-12);
}
BENCHMARK(BM_TerrainCutOverClipper)->Unit(benchmark::kMicrosecond);

}  // namespace
