#pragma once
// Seamless tiling pictures made by code: value noise, strata and speckles. The same kind, size
// and seed always give the same pixels, so a level looks the same on every run.

#include <cstdint>

#include "platform/render/RenderContext.h"

namespace ProceduralTexture {

enum class Kind {
  Earth,  // brown dirt with strata, pebbles and darker specks
  Stone,  // grey cobbles with dark joints
  Grass,  // green blades for a top rim
  Wood,   // planks with grain, dark joints and nails
};

// `size` pixels square (a power of two tiles best); rows top first, 0xRRGGBBAA.
PixelImage Make(Kind kind, int size = 256, uint32_t seed = 1);

// Tileable value noise in [0, 1] at (x, y) of a square of `period` lattice cells.
float TileNoise(float x, float y, int period, uint32_t seed);

// The kind's picture, made once per context.
TextureId Get(RenderContext& context, Kind kind);

}  // namespace ProceduralTexture
