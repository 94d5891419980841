#include "objects/TerrainRenderer.h"

#include "objects/SortingOrders.h"
#include "platform/DestructibleSprite.h"
#include "platform/GameObject.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/RenderContext.h"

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
  if (look == TerrainRenderer::Look::Stone)
    return {ProceduralTexture::Kind::Stone, Color::Hex(0x2F343A), 0.1f, Color::Hex(0x9AA3AD), 0.1f, Color::Hex(0xC9D1D9), 0.04f};
  return {ProceduralTexture::Kind::Earth, Color::Hex(0x4A2A14), 0.1f, Color::Hex(0x4FB83A), 0.26f, Color::Hex(0x93E26B), 0.07f};
}

// An edge faces up when its outward normal points at most about 60 degrees from straight up.
// Loops run with the solid on their left, so the outward normal is the edge turned clockwise.
bool FacesUp(Vector2 from, Vector2 to) {
  const Vector2 normal = Vector2{to.y - from.y, from.x - to.x}.Normalized();
  return normal.y > 0.5f;
}

// The runs of consecutive up-facing edges of a closed loop, as open polylines.
std::vector<std::vector<Vector2>> UpwardRuns(const std::vector<Vector2>& loop) {
  std::vector<std::vector<Vector2>> runs;
  const size_t n = loop.size();
  if (n < 3) return runs;
  std::vector<bool> up(n);
  size_t start = n;
  for (size_t i = 0; i < n; ++i) {
    up[i] = FacesUp(loop[i], loop[(i + 1) % n]);
    if (!up[i] && start == n) start = i;
  }
  if (start == n) {
    runs.push_back(loop);
    runs.back().push_back(loop.front());
    return runs;
  }
  std::vector<Vector2> run;
  for (size_t k = 1; k <= n; ++k) {
    const size_t edge = (start + k) % n;
    if (up[edge]) {
      if (run.empty()) run.push_back(loop[edge]);
      run.push_back(loop[(edge + 1) % n]);
    } else if (!run.empty()) {
      runs.push_back(std::move(run));
      run.clear();
    }
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

void DrawLoop(RenderContext& context, const std::vector<Vector2>& loop, const Palette& palette) {
  context.DrawPolyline(loop, palette.edgeWidth, palette.edge, true);
  for (const auto& run : UpwardRuns(loop)) {
    context.DrawPolyline(run, palette.rimWidth, palette.rim, false);
    std::vector<Vector2> lifted = run;
    for (Vector2& point : lifted) point.y += palette.rimWidth * 0.3f;
    context.DrawPolyline(lifted, palette.highlightWidth, palette.highlight, false);
  }
}

}  // namespace

TerrainRenderer::TerrainRenderer(Look look) : look_(look) { sortingOrder = SortingOrders::kTerrain; }

TerrainRenderer::TerrainRenderer(Look look, TerrainShape fixedShape) : look_(look), fixedShape_(std::move(fixedShape)) {
  sortingOrder = SortingOrders::kTerrain;
}

TerrainRenderer& TerrainRenderer::AttachTo(DestructibleSprite& sprite, Look look) {
  TerrainRenderer& renderer = sprite.gameObject().AddComponent<TerrainRenderer>(look);
  sprite.onSplit.push_back([look](const std::vector<DestructibleSprite*>& made) {
    // made[0] is the sprite that was cut; it has its renderer already.
    for (size_t i = 1; i < made.size(); ++i) AttachTo(*made[i], look);
  });
  return renderer;
}

void TerrainRenderer::Awake() { sprite_ = gameObject().GetComponent<DestructibleSprite>(); }

const TerrainShape* TerrainRenderer::Shape() const {
  if (fixedShape_) return &*fixedShape_;
  return sprite_ ? &sprite_->shape() : nullptr;
}

void TerrainRenderer::Draw(RenderContext& context) const {
  const TerrainShape* shape = Shape();
  if (!shape) return;
  const Palette palette = PaletteOf(look_);
  const TextureId texture = ProceduralTexture::Get(context, palette.texture);
  const std::vector<TerrainPieceId> pieces = shape->Pieces();
  for (TerrainPieceId piece : pieces)
    for (const auto& part : shape->ConvexParts(piece)) context.FillConvexTextured(part, texture, kTextureUnits);
  for (TerrainPieceId piece : pieces) {
    const TerrainOutline& outline = shape->Outline(piece);
    DrawLoop(context, outline.outer, palette);
    for (const auto& hole : outline.holes) DrawLoop(context, hole, palette);
  }
}
