/*
 * Paints a terrain shape in two passes: first the textured convex parts of its pieces, then the
 * edge lines and rims of their outlines, so that no piece's fill covers a line. The shape is
 * either a fixed one given at construction or that of the DestructibleSprite looked up in Awake.
 * Each outline loop is cut into runs of edges, leaving out seams where the ground goes on past the
 * level, and a second selection picks the upward-facing edges for the rim. The look chooses the
 * palette behind all of this.
 */
#include "objects/TerrainRenderer.h"

#include <algorithm>
#include <cmath>

#include "objects/SortingOrders.h"
#include "platform/physics/DestructibleSprite.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {

struct Palette {
  ProceduralTexture::Kind texture;
  Color edge;
  float edgeWidth;
  Color rim;
  float rimWidth;
  Color highlight;
  float highlightWidth;
};

Palette PaletteOf(TerrainRenderer::Look look) {
  if (look == TerrainRenderer::Look::Wood)
    return {ProceduralTexture::Kind::Wood, Color::Hex(0x2E1A0A), 0.16f, Color::Hex(0xD99A5B), 0.08f, Color::Hex(0xF2C48D), 0.03f};
  if (look == TerrainRenderer::Look::Stone)
    return {ProceduralTexture::Kind::Stone, Color::Hex(0x2F343A), 0.1f, Color::Hex(0x9AA3AD), 0.1f, Color::Hex(0xC9D1D9), 0.04f};
  return {ProceduralTexture::Kind::Earth, Color::Hex(0x4A2A14), 0.1f, Color::Hex(0x4FB83A), 0.26f, Color::Hex(0x93E26B), 0.07f};
}

// An edge faces up when its outward normal points at most about 60 degrees from straight up.
// Loops run with the solid on their left, so the outward normal is the edge turned clockwise.
bool FacesUp(Vector2 from, Vector2 to) {
  // For a solid below, the top edge runs right to left: from (1, 0) to (0, 0) gives the normal (0,
  // 1), which passes. The threshold 0.5 is the cosine of 60 degrees.
  const Vector2 normal = Vector2{to.y - from.y, from.x - to.x}.Normalized();
  return normal.y > 0.5f;
}

// The runs of consecutive edges of a closed loop that `keep` accepts (by the index of the edge's
// first point), as open polylines; the whole loop, closed again, when it accepts every edge.
template <typename Keep>
std::vector<std::vector<Vector2>> Runs(const std::vector<Vector2>& loop, Keep keep) {
  std::vector<std::vector<Vector2>> runs;
  const size_t n = loop.size();
  // Fewer than three points enclose nothing, and returning here keeps loop.front() below from
  // reading an empty loop.
  if (n < 3) return runs;
  size_t start = n;
  // Find a rejected edge to start from, so that a run crossing the end of the list comes out as
  // one polyline instead of two.
  for (size_t i = 0; i < n && start == n; ++i)
    if (!keep(i)) start = i;
  if (start == n) {
    runs.push_back(loop);
    runs.back().push_back(loop.front());
    return runs;
  }
  std::vector<Vector2> run;
  // Begins just after the rejected edge and ends on it. With n = 4 and only edge 1 rejected, edges
  // 2, 3 and 0 give one run through points 2, 3, 0, 1.
  for (size_t k = 1; k <= n; ++k) {
    const size_t edge = (start + k) % n;
    if (keep(edge)) {
      if (run.empty()) run.push_back(loop[edge]);
      run.push_back(loop[(edge + 1) % n]);
    } else if (!run.empty()) {
      runs.push_back(std::move(run));
      // The vector was moved from, so it is cleared to a known empty state before the next run
      // uses it.
      run.clear();
    }
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

// The light rim (grass on earth) along a stretch of outline that faces up.
void DrawRim(RenderContext& context, const std::vector<Vector2>& run, const Palette& palette) {
  context.DrawPolyline(run, palette.rimWidth, palette.rim, false);
  std::vector<Vector2> lifted = run;
  // Raised by 0.3 of the rim width, 0.078 for earth, so that the thin highlight runs above the
  // rim's own line.
  for (Vector2& point : lifted) point.y += palette.rimWidth * 0.3f;
  context.DrawPolyline(lifted, palette.highlightWidth, palette.highlight, false);
}

void DrawLoop(RenderContext& context, const std::vector<Vector2>& loop, const Palette& palette, const Transform& transform,
              const TerrainRenderer::Seams& seams) {
  const size_t n = loop.size();
  std::vector<bool> seam(n);
  // Seams are in world units and the loop in object units, so both ends of an edge are transformed
  // before the test.
  if (seams.any)
    for (size_t i = 0; i < n; ++i)
      seam[i] = seams.Contains(transform.TransformPoint(loop[i]), transform.TransformPoint(loop[(i + 1) % n]));
  for (const auto& run : Runs(loop, [&](size_t i) { return !seam[i]; })) {
    // Only the fully accepted loop has n + 1 points; a partial run has at most n. The whole loop
    // is drawn as closed, without the repeated point.
    if (run.size() > n)
      context.DrawPolyline(loop, palette.edgeWidth, palette.edge, true);
    else
      context.DrawPolyline(run, palette.edgeWidth, palette.edge, false);
  }
  for (const auto& run : Runs(loop, [&](size_t i) { return !seam[i] && FacesUp(loop[i], loop[(i + 1) % n]); }))
    DrawRim(context, run, palette);
}

}  // namespace

bool TerrainRenderer::Seams::Contains(Vector2 a, Vector2 b) const {
  constexpr float kNear = 0.02f;
  const auto along = [](float p, float q, float side) { return std::abs(p - side) < kNear && std::abs(q - side) < kNear; };
  // Both ends must lie on the same level side, and on the left or right also no higher than the
  // ground there. With leftTop = 3, a left edge from y = 0 to 3 is a seam, while one from 0 to 5
  // keeps its line.
  return any && (along(a.y, b.y, bottom) || (along(a.x, b.x, left) && std::max(a.y, b.y) <= leftTop + kNear) ||
                 (along(a.x, b.x, right) && std::max(a.y, b.y) <= rightTop + kNear));
}

TerrainRenderer::TerrainRenderer(Look look) : look_(look) { sortingOrder = SortingOrders::kTerrain; }

TerrainRenderer::TerrainRenderer(Look look, TerrainShape fixedShape) : look_(look), fixedShape_(std::move(fixedShape)) {
  sortingOrder = SortingOrders::kTerrain;
}

TerrainRenderer& TerrainRenderer::AttachTo(DestructibleSprite& sprite, Look look) {
  TerrainRenderer& renderer = sprite.gameObject().AddComponent<TerrainRenderer>(look);
  // levelEdges is read through the reference when the split happens, so seams set after AttachTo
  // still reach the new pieces. The recursive call gives each piece a callback of its own, which
  // covers later cuts.
  sprite.onSplit.push_back([look, &renderer](const std::vector<DestructibleSprite*>& made) {
    // made[0] is the sprite that was cut; it has its renderer already.
    for (size_t i = 1; i < made.size(); ++i) AttachTo(*made[i], look).levelEdges = renderer.levelEdges;
  });
  return renderer;
}

TextureId TerrainRenderer::Texture(RenderContext& context, Look look) {
  return ProceduralTexture::Get(context, PaletteOf(look).texture);
}

void TerrainRenderer::DrawSurface(RenderContext& context, Look look, const std::vector<Vector2>& run) {
  DrawRim(context, run, PaletteOf(look));
}

void TerrainRenderer::Awake() { sprite_ = gameObject().GetComponent<DestructibleSprite>(); }

const TerrainShape* TerrainRenderer::Shape() const {
  // A fixed shape wins over a sprite on the same object.
  if (fixedShape_) return &*fixedShape_;
  return sprite_ ? &sprite_->shape() : nullptr;
}

void TerrainRenderer::Draw(RenderContext& context) const {
  const TerrainShape* shape = Shape();
  if (!shape) return;
  const Palette palette = PaletteOf(look_);
  const TextureId texture = Texture(context, look_);
  const std::vector<TerrainPieceId> pieces = shape->Pieces();
  for (TerrainPieceId piece : pieces)
    for (const auto& part : shape->ConvexParts(piece)) context.FillConvexTextured(part, texture, kTextureUnits);
  for (TerrainPieceId piece : pieces) {
    const TerrainOutline& outline = shape->Outline(piece);
    DrawLoop(context, outline.outer, palette, transform(), levelEdges);
    // Holes also run with the solid on their left, so a hole's floor gets a rim and its ceiling
    // does not.
    for (const auto& hole : outline.holes) DrawLoop(context, hole, palette, transform(), levelEdges);
  }
}
