/*
 * Paints one of three pickup looks from simple shapes around the object's origin. Draw picks the
 * routine by look_ and passes radius_, and almost every offset and line width is a fraction of it,
 * so a look scales as a whole. Later shapes cover earlier ones, which makes the order of calls
 * part of the picture. The drill and the key take their vertical offset from the clock, so no
 * animation state is kept between frames.
 */
#include "objects/PickupRenderer.h"

#include <cmath>
#include <numbers>

#include "platform/render/RenderContext.h"
#include "platform/scene/Time.h"

namespace {
constexpr float kBobHeight = 0.08f;  // of the radius
constexpr double kBobPerSecond = 2.2;
const Color kOutline = Color::Hex(0x2A2E33);

// Polar to Cartesian, with 0 degrees along +x and 90 along +y: Around(90, 2) is about (0, 2).
Vector2 Around(float degrees, float distance) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  return {std::cos(radians) * distance, std::sin(radians) * distance};
}
}  // namespace

void PickupRenderer::Draw(RenderContext& context) const {
  const float r = radius_;
  switch (look_) {
    case Look::Drill: DrawDrill(context, r); break;
    case Look::Kill: DrawKill(context, r); break;
    case Look::Key: DrawKey(context, r); break;
  }
}

void PickupRenderer::DrawDrill(RenderContext& context, float r) const {
  // The sine runs through 2.2 full cycles per second and stays within -1 to 1, so a radius of 0.5
  // shifts the drawing by at most 0.04 either way.
  const float bob = static_cast<float>(std::sin(Time::time() * kBobPerSecond * 2.0 * std::numbers::pi)) * kBobHeight * r;
  context.FillCircle({0, bob}, r * 1.1f, Color::Hex(0x7FE7FF, 0.3f));
  context.FillCircle({0, bob}, r, Color::Hex(0xE8FBFF, 0.55f));
  context.DrawRing({0, bob}, r, r * 0.08f, Color::Hex(0x35B6E0));
  // The bit points right, as the rocket's drill does: a yellow collar, then a steel cone with grooves.
  const Vector2 base{-r * 0.55f, bob};
  context.FillRoundedRect({base, {r * 0.35f, r * 0.7f}}, r * 0.08f, Color::Hex(0xF5B700));
  const Vector2 top{base.x + r * 0.17f, bob + r * 0.3f};
  const Vector2 bottom{base.x + r * 0.17f, bob - r * 0.3f};
  const Vector2 tip{r * 0.7f, bob};
  context.FillConvex({top, bottom, tip}, Color::Hex(0xC9D1D9));
  // Repaints only the half of the cone below its axis in a darker grey, which gives the flat
  // triangle its round look.
  context.FillConvex({{top.x, bob}, bottom, tip}, Color::Hex(0x8C96A0));
  for (int groove = 1; groove <= 3; ++groove) {
    // The grooves start at 0.25, 0.5 and 0.75 of the upper edge and end 0.12 further along the
    // lower one, so they slant like a thread. The last ends at 0.87, short of the tip; a sum above
    // 1 would run past it.
    const float t = static_cast<float>(groove) / 4.0f;
    const Vector2 upper = top + (tip - top) * t;
    const Vector2 lower = bottom + (tip - bottom) * (t + 0.12f);
    context.DrawLine(upper, lower, r * 0.06f, Color::Hex(0x59636D));
  }
  context.DrawPolyline({top, tip, bottom}, r * 0.05f, kOutline, false);
}

void PickupRenderer::DrawKill(RenderContext& context, float r) const {
  constexpr int kSpikes = 10;
  for (int i = 0; i < kSpikes; ++i) {
    // Ten spikes stand 36 degrees apart and each base spans 28, which leaves gaps of 8 degrees.
    const float angle = 360.0f * static_cast<float>(i) / kSpikes;
    const Vector2 left = Around(angle - 14.0f, r * 0.6f);
    const Vector2 right = Around(angle + 14.0f, r * 0.6f);
    const Vector2 point = Around(angle, r);
    context.FillConvex({left, right, point}, Color::Hex(0xB9C2CC));
    // Both base corners move 60% of the way to the point, so only the outer 40% of the spike turns
    // red.
    context.FillConvex({left + (point - left) * 0.6f, right + (point - right) * 0.6f, point}, Color::Hex(0xE0402F));
    context.DrawPolyline({left, point, right}, r * 0.04f, kOutline, false);
  }
  // Drawn after the spikes because its radius of 0.64 r hides their open bases at 0.6 r.
  context.FillCircle({0, 0}, r * 0.64f, Color::Hex(0x4A525B));
  context.FillCircle({-r * 0.18f, r * 0.2f}, r * 0.2f, Color::Hex(0x7D8791));
  context.DrawRing({0, 0}, r * 0.64f, r * 0.06f, kOutline);
}

void PickupRenderer::DrawKey(RenderContext& context, float r) const {
  const float bob = static_cast<float>(std::sin(Time::time() * kBobPerSecond * 2.0 * std::numbers::pi)) * kBobHeight * r;
  const Color gold = Color::Hex(0xFFC93C);
  const Color shade = Color::Hex(0xD99A1E);
  context.FillCircle({0, bob}, r * 1.05f, Color::Hex(0xFFF3B0, 0.35f));
  // The bow on the left, the shaft to the right with two teeth hanging down.
  const Vector2 bow{-r * 0.45f, bob};
  context.FillCircle(bow, r * 0.42f, gold);
  context.FillCircle(bow, r * 0.18f, Color::Hex(0xFFF3B0, 0.6f));
  context.DrawRing(bow, r * 0.42f, r * 0.07f, shade);
  context.FillRect({{r * 0.25f, bob}, {r * 1.0f, r * 0.2f}}, gold);
  context.FillRect({{r * 0.55f, bob - r * 0.2f}, {r * 0.14f, r * 0.25f}}, gold);
  context.FillRect({{r * 0.3f, bob - r * 0.17f}, {r * 0.12f, r * 0.18f}}, gold);
  context.FillRect({{r * 0.25f, bob + r * 0.05f}, {r * 1.0f, r * 0.05f}}, Color::Hex(0xFFF3B0));
  // The outline is left open on the left, where it starts at the bow's right edge: -0.45 r + 0.42
  // r is -0.03 r.
  context.DrawPolyline({{-r * 0.05f, bob + r * 0.1f}, {r * 0.75f, bob + r * 0.1f}, {r * 0.75f, bob - r * 0.1f},
                        {-r * 0.05f, bob - r * 0.1f}},
                       r * 0.04f, shade, false);
}
