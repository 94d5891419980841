/*
 * Draws the ice of an ice bar and the snow that follows it. IceBarRenderer reads the current
 * shapes of the active child sprites on each draw, so cuts show without any notice to it.
 * SnowRenderer scatters its flakes once in the constructor; Update then advances an age from which
 * Draw works out position and fade, and OnEnable resets it, so showing the snow again restarts it.
 */
#include "objects/IceBarRenderer.h"

#include <algorithm>

#include "platform/physics/DestructibleSprite.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace {
const Color kIce = Color::Hex(0x8FD8F8, 0.9f);
const Color kCore = Color::Hex(0xD4F3FF, 0.85f);
const Color kRim = Color::Hex(0x2F7FB0);
constexpr int kFlakeCount = 36;
constexpr float kSnowSeconds = 1.0f;

// Each convex part's points pulled toward its centre by `factor`.
std::vector<Vector2> Shrunk(const std::vector<Vector2>& part, float factor) {
  // `part` must have points, as the sum is divided by their count.
  Vector2 center;
  for (Vector2 p : part) center += p;
  center = center / static_cast<float>(part.size());
  std::vector<Vector2> out;
  for (Vector2 p : part) out.push_back(center + (p - center) * factor);
  return out;
}

// A fixed scatter in [0, 1), so the snow looks the same on every run.
float Scatter(int index, int salt) {
  // Unsigned products wrap without error; the shift below keeps the upper 24 bits, and dividing by
  // 2^24 keeps the result under 1.
  const unsigned hash = static_cast<unsigned>(index) * 73856093u ^ static_cast<unsigned>(salt) * 19349663u;
  return static_cast<float>((hash * 2654435761u) >> 8) / static_cast<float>(1u << 24);
}
}  // namespace

void IceBarRenderer::Draw(RenderContext& context) const {
  const Transform& bar = transform();
  for (const auto& child : gameObject().children()) {
    const DestructibleSprite* sprite = child->GetComponent<DestructibleSprite>();
    if (!sprite || !child->activeSelf()) continue;
    const Transform& own = child->transform();
    // Outline points come in the child's units but are drawn in the bar's, so they pass through
    // world space.
    const auto local = [&](std::vector<Vector2> points) {
      for (Vector2& p : points) p = bar.InverseTransformPoint(own.TransformPoint(p));
      return points;
    };
    const TerrainShape& shape = sprite->shape();
    for (TerrainPieceId piece : shape.Pieces()) {
      for (const auto& part : shape.ConvexParts(piece)) {
        const std::vector<Vector2> placed = local(part);
        context.FillConvex(placed, kIce);
        context.FillConvex(Shrunk(placed, 0.55f), kCore);
      }
      context.DrawPolyline(local(shape.Outline(piece).outer), 0.06f, kRim, true);
    }
  }
}

SnowRenderer::SnowRenderer(const std::vector<Vector2>& outline) {
  sortingOrder = SortingOrders::kHazard;
  Vector2 low = outline.empty() ? Vector2{} : outline.front();
  Vector2 high = low;
  for (Vector2 p : outline) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  for (int i = 0; i < kFlakeCount; ++i) {
    // Spreads the starts over the outline's bounding box: with x from 2 to 6, a scatter of 0.25
    // starts at 3.
    const Vector2 start{low.x + (high.x - low.x) * Scatter(i, 1), low.y + (high.y - low.y) * Scatter(i, 2)};
    // Sideways drift lies between -0.8 and 0.8 units per second, the sinking between 0.4 and 1.6.
    const Vector2 drift{(Scatter(i, 3) - 0.5f) * 1.6f, -0.4f - Scatter(i, 4) * 1.2f};
    flakes_.push_back({start, drift, 0.07f + Scatter(i, 5) * 0.09f});
  }
}

void SnowRenderer::Update() { age_ += static_cast<float>(Time::deltaTime()); }

void SnowRenderer::Draw(RenderContext& context) const {
  // Fades in a straight line: at age 0.25 the factor is 0.75, and from 1 second on nothing is
  // drawn.
  const float fade = std::clamp(1.0f - age_ / kSnowSeconds, 0.0f, 1.0f);
  if (fade <= 0.0f) return;
  for (const Flake& flake : flakes_) {
    const Vector2 at = flake.start + flake.drift * age_;
    context.FillCircle(at, flake.radius, Color::Hex(0xF4FBFF, 0.95f * fade), 10);
    context.FillCircle(at, flake.radius * 0.5f, Color::Hex(0xBFE6FA, fade), 8);
  }
}
