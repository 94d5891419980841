#pragma once
// Ground past a level's edges: the earth the level stands on goes on below its bottom and out
// to both sides at the height of its surface there, so that a screen showing more than the
// level (a tall phone, a tablet, landscape) shows ground and sky, never a floating island.

#include "objects/TerrainRenderer.h"
#include "platform/render/Renderer.h"

class GroundBackdrop : public Renderer {
 public:
  // World units the backdrop reaches past the level: more than any screen shape shows.
  static constexpr float kReach = 120.0f;

  // Adds the backdrop to `level` (once) from the terrain in it, and marks the level's edges on
  // every terrain renderer so that the seams get no edge line. No ground at the level's bottom:
  // nothing to continue, nothing added.
  static void AddTo(GameObject& level);

  TerrainRenderer::Look look = TerrainRenderer::Look::Earth;
  TerrainRenderer::Seams level;  // the level's sides and the surface height at each

  void Draw(RenderContext& context) const override;
};
