/*
 * Paints the lucky wheel's pictures from circles, arcs and polygons. Each function builds its
 * sprites once, on first use, and returns a reference to them, so callers may keep the address.
 * The paint functions derive positions from the rectangle they receive and multiply each colour by
 * the tint. Shapes are laid from back to front, so the order of the calls matters.
 */
#include "ui/SpinArt.h"

#include <cmath>
#include <numbers>

namespace SpinArt {
namespace {
constexpr int kSlots = 8;
constexpr float kSlotDegrees = 360.0f / kSlots;
// Slot 0 sits at 22.5 degrees counter-clockwise from the top; arcs count from the right.
constexpr float kSlotZeroFromRight = 90.0f;

// Degrees run from the right towards the top: 0 gives the point to the right of the centre, 90 the
// one above it.
Vector2 OnCircle(Vector2 center, float radius, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  return center + Vector2{std::cos(radians), std::sin(radians)} * radius;
}
}  // namespace

const Sprite& Wheel() {
  static const Sprite sprite{"spin wheel", {820, 820}, [](RenderContext& g, const Rect& r, Color t) {
    const Vector2 c = r.center;
    const float radius = std::min(r.size.x, r.size.y) * 0.5f;
    g.FillCircle(c, radius, Color::Hex(0x6A3FB5) * t, 96);
    const Color faces[] = {Color::Hex(0xFFD54F), Color::Hex(0x4FA3F7), Color::Hex(0xFF7043), Color::Hex(0x43C35E)};
    // Four colours go round twice, so neighbours differ, also where slot 7 meets slot 0. Stopping
    // at 0.9 of the radius leaves the purple disc showing as a rim.
    for (int i = 0; i < kSlots; ++i)
      g.FillArc(c, radius * 0.9f, kSlotZeroFromRight + kSlotDegrees * i, kSlotDegrees, faces[i % 4] * t, 24);
    // A loop of its own, after the faces, so that no arc covers half of a dividing line. The hub
    // below then hides where the lines meet.
    for (int i = 0; i < kSlots; ++i)
      g.DrawLine(c, OnCircle(c, radius * 0.9f, kSlotZeroFromRight + kSlotDegrees * i), radius * 0.025f,
                 Color::Hex(0xFFF8EC) * t);
    g.FillCircle(c, radius * 0.16f, Color::Hex(0xFFF8EC) * t, 48);
    g.FillCircle(c, radius * 0.11f, Color::Hex(0xF29E02) * t, 48);
  }};
  return sprite;
}

const Sprite& Pointer() {
  static const Sprite sprite{"spin pointer", {120, 150}, [](RenderContext& g, const Rect& r, Color t) {
    const Vector2 tip{r.center.x, r.bottom()};
    const Vector2 left{r.left(), r.top() - r.size.y * 0.35f};
    const Vector2 right{r.right(), r.top() - r.size.y * 0.35f};
    g.FillCircle({r.center.x, r.top() - r.size.y * 0.35f}, r.size.x * 0.5f, Color::Hex(0xE5484D) * t);
    g.FillConvex({left, tip, right}, Color::Hex(0xE5484D) * t);
    g.FillCircle({r.center.x, r.top() - r.size.y * 0.35f}, r.size.x * 0.2f, Color::Hex(0xFFF8EC) * t);
  }};
  return sprite;
}

const Sprite& LedRing(bool alternate) {
  const auto paint = [](bool odd) {
    return [odd](RenderContext& g, const Rect& r, Color t) {
      const Vector2 c = r.center;
      // At the natural size of 860 the lamps sit 412.8 from the centre, just outside the wheel's
      // own radius of 410.
      const float radius = std::min(r.size.x, r.size.y) * 0.5f;
      g.DrawRing(c, radius * 0.96f, radius * 0.07f, Color::Hex(0x3B1F7A) * t, 96);
      constexpr int kLeds = 24;
      for (int i = 0; i < kLeds; ++i) {
        // One picture lights lamps 0, 2, 4 and so on, the other 1, 3, 5, so swapping them makes
        // the lights seem to run. The lamp count must stay even, or two alike would meet at the
        // seam.
        const bool lit = (i % 2 == 0) != odd;
        g.FillCircle(OnCircle(c, radius * 0.96f, 360.0f / kLeds * i), radius * 0.028f,
                     (lit ? Color::Hex(0xFFF59D) : Color::Hex(0x8E7CC3)) * t, 12);
      }
    };
  };
  static const Sprite even{"spin leds", {860, 860}, paint(false)};
  static const Sprite odd{"spin leds 1", {860, 860}, paint(true)};
  return alternate ? odd : even;
}

const Sprite& SpinButton(bool available) {
  const auto paint = [](Color face) {
    return [face](RenderContext& g, const Rect& r, Color t) {
      const float radius = r.size.y * 0.5f;
      // The darker copy lies 12 units below the face and is drawn first, so it shows as a lip
      // under the button.
      g.FillRoundedRect({r.center + Vector2{0, -8}, r.size - Vector2{0, 8}}, radius, (face * Color{0.7f, 0.7f, 0.7f, 1}) * t);
      g.FillRoundedRect({r.center + Vector2{0, 4}, r.size - Vector2{0, 8}}, radius, face * t);
    };
  };
  static const Sprite on{"spin button", {420, 150}, paint(Color::Hex(0x43C35E))};
  static const Sprite off{"spin button used", {420, 150}, paint(Color::Hex(0x9E9E9E))};
  return available ? on : off;
}

const Sprite& SkinBadge() {
  static const Sprite sprite{"skin badge", {300, 300}, [](RenderContext& g, const Rect& r, Color t) {
    const Vector2 c = r.center;
    const float s = std::min(r.size.x, r.size.y) * 0.5f;
    g.FillCircle(c, s, Color::Hex(0xAB63E8) * t, 48);
    // Body, head, band and eyes, in that order, each partly covering the one before.
    g.FillEllipse(c + Vector2{0, -s * 0.55f}, {s * 0.62f, s * 0.4f}, 0.0f, Color::Hex(0x2B2D42) * t);
    g.FillCircle(c + Vector2{0, s * 0.2f}, s * 0.42f, Color::Hex(0xFFCC80) * t, 40);
    g.FillRect({c + Vector2{0, s * 0.5f}, {s * 0.95f, s * 0.3f}}, Color::Hex(0xE5484D) * t);
    g.FillCircle(c + Vector2{-s * 0.15f, s * 0.2f}, s * 0.06f, Color::Hex(0x2B2D42) * t);
    g.FillCircle(c + Vector2{s * 0.15f, s * 0.2f}, s * 0.06f, Color::Hex(0x2B2D42) * t);
  }};
  return sprite;
}

}  // namespace SpinArt
