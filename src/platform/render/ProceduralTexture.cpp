/*
 * Computes square pictures pixel by pixel from integer hashes, with no image files and no stored
 * random state. Make turns each pixel into a (u, v) position, hands it to the pixel function of
 * the chosen kind and packs the resulting colour. Those functions layer Fractal, which sums
 * TileNoise, with cell grids or stripes, and offset the seed for each layer so that the layers do
 * not line up. Get keeps the default picture of a kind as a texture in the context.
 */
#include "platform/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace ProceduralTexture {
namespace {

// Depends only on its three arguments; the unsigned products wrap by definition, so the result is
// the same on every platform. The shifts bring high bits down, since callers read the low bits.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// Uses 24 bits because a float holds integers of that size exactly. Both 0 and 1 can come out.
float Unit(uint32_t hash) { return static_cast<float>(hash & 0xFFFFFFu) / static_cast<float>(0xFFFFFF); }

// The slope is zero at t = 0 and t = 1, so neighbouring noise cells meet without a crease. For
// example 0.25 becomes 0.15625.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Sum of octaves, each of double the lattice density; stays tileable over the square.
float Fractal(float u, float v, int basePeriod, int octaves, uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  int period = basePeriod;
  for (int octave = 0; octave < octaves; ++octave) {
    // Scaling u and v by the same period that TileNoise wraps at makes one unit of u span the
    // whole lattice. The seed step gives each octave its own pattern.
    sum += TileNoise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + static_cast<uint32_t>(octave) * 101u) * weight;
    total += weight;
    weight *= 0.5f;
    period *= 2;
  }
  // Dividing by the summed weights brings the result back to 0 to 1: four octaves weigh 0.9375
  // together. At least one octave is needed, or this is 0 / 0.
  return sum / total;
}

Color Shade(Color color, float factor) {
  return {std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f), std::clamp(color.b * factor, 0.0f, 1.0f),
          color.a};
}

uint32_t Pack(Color color) {
  // Rounds to the nearest step rather than truncating, so 0.5 gives 127.5 and then 128.
  const auto channel = [](float value) { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
  return channel(color.r) << 24 | channel(color.g) << 16 | channel(color.b) << 8 | channel(color.a);
}

// Distance to the nearest and second-nearest jittered cell centre of a tileable grid (cobbles).
void Cells(float u, float v, int period, uint32_t seed, float& nearest, float& second, uint32_t& cell) {
  const float x = u * static_cast<float>(period);
  const float y = v * static_cast<float>(period);
  const int cx = static_cast<int>(std::floor(x));
  const int cy = static_cast<int>(std::floor(y));
  nearest = second = 1e9f;
  // Three by three cells are enough for the nearest centre: the one in the pixel's own cell is at
  // most about 1.13 away, while a centre two cells off is at least 1.2 away.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int gx = cx + dx, gy = cy + dy;
      // Only the hash input is wrapped; the centre below keeps the unwrapped gx, so distances stay
      // right across the tile edge. The second modulo handles negatives: with period 5, -1 becomes
      // 4.
      const uint32_t wx = static_cast<uint32_t>((gx % period + period) % period);
      const uint32_t wy = static_cast<uint32_t>((gy % period + period) % period);
      const uint32_t h = Hash(wx, wy, seed);
      const float px = static_cast<float>(gx) + 0.2f + 0.6f * Unit(h);
      const float py = static_cast<float>(gy) + 0.2f + 0.6f * Unit(h >> 7 ^ h * 31u);
      const float distance = std::hypot(px - x, py - y);
      if (distance < nearest) {
        second = nearest;
        nearest = distance;
        cell = h;
      } else if (distance < second) {
        second = distance;
      }
    }
}

Color EarthPixel(float u, float v, uint32_t seed) {
  const Color light = Color::Hex(0xB07A4A);
  const Color dark = Color::Hex(0x7A4B2A);
  const float noise = Fractal(u, v, 4, 5, seed);
  // Strata: wavy horizontal bands, a whole number of them per tile so that it repeats.
  const float wave = Fractal(u, v, 2, 2, seed + 7u) * 2.0f;
  // v * 6 advances six full turns from 0 to 1, which closes the pattern vertically; wave shifts
  // the bands by up to two turns.
  const float band = 0.5f + 0.5f * std::sin((v * 6.0f + wave) * 2.0f * std::numbers::pi_v<float>);
  Color color = dark.Lerp(light, std::clamp(noise * 0.9f + band * 0.35f - 0.1f, 0.0f, 1.0f));
  // Pebbles: a few light rounded stones from a sparse cell grid.
  float nearest = 0.0f, second = 0.0f;
  uint32_t cell = 0;
  Cells(u, v, 8, seed + 13u, nearest, second, cell);
  // Radius is 0.08 to 0.2 of a cell. Centres keep 0.2 away from the cell's sides, so a pebble
  // never crosses them. The shift keeps the size independent of the low bits that choose the cell.
  const float pebbleRadius = 0.08f + 0.12f * Unit(cell >> 3);
  // About one cell in four holds a pebble, shaded from 1.05 at its centre to 0.8 at its rim.
  if ((cell & 3u) == 0 && nearest < pebbleRadius) {
    const float rim = nearest / pebbleRadius;
    color = Shade(Color::Hex(0xC9A27A), 1.05f - rim * 0.25f);
  }
  // Specks: single dark grains.
  const uint32_t grain = Hash(static_cast<uint32_t>(u * 4096.0f), static_cast<uint32_t>(v * 4096.0f), seed + 29u);
  if ((grain & 63u) == 0) color = Shade(color, 0.7f);
  return color;
}

Color StonePixel(float u, float v, uint32_t seed) {
  float nearest = 0.0f, second = 0.0f;
  uint32_t cell = 0;
  Cells(u, v, 5, seed, nearest, second, cell);
  const Color base = Color::Hex(0x8C939C).Lerp(Color::Hex(0x6E7680), Unit(cell));
  const float noise = Fractal(u, v, 8, 4, seed + 3u);
  Color color = Shade(base, 0.85f + noise * 0.3f);
  // Joints between cobbles, with a light bevel on each stone's upper side.
  const float joint = second - nearest;
  if (joint < 0.06f) return Shade(Color::Hex(0x4A5058), 0.9f + noise * 0.2f);
  if (joint < 0.14f) color = Shade(color, 0.92f + (0.14f - joint) * 1.2f);
  return color;
}

Color GrassPixel(float u, float v, uint32_t seed) {
  const float noise = Fractal(u, v, 8, 4, seed);
  // The smaller factor on v stretches the noise to four times its width in that direction, which
  // gives upright streaks.
  const float blades = Fractal(u * 1.0f, v * 0.25f, 16, 2, seed + 5u);
  return Color::Hex(0x4CAF3F).Lerp(Color::Hex(0x7ED957), std::clamp(noise * 0.7f + blades * 0.6f - 0.2f, 0.0f, 1.0f));
}

// Planks laid across, with grain along them, dark joints between and a nail at each end.
Color WoodPixel(float u, float v, uint32_t seed) {
  constexpr int kPlanks = 8;
  const float across = v * static_cast<float>(kPlanks);
  // Make samples v strictly below 1, so the plank number stays within 0 to 7. It also seeds the
  // grain and the base shade, so both change from plank to plank.
  const int plank = static_cast<int>(across);
  const float inPlank = across - static_cast<float>(plank);
  const float grain = Fractal(u * 0.25f, v * 2.0f, 16, 3, seed + static_cast<uint32_t>(plank) * 7u);
  const Color base = Color::Hex(0xB9773F).Lerp(Color::Hex(0x9A5F2E), Unit(Hash(static_cast<uint32_t>(plank), 0, seed)));
  Color color = Shade(base, 0.82f + grain * 0.36f);
  if (inPlank < 0.08f || inPlank > 0.94f) return Shade(Color::Hex(0x4A2A12), 0.9f + grain * 0.2f);
  // Two nails per plank and tile, with odd planks shifted by half a spacing: near u = 0.04 and
  // 0.54 on even planks, 0.29 and 0.79 on odd ones.
  const float nailU = std::fmod(u * 2.0f + (plank % 2 ? 0.5f : 0.0f), 1.0f);
  if (std::abs(nailU - 0.08f) < 0.02f && std::abs(inPlank - 0.5f) < 0.1f) return Color::Hex(0x3A3A3A);
  return color;
}

}  // namespace

// Blends the four surrounding lattice corners, first along x and then along y. Corner numbers wrap
// at period, so with period 4 a point at x = 3.5 lies between corners 3 and 0. period must be
// above zero because it is a divisor.
float TileNoise(float x, float y, int period, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = Smooth(x - fx), ty = Smooth(y - fy);
  const auto corner = [&](int cx, int cy) {
    const uint32_t wx = static_cast<uint32_t>((cx % period + period) % period);
    const uint32_t wy = static_cast<uint32_t>((cy % period + period) % period);
    return Unit(Hash(wx, wy, seed));
  };
  const float top = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * tx;
  const float bottom = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * tx;
  return top + (bottom - top) * ty;
}

PixelImage Make(Kind kind, int size, uint32_t seed) {
  PixelImage image;
  if (size <= 0) return image;
  image.width = image.height = size;
  image.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples pixel centres, so u and v never reach 0 or 1: at size 256 they run from about
      // 0.002 to 0.998.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      Color color;
      switch (kind) {
        case Kind::Earth: color = EarthPixel(u, v, seed); break;
        case Kind::Stone: color = StonePixel(u, v, seed); break;
        case Kind::Grass: color = GrassPixel(u, v, seed); break;
        case Kind::Wood: color = WoodPixel(u, v, seed); break;
      }
      image.rgba[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] = Pack(color);
    }
  return image;
}

TextureId Get(RenderContext& context, Kind kind) {
  // The key holds only the kind's number, such as procedural/2 for Grass, because size and seed
  // are left at their defaults. Pictures with other values would need them in the key. The lambda
  // runs only when the key is not yet cached.
  return context.CachedTexture("procedural/" + std::to_string(static_cast<int>(kind)), [kind] { return Make(kind); });
}

}  // namespace ProceduralTexture
