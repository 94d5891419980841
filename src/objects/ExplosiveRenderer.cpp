/*
 * Paints each explosive from plain shapes, back to front, so the order of the calls decides what
 * covers what. Draw picks the picture by look, and each picture takes its line widths, rims and
 * corners from the box's shorter side, u, which keeps them even on a long box. Nothing is stored
 * between frames; the blinking lamp reads the game clock.
 */
#include "objects/ExplosiveRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderContext.h"
#include "platform/scene/Time.h"

namespace {

const Color kInk = Color::Hex(0x22252A);

// A yellow warning triangle with an exclamation mark, `side` wide, centred on `center`.
void DrawWarningMark(RenderContext& context, Vector2 center, float side) {
  // The height of an equilateral triangle is about 0.87 of its side.
  const float h = side * 0.87f;
  const std::vector<Vector2> triangle{center + Vector2{-side / 2, -h / 2}, center + Vector2{side / 2, -h / 2},
                                      center + Vector2{0, h / 2}};
  context.FillConvex(triangle, Color::Hex(0xF5C431));
  context.DrawPolyline(triangle, side * 0.07f, kInk, true);
  // The bar reaches down to -0.19 h and the dot below starts at about -0.23 h, which leaves a thin
  // gap between them.
  context.FillRect({center + Vector2{0, h * 0.02f}, {side * 0.1f, h * 0.42f}}, kInk);
  context.FillCircle(center + Vector2{0, -h * 0.3f}, side * 0.06f, kInk, 12);
}

}  // namespace

void ExplosiveRenderer::Draw(RenderContext& context) const {
  // A box without width or height would give empty or inverted shapes, so nothing is drawn.
  if (size_.x <= 0 || size_.y <= 0) return;
  switch (look_) {
    case Look::Crate:
      DrawCrate(context);
      break;
    case Look::RemoteCharge:
      DrawRemoteCharge(context);
      break;
    case Look::GasTank:
      DrawGasTank(context);
      break;
  }
}

void ExplosiveRenderer::DrawCrate(RenderContext& context) const {
  const float u = std::min(size_.x, size_.y);
  const Vector2 half = size_ * 0.5f;
  context.FillRect({{0, 0}, size_}, Color::Hex(0x6E4119));
  // Takes 0.07 u off each edge, which leaves the darker rectangle showing as a frame. A 2 by 1 box
  // has u = 1 and a panel of 1.86 by 0.86.
  const Vector2 inner = size_ - Vector2{u, u} * 0.14f;
  context.FillRect({{0, 0}, inner}, Color::Hex(0xC98136));
  // Two seams at a sixth of the height above and below the middle split the panel into three equal
  // boards.
  for (float y : {-inner.y / 6, inner.y / 6})
    context.DrawLine({-inner.x / 2, y}, {inner.x / 2, y}, u * 0.03f, Color::Hex(0xA7682A));
  context.DrawLine({-inner.x / 2, -inner.y / 2}, {inner.x / 2, inner.y / 2}, u * 0.11f, Color::Hex(0x9A5C24));
  // Corner nails.
  for (Vector2 corner : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}})
    context.FillCircle({corner.x * (half.x - u * 0.07f), corner.y * (half.y - u * 0.07f)}, u * 0.03f, kInk, 8);
  DrawWarningMark(context, {0, 0}, u * 0.62f);
}

void ExplosiveRenderer::DrawRemoteCharge(RenderContext& context) const {
  const float u = std::min(size_.x, size_.y);
  const Vector2 half = size_ * 0.5f;
  context.FillRoundedRect({{0, 0}, size_}, u * 0.12f, Color::Hex(0x30353B));
  const Vector2 inner = size_ - Vector2{u, u} * 0.12f;
  context.FillRoundedRect({{0, 0}, inner}, u * 0.08f, Color::Hex(0x59616A));
  // Three sticks of explosive strapped across, with a black strap in the middle.
  const float stick = inner.y / 3.6f;
  // Sticks lie 1.1 of their thickness apart, so the three take up 3.2 of the 3.6 parts of the
  // height and leave 0.2 of a stick free at top and bottom.
  for (int i = -1; i <= 1; ++i) {
    const Rect bar{{0, static_cast<float>(i) * stick * 1.1f}, {inner.x * 0.92f, stick}};
    context.FillRoundedRect(bar, stick * 0.45f, Color::Hex(0xC8342B));
    context.FillRect({bar.center + Vector2{0, stick * 0.22f}, {bar.size.x * 0.8f, stick * 0.18f}}, Color::Hex(0xE06A5C));
  }
  context.FillRect({{0, 0}, {u * 0.16f, inner.y}}, kInk);
  // The wire from the strap up to the lamp on top, which blinks while the charge waits.
  const Vector2 lamp{half.x * 0.55f, half.y + u * 0.22f};
  // The lamp sits 0.22 u above the box, so this picture rises beyond the body's outline; in a 1 by
  // 1 box the lamp's centre is at (0.275, 0.72).
  context.DrawPolyline({{0, half.y * 0.6f}, {half.x * 0.1f, half.y + u * 0.25f}, {half.x * 0.35f, half.y + u * 0.05f}, lamp},
                       u * 0.06f, kInk, false);
  // With a period of 0.8 s the lamp is lit at 1.0 s (remainder 0.2) and dark at 1.3 s (remainder
  // 0.5). The phase comes from the common clock, so all charges blink together.
  const bool lit = std::fmod(Time::time(), kLampPeriod) < kLampPeriod / 2;
  // The translucent glow goes first, so that the lamp's rim and glass cover its middle.
  if (lit) context.FillCircle(lamp, u * 0.34f, Color::Hex(0xFF3B30).WithAlpha(0.35f), 16);
  context.FillCircle(lamp, u * 0.18f, kInk, 16);
  context.FillCircle(lamp, u * 0.13f, lit ? Color::Hex(0xFF4A3A) : Color::Hex(0x7A1E18), 16);
}

void ExplosiveRenderer::DrawGasTank(RenderContext& context) const {
  const float u = std::min(size_.x, size_.y);
  const Vector2 half = size_ * 0.5f;
  // The valve on top, then the rounded body over its foot.
  context.FillRect({{0, half.y - u * 0.06f}, {u * 0.34f, u * 0.16f}}, Color::Hex(0x8E959C));
  context.FillRect({{0, half.y - u * 0.01f}, {u * 0.5f, u * 0.06f}}, Color::Hex(0x5F666D));
  const Vector2 body = size_ - Vector2{0, u * 0.12f};
  // Moving the centre down by half of the 0.12 u taken off the height keeps the tank's bottom on
  // the box's lower edge and frees room for the valve at the top only.
  const Vector2 bodyCenter{0, -u * 0.06f};
  context.FillRoundedRect({bodyCenter, body}, u * 0.3f, Color::Hex(0x7E2117));
  // The rim is 0.04 u wide, and the corner radius shrinks by the same amount (0.30 to 0.26), so
  // the rim keeps its width round the corners.
  context.FillRoundedRect({bodyCenter, body - Vector2{u, u} * 0.08f}, u * 0.26f, Color::Hex(0xD8402E));
  context.FillRoundedRect({bodyCenter + Vector2{-body.x * 0.28f, 0}, {body.x * 0.12f, body.y * 0.7f}}, u * 0.05f,
                          Color::Hex(0xF07A63));
  // A white band with a flame.
  const Vector2 band = bodyCenter + Vector2{0, body.y * 0.05f};
  context.FillRect({band, {body.x - u * 0.08f, body.y * 0.26f}}, Color::Hex(0xF3F1EC));
  // The first limit keeps the flame inside the band: its tip reaches at most 1.2 × 0.1 = 0.12 of
  // the body's height above the band's middle, and the band ends at 0.13. The second limit holds
  // it back on a tall, narrow tank.
  const float flame = std::min(body.y * 0.1f, u * 0.16f);
  context.FillCircle(band + Vector2{0, -flame * 0.3f}, flame * 0.75f, Color::Hex(0xF28A22), 16);
  // The tip's base is just narrower than the circle at that height, so the two shapes join into
  // one drop.
  context.FillConvex({band + Vector2{-flame * 0.7f, -flame * 0.1f}, band + Vector2{flame * 0.7f, -flame * 0.1f},
                      band + Vector2{0, flame * 1.2f}},
                     Color::Hex(0xF28A22));
  context.FillCircle(band + Vector2{0, -flame * 0.4f}, flame * 0.38f, Color::Hex(0xFFD23F), 12);
}
