#pragma once
// Many water drops drawn as one liquid. Each drop adds a soft falloff to a density field,
// sampled on a coarse grid around the drops only; the field is contoured into bands of
// triangles: the fill where it reaches `alphaCutOff + alphaStroke`, the outline between
// `alphaCutOff` and that, and a soft glow just outside whose reach and strength follow the glow
// pulse. Colours blend where drops of different colours meet. The buffers are kept between
// frames, so after the first frames building allocates nothing.

#include <optional>
#include <span>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/render/RenderContext.h"

struct LiquidDrop {
  Vector2 position;  // world units
  float radius = 0.25f;  // where the drop's falloff reaches zero; a lone drop shows about 0.74 of it
  Color fill = Color::Hex(0x0070FF);
  Color stroke = Color::Hex(0x049CFF);
};

struct LiquidLook {
  float alphaCutOff = 0.2f;  // density where the liquid starts
  float alphaStroke = 0.2f;  // density width of the outline inside that edge
  float glow = 1.0f;         // pulse amount, 0 (no glow) to 1 (widest and strongest)
  // A sideways sway of the whole surface, by up to `wobble` world units, in waves up the
  // liquid that move with `wobblePhase` (radians). Every point of one height moves alike, so
  // the mesh stays closed.
  float wobble = 0.0f;
  float wobblePhase = 0.0f;

  bool operator==(const LiquidLook&) const = default;
};

class LiquidSurface {
 public:
  // Grid samples per drop radius (of the smallest drop).
  static constexpr float kSamplesPerRadius = 3.0f;

  // Replaces the mesh by the surface of `drops` (nothing for no drops). Drops that cannot reach
  // into `visible` (world units), when given, are left out.
  void Build(std::span<const LiquidDrop> drops, const LiquidLook& look, const std::optional<Rect>& visible = {});
  // Draws the last build, in world units.
  void Draw(RenderContext& context) const;

  // The last build in two meshes: what is opaque, which the renderer draws without blending,
  // and what is not, drawn first.
  struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };
  const Mesh& opaque() const { return opaque_; }
  const Mesh& translucent() const { return translucent_; }

  // One grid sample: the density and the density-weighted colour sums of the drops.
  struct Sample {
    float density;
    Color fill;
    Color stroke;
  };

 private:
  void Stamp(const LiquidDrop& drop);
  void Contour(const LiquidLook& look);
  void ClearTouched();

  // Drops of more than one colour: the samples then sum colours too.
  bool blended_ = false;
  bool opaqueDrops_ = true;  // no drop's fill or stroke is see-through
  Color uniformFill_, uniformStroke_;
  Vector2 origin_;
  struct Vector2Int {
    int x, y;
  };
  Vector2Int coarseStart_{0, 0};  // the first sample of the glow's grid of double cells
  float cell_ = 0.0f;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Sample> samples_;  // rows_ × columns_, all zero between builds
  // Columns each sample row has density in, [first, last]; first > last when none.
  std::vector<int> rowFirst_;
  std::vector<int> rowLast_;
  Mesh opaque_;
  Mesh translucent_;
};
