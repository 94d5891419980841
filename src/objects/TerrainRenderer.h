#pragma once
// Draws terrain: a repeating procedural texture inside, a clear darker edge line and a light
// rim (grass on earth) along every stretch of the outline that faces up. Ground takes its
// shape from the DestructibleSprite on its object, so craters show at once; unbreakable rock
// keeps a shape of its own.

#include <optional>

#include "platform/TerrainGeometry.h"
#include "platform/render/Renderer.h"

class DestructibleSprite;

class TerrainRenderer : public Renderer {
 public:
  enum class Look { Earth, Stone };

  // World units one repeat of the texture covers.
  static constexpr float kTextureUnits = 4.0f;

  explicit TerrainRenderer(Look look);
  TerrainRenderer(Look look, TerrainShape fixedShape);

  // Adds a renderer to the sprite's object, and to every sprite later split off from it.
  static TerrainRenderer& AttachTo(DestructibleSprite& sprite, Look look);

  void Awake() override;
  void Draw(RenderContext& context) const override;

 private:
  const TerrainShape* Shape() const;

  Look look_;
  std::optional<TerrainShape> fixedShape_;
  const DestructibleSprite* sprite_ = nullptr;
};
