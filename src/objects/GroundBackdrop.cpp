#include "objects/GroundBackdrop.h"

#include "platform/render/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "objects/SortingOrders.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace {

constexpr float kNear = 0.02f;
constexpr float kOverlap = 0.06f;
constexpr const char* kName = "ground backdrop";

struct Piece {
  const TerrainRenderer* renderer;
  std::vector<Vector2> outline;  // world units
  Vector2 min, max;
};

std::vector<Piece> WorldPieces(const std::vector<TerrainRenderer*>& renderers) {
  std::vector<Piece> pieces;
  for (const TerrainRenderer* renderer : renderers) {
    const TerrainShape* shape = renderer->Shape();
    if (!shape) continue;
    for (TerrainPieceId id : shape->Pieces()) {
      Piece piece{renderer, {}, {1e9f, 1e9f}, {-1e9f, -1e9f}};
      for (Vector2 point : shape->Outline(id).outer) {
        const Vector2 world = renderer->transform().TransformPoint(point);
        piece.outline.push_back(world);
        piece.min = {std::min(piece.min.x, world.x), std::min(piece.min.y, world.y)};
        piece.max = {std::max(piece.max.x, world.x), std::max(piece.max.y, world.y)};
      }
      if (!piece.outline.empty()) pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

// The height of the ground surface at the level's side `x`: the highest outline point there of
// a piece that also reaches the level's bottom.
std::optional<float> SurfaceAt(const std::vector<Piece>& pieces, float x, float bottom) {
  std::optional<float> surface;
  for (const Piece& piece : pieces) {
    if (piece.min.y > bottom + kNear) continue;
    for (Vector2 point : piece.outline)
      if (std::abs(point.x - x) < kNear) surface = std::max(surface.value_or(point.y), point.y);
  }
  return surface;
}

}  // namespace

void GroundBackdrop::AddTo(GameObject& level) {
  if (level.FindChild(kName)) return;
  std::vector<TerrainRenderer*> renderers;
  level.GetComponentsInChildren(renderers);
  const std::vector<Piece> pieces = WorldPieces(renderers);
  if (pieces.empty()) return;
  Vector2 low = pieces.front().min, high = pieces.front().max;
  for (const Piece& piece : pieces) {
    low = {std::min(low.x, piece.min.x), std::min(low.y, piece.min.y)};
    high = {std::max(high.x, piece.max.x), std::max(high.y, piece.max.y)};
  }
  const Piece* floor = nullptr;
  for (const Piece& piece : pieces)
    if (piece.min.y <= low.y + kNear) floor = &piece;
  if (!floor) return;
  // Without ground at a side the earth only goes on below, the sky shows beside the level.
  const float left = SurfaceAt(pieces, low.x, low.y).value_or(low.y);
  const float right = SurfaceAt(pieces, high.x, low.y).value_or(low.y);

  GroundBackdrop& backdrop = level.scene().CreateObject(kName, &level).AddComponent<GroundBackdrop>();
  backdrop.transform().SetPosition({});
  backdrop.sortingOrder = SortingOrders::kTerrain - 1;
  backdrop.look = floor->renderer->look();
  backdrop.level = {true, low.x, high.x, low.y, left, right};
  for (TerrainRenderer* renderer : renderers) renderer->levelEdges = backdrop.level;
}

void GroundBackdrop::Draw(RenderContext& context) const {
  const TextureId texture = TerrainRenderer::Texture(context, look);
  // Three overlapping blocks, each reaching a little under the level's own ground so that no
  // gap shows along the seams; the texture is anchored to the world, so overlaps do not show.
  const auto block = [&](Vector2 low, Vector2 high) {
    context.FillConvexTextured({low, {high.x, low.y}, high, {low.x, high.y}}, texture, TerrainRenderer::kTextureUnits);
  };
  const float bottom = level.bottom - kReach;
  block({level.left - kReach, bottom}, {level.right + kReach, level.bottom + kOverlap});
  block({level.left - kReach, bottom}, {level.left + kOverlap, level.leftTop});
  block({level.right - kOverlap, bottom}, {level.right + kReach, level.rightTop});
  if (level.leftTop > level.bottom)
    TerrainRenderer::DrawSurface(context, look, {{level.left - kReach, level.leftTop}, {level.left, level.leftTop}});
  if (level.rightTop > level.bottom)
    TerrainRenderer::DrawSurface(context, look, {{level.right, level.rightTop}, {level.right + kReach, level.rightTop}});
}
