#include "platform/render/LiquidSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace {

using Sample = LiquidSurface::Sample;

constexpr Sample kEmpty{0.0f, {0, 0, 0, 0}, {0, 0, 0, 0}};
// Wider spreads of drops get coarser cells rather than a larger grid.
constexpr long kMaxSamples = 1L << 20;
// At full pulse the glow reaches out to this fraction of the way from the cut-off to zero density.
constexpr float kGlowReach = 0.9f;
// Reach of a drop in cells at least: on a grid coarsened for a very wide spread a drop still
// covers a few samples.
constexpr float kMinReachCells = 1.5f;
// Alphas from here on are drawn fully opaque (they round to 255); blended colours come a hair
// short of 1.
constexpr float kOpaque = 254.5f / 255.0f;
// Length of one wave of the wobble, in cells.
constexpr float kWobbleWaveCells = 12.0f;

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
Color Sum(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

bool Drawable(const LiquidDrop& drop, const std::optional<Rect>& visible) {
  if (!(drop.radius > 0.0f) || !std::isfinite(drop.radius) || !std::isfinite(drop.position.x) || !std::isfinite(drop.position.y))
    return false;
  return !visible || (std::abs(drop.position.x - visible->center.x) < visible->size.x * 0.5f + drop.radius &&
                      std::abs(drop.position.y - visible->center.y) < visible->size.y * 0.5f + drop.radius);
}

struct Corner {
  Vector2 position;
  Sample sample;
};

Sample Lerp(const Sample& a, const Sample& b, float t) {
  return {a.density + (b.density - a.density) * t, a.fill.Lerp(b.fill, t), a.stroke.Lerp(b.stroke, t)};
}

// Where the density crosses `level` on the edge between a and b. Both triangles that share an
// edge get the very same point: it is always measured from the lower end.
Corner Crossing(const Corner& a, const Corner& b, float level) {
  const Corner& low = a.sample.density < b.sample.density ? a : b;
  const Corner& high = &low == &a ? b : a;
  const float t = (level - low.sample.density) / (high.sample.density - low.sample.density);
  return {low.position + (high.position - low.position) * t, Lerp(low.sample, high.sample, t)};
}

bool Crosses(const Corner& a, const Corner& b, float level) {
  return (a.sample.density >= level) != (b.sample.density >= level);
}

// Whether `level` crosses all four edges of the cell: its two level lines could join either
// way, and only the split into triangles decides.
bool Saddle(const Corner* quad, float level) {
  int crossings = 0;
  for (int k = 0; k < 4; ++k) crossings += Crosses(quad[k], quad[(k + 1) % 4], level);
  return crossings == 4;
}

// The part of the convex polygon `corners` (3 or 4 of them) whose density lies in [lo, hi),
// the density taken as linear along each edge: one convex polygon (at most six corners) or
// nothing. Over a triangle the density is linear, so this is exact; over a cell it follows the
// level lines straight across, which holds while no level is a saddle of the cell.
int BandPolygon(const Corner* const* corners, int n, float lo, float hi, Corner* out) {
  int count = 0;
  for (int k = 0; k < n; ++k) {
    const Corner& a = *corners[k];
    const Corner& b = *corners[(k + 1) % n];
    if (a.sample.density >= lo && a.sample.density < hi) out[count++] = a;
    const bool rising = b.sample.density > a.sample.density;
    const float first = rising ? lo : hi;
    const float second = rising ? hi : lo;
    if (Crosses(a, b, first)) out[count++] = Crossing(a, b, first);
    if (Crosses(a, b, second)) out[count++] = Crossing(a, b, second);
  }
  return count;
}

// The same fill colour at both samples, to a 256th, compared without dividing by the densities.
bool SameFill(const Sample& a, const Sample& b) {
  const float tolerance = a.density * b.density / 256.0f;
  const auto same = [&](float x, float y) { return std::abs(x * b.density - y * a.density) <= tolerance; };
  return same(a.fill.r, b.fill.r) && same(a.fill.g, b.fill.g) && same(a.fill.b, b.fill.b) && same(a.fill.a, b.fill.a);
}

enum class Band { Glow, Stroke, Fill };

// The part of the field one band is drawn over: densities in [from, to).
struct Cut {
  Band band;
  float from, to;
};

struct Bands {
  float glowFrom;  // density where the glow starts (equals strokeFrom when there is no glow)
  float strokeFrom;
  float fillFrom;
  float glow;
  // Without blending every drop has the colours below and the samples carry no colour sums.
  bool blended;
  Color fill, stroke;
};

// The glow tint follows the water: a light version of its fill, stronger with the pulse, fading
// out toward the glow's outer edge.
Color GlowColor(Color fill, float density, const Bands& bands) {
  const Color white{1, 1, 1, 1};
  const Color strong = white.Lerp(fill, 0.75f).WithAlpha(0.66f);
  const Color faint = white.Lerp(strong, 0.1f).WithAlpha(0.25f);
  const Color color = faint.Lerp(strong, bands.glow);
  const float fade = (density - bands.glowFrom) / (bands.strokeFrom - bands.glowFrom);
  return color.WithAlpha(color.a * std::clamp(fade, 0.0f, 1.0f));
}

Color BandColor(Band band, const Sample& sample, const Bands& bands) {
  const float weight = 1.0f / sample.density;
  const Color fill = bands.blended ? Scaled(sample.fill, weight) : bands.fill;
  switch (band) {
    case Band::Fill: return fill;
    case Band::Stroke: return bands.blended ? Scaled(sample.stroke, weight) : bands.stroke;
    case Band::Glow: return GlowColor(fill, sample.density, bands);
  }
  return {};
}

}  // namespace

void LiquidSurface::Build(std::span<const LiquidDrop> drops, const LiquidLook& look, const std::optional<Rect>& visible) {
  for (Mesh* mesh : {&opaque_, &translucent_}) {
    mesh->vertices.clear();
    mesh->indices.clear();
  }
  float minRadius = std::numeric_limits<float>::max(), maxRadius = 0.0f;
  blended_ = false;
  opaqueDrops_ = true;
  const LiquidDrop* first = nullptr;
  Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const LiquidDrop& drop : drops) {
    if (!Drawable(drop, visible)) continue;
    if (!first) first = &drop;
    blended_ = blended_ || drop.fill != first->fill || drop.stroke != first->stroke;
    opaqueDrops_ = opaqueDrops_ && drop.fill.a >= kOpaque && drop.stroke.a >= kOpaque;
    minRadius = std::min(minRadius, drop.radius);
    maxRadius = std::max(maxRadius, drop.radius);
    low = {std::min(low.x, drop.position.x), std::min(low.y, drop.position.y)};
    high = {std::max(high.x, drop.position.x), std::max(high.y, drop.position.y)};
  }
  if (!first) return;
  uniformFill_ = first->fill;
  uniformStroke_ = first->stroke;

  // Cells on world-anchored lines, so resting water keeps its outline while other drops move;
  // one empty cell beyond every drop's reach keeps each outline closed.
  cell_ = minRadius / kSamplesPerRadius;
  for (;;) {
    const float margin = std::max(maxRadius, kMinReachCells * cell_) + cell_;
    const double firstColumn = std::floor((low.x - margin) / cell_);
    const double firstRow = std::floor((low.y - margin) / cell_);
    columns_ = static_cast<int>(std::ceil((high.x + margin) / cell_) - firstColumn) + 1;
    rows_ = static_cast<int>(std::ceil((high.y + margin) / cell_) - firstRow) + 1;
    origin_ = {static_cast<float>(firstColumn) * cell_, static_cast<float>(firstRow) * cell_};
    // The first sample of the glow's coarser grid, on world-anchored even lines as well.
    coarseStart_ = {static_cast<int>(firstColumn - 2.0 * std::floor(firstColumn / 2.0)) % 2,
                    static_cast<int>(firstRow - 2.0 * std::floor(firstRow / 2.0)) % 2};
    if (static_cast<long>(columns_) * rows_ <= kMaxSamples) break;
    cell_ *= 1.5f;
  }
  const size_t needed = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
  if (samples_.size() < needed) samples_.resize(needed, kEmpty);
  rowFirst_.assign(static_cast<size_t>(rows_), columns_);
  rowLast_.assign(static_cast<size_t>(rows_), -1);

  for (const LiquidDrop& drop : drops)
    if (Drawable(drop, visible)) Stamp(drop);
  Contour(look);
  ClearTouched();
}

void LiquidSurface::Draw(RenderContext& context) const {
  // The see-through part first: a coarse glow runs on under the opaque outline.
  for (const Mesh* mesh : {&translucent_, &opaque_}) context.DrawTriangles(mesh->vertices, mesh->indices);
}

void LiquidSurface::Stamp(const LiquidDrop& drop) {
  const float reach = std::max(drop.radius / cell_, kMinReachCells);
  const float centerColumn = (drop.position.x - origin_.x) / cell_;
  const float centerRow = (drop.position.y - origin_.y) / cell_;
  const int i0 = std::max(0, static_cast<int>(std::ceil(centerColumn - reach)));
  const int i1 = std::min(columns_ - 1, static_cast<int>(std::floor(centerColumn + reach)));
  const int j0 = std::max(0, static_cast<int>(std::ceil(centerRow - reach)));
  const int j1 = std::min(rows_ - 1, static_cast<int>(std::floor(centerRow + reach)));
  const float inverseReach2 = 1.0f / (reach * reach);
  for (int j = j0; j <= j1; ++j) {
    const float dy = static_cast<float>(j) - centerRow;
    Sample* row = &samples_[static_cast<size_t>(j) * static_cast<size_t>(columns_)];
    for (int i = i0; i <= i1; ++i) {
      const float dx = static_cast<float>(i) - centerColumn;
      const float q = (dx * dx + dy * dy) * inverseReach2;
      if (q >= 1.0f) continue;
      // (1 - d²/r²)²: smooth, zero with zero slope at the drop's reach, and no square root.
      const float weight = (1.0f - q) * (1.0f - q);
      Sample& sample = row[i];
      sample.density += weight;
      if (!blended_) continue;
      sample.fill = Sum(sample.fill, Scaled(drop.fill, weight));
      sample.stroke = Sum(sample.stroke, Scaled(drop.stroke, weight));
    }
    rowFirst_[static_cast<size_t>(j)] = std::min(rowFirst_[static_cast<size_t>(j)], i0);
    rowLast_[static_cast<size_t>(j)] = std::max(rowLast_[static_cast<size_t>(j)], i1);
  }
}

void LiquidSurface::Contour(const LiquidLook& look) {
  const float glow = std::clamp(look.glow, 0.0f, 1.0f);
  const float strokeFrom = std::max(look.alphaCutOff, 1e-4f);
  const Bands bands{strokeFrom * (1.0f - kGlowReach * glow), strokeFrom, strokeFrom + std::max(look.alphaStroke, 0.0f), glow,
                    blended_, uniformFill_, uniformStroke_};
  // The glow is soft and faint: under an opaque liquid it is cut on cells twice as wide (less
  // than half the triangles) and runs on under the outline up to the fill, so that no gap can
  // open between the two. Under a see-through liquid it would show: it is cut with the rest.
  const bool glows = bands.glowFrom < bands.strokeFrom;
  const bool coarseGlow = glows && opaqueDrops_;
  const Cut all[] = {{Band::Glow, bands.glowFrom, bands.strokeFrom},
                     {Band::Stroke, bands.strokeFrom, bands.fillFrom},
                     {Band::Fill, bands.fillFrom, std::numeric_limits<float>::infinity()}};
  const Cut coarse[] = {{Band::Glow, bands.glowFrom, bands.fillFrom}};

  const float wavenumber = 2.0f * std::numbers::pi_v<float> / (kWobbleWaveCells * cell_);
  const auto place = [&](Vector2 p) {
    return look.wobble == 0.0f ? p : Vector2{p.x + look.wobble * std::sin(p.y * wavenumber + look.wobblePhase), p.y};
  };
  const auto emit = [&](const Corner* polygon, int count, Band band) {
    Color colours[8];
    bool opaque = true;
    for (int k = 0; k < count; ++k) {
      colours[k] = BandColor(band, polygon[k].sample, bands);
      opaque = opaque && colours[k].a >= kOpaque;
    }
    Mesh& mesh = opaque ? opaque_ : translucent_;
    const int base = static_cast<int>(mesh.vertices.size());
    for (int k = 0; k < count; ++k) mesh.vertices.push_back({place(polygon[k].position), colours[k], {}});
    for (int k = 1; k + 1 < count; ++k) {
      mesh.indices.push_back(base);
      mesh.indices.push_back(base + k);
      mesh.indices.push_back(base + k + 1);
    }
  };
  const auto sample = [&](int i, int j) -> const Sample& {
    return samples_[static_cast<size_t>(j) * static_cast<size_t>(columns_) + static_cast<size_t>(i)];
  };
  // Every cell of step × step samples that the liquid reaches, cut into the bands `cuts`.
  const auto cells = [&](int step, std::span<const Cut> cuts) {
    const auto corner = [&](int i, int j) {
      return Corner{{origin_.x + static_cast<float>(i) * cell_, origin_.y + static_cast<float>(j) * cell_}, sample(i, j)};
    };
    // The lowest and highest density at the cell's corners.
    const auto range = [&](int i, int j) {
      return std::minmax({sample(i, j).density, sample(i + step, j).density, sample(i + step, j + step).density,
                          sample(i, j + step).density});
    };
    const Cut& top = cuts.back();
    const bool topIsFill = top.band == Band::Fill;
    // A cell the top band holds whole: filled (run together), or left to another pass.
    const auto beyond = [&](int i, int j) { return range(i, j).first >= top.from; };
    const Vector2Int start = step == 1 ? Vector2Int{0, 0} : coarseStart_;
    for (int j = start.y; j + step < rows_; j += step) {
      int first = columns_, last = -1;
      for (int row = j; row <= j + step; ++row) {
        first = std::min(first, rowFirst_[static_cast<size_t>(row)]);
        last = std::max(last, rowLast_[static_cast<size_t>(row)]);
      }
      if (first > last) continue;
      // Every cell with a corner in the touched columns, on this grid's lines.
      const int from = std::max(first - step, start.x);
      last = std::min(last, columns_ - 1 - step);
      for (int i = from - (from - start.x) % step; i <= last; i += step) {
        const auto [low, high] = range(i, j);
        if (high < cuts.front().from) continue;
        if (low >= top.from) {
          if (!topIsFill) continue;
          // A run of filled cells of one colour is one quad: far fewer triangles to draw. Its
          // long edges lie on grid rows, so the cells above and below meet it without cracks.
          int end = i;
          while (end + step <= last && beyond(end + step, j) && SameFill(sample(i, j), sample(end + 2 * step, j)) &&
                 SameFill(sample(i, j + step), sample(end + 2 * step, j + step)))
            end += step;
          const Corner run[4] = {corner(i, j), corner(end + step, j), corner(end + step, j + step), corner(i, j + step)};
          emit(run, 4, top.band);
          i = end;
          continue;
        }
        // Counter-clockwise from the lower left. A cell is cut along its level lines as a
        // whole, with two to four fewer triangles than its two halves; at a saddle it is split
        // into two triangles that share the diagonal 0–2. Both meet their neighbours at the
        // same points.
        const Corner quad[4] = {corner(i, j), corner(i + step, j), corner(i + step, j + step), corner(i, j + step)};
        const bool saddle =
            std::any_of(cuts.begin(), cuts.end(), [&](const Cut& cut) { return Saddle(quad, cut.from) || Saddle(quad, cut.to); });
        const Corner* const wholeCell[1][4] = {{&quad[0], &quad[1], &quad[2], &quad[3]}};
        const Corner* const halves[2][4] = {{&quad[0], &quad[1], &quad[2]}, {&quad[0], &quad[2], &quad[3]}};
        const auto pieces = saddle ? std::span<const Corner* const[4]>(halves) : std::span<const Corner* const[4]>(wholeCell);
        for (const auto& piece : pieces)
          for (const Cut& cut : cuts) {
            if (cut.from >= cut.to) continue;
            Corner polygon[8];
            const int count = BandPolygon(piece, saddle ? 3 : 4, cut.from, cut.to, polygon);
            if (count >= 3) emit(polygon, count, cut.band);
          }
      }
    }
  };
  if (coarseGlow) cells(2, coarse);
  cells(1, std::span<const Cut>(all).subspan(coarseGlow || !glows ? 1 : 0));
}

void LiquidSurface::ClearTouched() {
  for (int j = 0; j < rows_; ++j) {
    const int first = rowFirst_[static_cast<size_t>(j)];
    const int last = rowLast_[static_cast<size_t>(j)];
    if (first > last) continue;
    Sample* row = &samples_[static_cast<size_t>(j) * static_cast<size_t>(columns_)];
    std::fill(row + first, row + last + 1, kEmpty);
  }
}
