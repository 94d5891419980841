#pragma once
// Draws terrain: a repeating procedural texture inside, a clear darker edge line and a light
// rim (grass on earth) along every stretch of the outline that faces up. Ground takes its
// shape from the DestructibleSprite on its object, so craters show at once; unbreakable rock
// keeps a shape of its own.

#include <optional>

#include "platform/physics/TerrainGeometry.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"

class DestructibleSprite;

class TerrainRenderer : public Renderer {
 public:
  // Wood: loose ground that falls, told apart from the fixed earth at a glance.
  enum class Look { Earth, Stone, Wood };

  // World units one repeat of the texture covers.
  static constexpr float kTextureUnits = 4.0f;

  explicit TerrainRenderer(Look look);
  TerrainRenderer(Look look, TerrainShape fixedShape);

  // Adds a renderer to the sprite's object, and to every sprite later split off from it.
  static TerrainRenderer& AttachTo(DestructibleSprite& sprite, Look look);

  // Where the ground goes on past the level (GroundBackdrop), in world units: edges along the
  // level's bottom, or along a side below the ground's surface there, get no edge line.
  struct Seams {
    bool any = false;
    float left = 0, right = 0, bottom = 0;  // the level's sides
    float leftTop = 0, rightTop = 0;        // the ground's surface at each side
    bool Contains(Vector2 a, Vector2 b) const;
  };
  Seams levelEdges;
  Look look() const { return look_; }
  // The shape drawn, in the object's own units; null before the sprite is known.
  const TerrainShape* Shape() const;

  // The look's fill texture, and its rim drawn along a stretch of surface (for ground drawn
  // without a shape of its own).
  static TextureId Texture(RenderContext& context, Look look);
  static void DrawSurface(RenderContext& context, Look look, const std::vector<Vector2>& run);

  void Awake() override;
  void Draw(RenderContext& context) const override;

 private:
  Look look_;
  std::optional<TerrainShape> fixedShape_;
  const DestructibleSprite* sprite_ = nullptr;
};
