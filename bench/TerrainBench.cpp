#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/physics/TerrainGeometry.h"

namespace {

std::vector<Vector2> Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Terrain filling the 11 x 20 view: ground, a platform, a tower and a ledge, already pitted by
// craters along their edges. Every piece's outline and convex parts are built, as they are in a
// running level, so a cut only pays for what it touches.
TerrainShape PittedView(int craters) {
  TerrainShape shape({Rect(-5.5f, -10.0f, 5.5f, -5.0f), Rect(-5.5f, -2.0f, 1.5f, -1.0f), Rect(2.0f, -3.0f, 3.5f, 3.0f),
                      Rect(-3.5f, 4.0f, 0.5f, 4.8f)});
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Vector2 edgeStarts[] = {{-5.5f, -5.0f}, {-5.5f, -1.0f}, {2.0f, 3.0f}, {-3.5f, 4.8f}, {3.5f, -3.0f}};
  const Vector2 edgeSpans[] = {{11.0f, 0.0f}, {7.0f, 0.0f}, {1.5f, 0.0f}, {4.0f, 0.0f}, {0.0f, 6.0f}};
  for (int i = 0; i < craters; ++i) {
    const int edge = i % 5;
    const Vector2 center = edgeStarts[edge] + edgeSpans[edge] * unit(rng) + Vector2{0.0f, unit(rng) * 0.4f - 0.2f};
    const float diameter = 0.5f + unit(rng);
    shape.Cut(StampPolygon(StampKind::Circle, center, {diameter, diameter}, 0.0f));
  }
  for (TerrainPieceId id : shape.Pieces()) {
    shape.Outline(id);
    shape.ConvexParts(id);
  }
  return shape;
}

// Where the next shots land: on the surfaces of the pitted terrain.
std::vector<std::vector<Vector2>> Craters(const TerrainShape& shape, float diameter) {
  std::vector<std::vector<Vector2>> stamps;
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> x(-5.4f, 5.4f), y(-9.9f, 4.9f);
  while (stamps.size() < 64) {
    const Vector2 center{x(rng), y(rng)};
    if (!shape.Contains(center)) continue;
    stamps.push_back(StampPolygon(StampKind::Circle, center, {diameter, diameter}, 0.0f));
  }
  return stamps;
}

// Builds the outline and convex parts of a piece, as the physics layer does for the pieces a
// cut reports; returns the outline's point count.
size_t Rebuild(const TerrainShape& shape, TerrainPieceId id) {
  const TerrainOutline& outline = shape.Outline(id);
  benchmark::DoNotOptimize(shape.ConvexParts(id).data());
  size_t points = outline.outer.size();
  for (const auto& hole : outline.holes) points += hole.size();
  return points;
}

size_t RebuildReported(const TerrainShape& shape, const TerrainCutReport& report) {
  size_t points = 0;
  for (TerrainPieceId id : report.changed) points += Rebuild(shape, id);
  for (const TerrainCutReport::Created& created : report.created) points += Rebuild(shape, created.id);
  return points;
}

// One crater cut into a fresh copy of the pitted view, then the outlines and convex parts of
// every piece it changed or created. Arguments: earlier craters, crater diameter in hundredths
// of a unit. The copy is untimed.
void BM_TerrainCraterCut(benchmark::State& state) {
  const TerrainShape base = PittedView(static_cast<int>(state.range(0)));
  const auto stamps = Craters(base, static_cast<float>(state.range(1)) / 100.0f);
  size_t next = 0;
  double pieces = 0.0, points = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    TerrainShape shape = base;
    state.ResumeTiming();
    const TerrainCutReport report = shape.Cut(stamps[next++ % stamps.size()]);
    points += static_cast<double>(RebuildReported(shape, report));
    pieces += static_cast<double>(report.changed.size() + report.created.size());
  }
  state.counters["pieces"] = benchmark::Counter(pieces, benchmark::Counter::kAvgIterations);
  state.counters["points"] = benchmark::Counter(points, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TerrainCraterCut)->Args({40, 60})->Args({40, 150})->Args({150, 100})->Unit(benchmark::kMicrosecond);

// A drilling rocket: a 0.35-unit box advanced 0.2 units per step along a path through the ground,
// each step cut and rebuilt. Steady: the path restarts on a fresh copy when it runs out.
void BM_TerrainDrillStep(benchmark::State& state) {
  const TerrainShape base = PittedView(40);
  std::vector<std::vector<Vector2>> steps;
  for (int i = 0; i < 40; ++i) {
    const Vector2 center{-4.0f + 0.2f * static_cast<float>(i), -5.2f - 0.08f * static_cast<float>(i)};
    steps.push_back(StampPolygon(StampKind::Box, center, {0.5f, 0.35f}, -22.0f));
  }
  TerrainShape shape = base;
  size_t next = 0;
  for (auto _ : state) {
    if (next == steps.size()) {
      state.PauseTiming();
      shape = base;
      next = 0;
      state.ResumeTiming();
    }
    RebuildReported(shape, shape.Cut(steps[next++]));
  }
}
BENCHMARK(BM_TerrainDrillStep)->Unit(benchmark::kMicrosecond);

}  // namespace
