/*
 * Paints the three level button backgrounds from rounded boxes, rings and circles. Each picture is
 * a Sprite holding a paint function that scales its shapes from the rectangle it is given, and
 * multiplies its colours by the tint. The three share PaintTile and differ in colours, with a
 * padlock added for the locked one.
 */
#include "ui/LevelSelectArt.h"

namespace LevelSelectArt {
namespace {

constexpr Vector2 kTileSize{230, 230};

// A rounded tile with a darker lip under it and a soft shine across its top.
void PaintTile(RenderContext& g, const Rect& rect, Color tint, Color face, Color lip) {
  // For a 230 tile the radius is 46 and the body 218.5 high. The lip sits 5.75 low, so it ends at
  // the tile's bottom edge, and the smaller, raised face leaves about 13.6 of it showing below.
  const float radius = rect.size.x * 0.2f;
  const Vector2 body{rect.size.x, rect.size.y * 0.95f};
  g.FillRoundedRect({rect.center + Vector2{0, -rect.size.y * 0.025f}, body}, radius, lip * tint);
  g.FillRoundedRect({rect.center + Vector2{0, rect.size.y * 0.015f}, body * 0.96f}, radius * 0.9f, face * tint);
  g.FillRoundedRect({rect.center + Vector2{0, rect.size.y * 0.3f}, {rect.size.x * 0.78f, rect.size.y * 0.2f}}, radius * 0.5f,
                    Color{1, 1, 1, 0.18f} * tint);
}

void PaintPadlock(RenderContext& g, Vector2 c, float s, Color tint) {
  const Color metal = Color::Hex(0xFFC93C) * tint;
  const Color dark = Color::Hex(0x9A6A00) * tint;
  g.DrawRing(c + Vector2{0, s * 0.45f}, s * 0.42f, s * 0.16f, dark);
  g.FillRect({c + Vector2{0, s * 0.05f}, {s * 1.2f, s * 0.3f}}, Color::Hex(0x6C7393) * tint);
  // Drawn after the ring, whose lowest part it hides so that the rest looks like a shackle.
  g.FillRoundedRect({c + Vector2{0, -s * 0.25f}, {s * 1.25f, s * 0.95f}}, s * 0.18f, dark);
  g.FillRoundedRect({c + Vector2{0, -s * 0.25f}, {s * 1.1f, s * 0.8f}}, s * 0.14f, metal);
  g.FillCircle(c + Vector2{0, -s * 0.18f}, s * 0.12f, dark);
  g.FillRect({c + Vector2{0, -s * 0.38f}, {s * 0.1f, s * 0.26f}}, dark);
}

Sprite Make(const char* name, Vector2 size, std::function<void(RenderContext&, const Rect&, Color)> paint) {
  return Sprite{name, size, std::move(paint)};
}

}  // namespace

// The sprite is made on the first call and kept, so images can hold its address.
const Sprite& LockedLevel() {
  static const Sprite sprite = Make("locked level", kTileSize, [](RenderContext& g, const Rect& r, Color t) {
    PaintTile(g, r, t, Color::Hex(0x8A90B0), Color::Hex(0x565C7E));
    // On a 230 tile this is about 62 below the centre, level with the star row of the level
    // button, with a scale of about 39.
    PaintPadlock(g, r.center + Vector2{0, -r.size.y * 0.27f}, r.size.y * 0.17f, t);
  });
  return sprite;
}

const Sprite& OpenLevel() {
  static const Sprite sprite = Make("open level", kTileSize, [](RenderContext& g, const Rect& r, Color t) {
    PaintTile(g, r, t, Color::Hex(0xFFA726), Color::Hex(0xC7681A));
  });
  return sprite;
}

const Sprite& PassedLevel() {
  static const Sprite sprite = Make("passed level", kTileSize, [](RenderContext& g, const Rect& r, Color t) {
    PaintTile(g, r, t, Color::Hex(0x43C35E), Color::Hex(0x2A8A3E));
  });
  return sprite;
}

}  // namespace LevelSelectArt
