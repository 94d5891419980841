/*
 * Paints the mouth as layered discs, turning spiral arms and a rim, back to front. Everything
 * scales with the radius and the angle comes from the game's time, so no state is kept between
 * frames; a blocked mouth is drawn dimmer.
 */
#include "objects/TeleportRenderer.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "objects/Teleport.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Time.h"

namespace {
constexpr int kArms = 3;
constexpr int kArmPoints = 14;
constexpr float kTurnDegreesPerSecond = -160.0f;  // clockwise, drawing the eye inward
}  // namespace

void TeleportRenderer::Draw(RenderContext& context) const {
  const float r = radius_;
  const float dim = mouth_.isBlock ? 0.45f : 1.0f;
  const Color glow = Color::Hex(0xB266FF, 0.35f * dim);
  // When blocked, dim is 0.45 and the rim goes 0.55 of the way to the dark shade.
  const Color rim = Color::Hex(0x8A2BE2).Lerp(Color::Hex(0x3A2060), 1.0f - dim);
  const Color swirl = Color::Hex(0xE9D2FF, 0.9f * dim);
  context.FillCircle({0, 0}, r * 1.18f, glow);
  context.FillCircle({0, 0}, r, Color::Hex(0x1B0B33));
  context.FillCircle({0, 0}, r * 0.55f, Color::Hex(0x40207A, dim));

  // Arms: spirals from the rim to the centre, turning with the game's time.
  const float turn = static_cast<float>(std::fmod(Time::time() * kTurnDegreesPerSecond, 360.0)) * std::numbers::pi_v<float> / 180.0f;
  for (int arm = 0; arm < kArms; ++arm) {
    std::vector<Vector2> points;
    const float start = turn + static_cast<float>(arm) * 2.0f * std::numbers::pi_v<float> / kArms;
    for (int i = 0; i < kArmPoints; ++i) {
      // Dividing by 13 makes the last of the 14 points reach t = 1.
      const float t = static_cast<float>(i) / (kArmPoints - 1);
      const float angle = start + t * 2.4f;
      // Runs from 0.92 of the radius down to 0.12, the edge of the bright dot drawn over the
      // centre.
      const float distance = r * (0.92f - 0.8f * t);
      points.push_back({std::cos(angle) * distance, std::sin(angle) * distance});
    }
    context.DrawPolyline(points, r * 0.12f, swirl, false);
  }
  context.FillCircle({0, 0}, r * 0.12f, Color::Hex(0xFFFFFF, 0.9f * dim));
  context.DrawRing({0, 0}, r, r * 0.16f, rim);
}
