/*
 * Paints a picture into its object's UIRect, whole or in part, after the current UIDrawState has
 * shaded the colour. A full picture goes straight to the sprite's painter or the shape call.
 * Horizontal and vertical fills narrow the rectangle or clip the whole drawing, so the picture is
 * cut off rather than squeezed. Radial fills take one of three paths: clipped quarters for a
 * sprite, an arc for a circle, and a triangle fan for both rectangle shapes.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/UIDrawState.h"
#include "platform/ui/UIRect.h"

namespace {

// The part of `rect` a linear fill shows: from the left, or from the bottom.
Rect LinearPart(const Rect& rect, Image::FillMethod method, float fill) {
  // The kept part stays against its edge by moving the centre: half of a 100 wide rectangle is 50
  // wide with its centre at left + 25.
  if (method == Image::FillMethod::Horizontal)
    return {{rect.left() + rect.size.x * fill * 0.5f, rect.center.y}, {rect.size.x * fill, rect.size.y}};
  return {{rect.center.x, rect.bottom() + rect.size.y * fill * 0.5f}, {rect.size.x, rect.size.y * fill}};
}

// Where the ray from the centre at `degrees` (0: up, clockwise) leaves the rectangle.
Vector2 RectEdgePoint(const Rect& rect, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  // Sine for x and cosine for y put 0 degrees at the top and turn clockwise.
  const Vector2 direction{std::sin(radians), std::cos(radians)};
  constexpr float kFar = std::numeric_limits<float>::max();
  const Vector2 half = rect.size * 0.5f;
  // A ray almost parallel to a pair of sides never meets them, so its distance becomes huge, which
  // also avoids dividing by zero; the nearer side then wins.
  const float toX = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : kFar;
  const float toY = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : kFar;
  return rect.center + direction * std::min(toX, toY);
}

// A clockwise pie from the top over a rectangle (rounded corners are not followed): a fan
// from the centre through the corners it passes.
void FillRectPie(RenderContext& context, const Rect& rect, float fill, Color color) {
  const float sweep = 360.0f * fill;
  const Vector2 half = rect.size * 0.5f;
  // Measured from the vertical, hence x before y: 45 for a square, about 63 for a rectangle twice
  // as wide as high.
  const float cornerAngle = std::atan2(half.x, half.y) * 180.0f / std::numbers::pi_v<float>;
  std::vector<float> angles{0.0f};
  // The corners are listed in clockwise order so that the fan's triangles follow one another. A
  // half-filled square gets the angles 0, 45, 135 and 180, which make three triangles.
  for (const float corner : {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle})
    if (corner < sweep) angles.push_back(corner);
  angles.push_back(sweep);

  std::vector<Vertex> vertices{{rect.center, color, {0.5f, 0.5f}}};
  std::vector<int> indices;
  for (const float angle : angles) {
    const Vector2 p = RectEdgePoint(rect, angle);
    vertices.push_back({p, color, {}});
    const int last = static_cast<int>(vertices.size()) - 1;
    // The centre and the first edge point make no triangle yet; from the next point on, each one
    // closes a triangle with the point before it.
    if (last >= 2) indices.insert(indices.end(), {0, last - 1, last});
  }
  context.DrawTriangles(vertices, indices);
}

}  // namespace

void Image::SetNativeSize() {
  if (!sprite) return;
  UIRect* rect = gameObject().GetComponent<UIRect>();
  if (!rect) rect = &gameObject().AddComponent<UIRect>();
  rect->size = sprite->size;
}

void Image::Draw(RenderContext& context) const {
  const UIRect* uiRect = gameObject().GetComponent<UIRect>();
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (!uiRect || fill <= 0.0f) return;
  const Rect rect = uiRect->LocalRect();
  const Color shaded = UIDrawState::Current().Shade(color);

  const auto drawWhole = [&] {
    if (sprite) {
      // A sprite without a painter draws nothing; the shape is not used instead.
      if (sprite->paint) sprite->paint(context, rect, shaded);
      return;
    }
    switch (shape) {
      case Shape::Rectangle: context.FillRect(rect, shaded); break;
      case Shape::RoundedRectangle:
        // The radius is held to half the shorter side, so a 100 by 30 box gets at most 15.
        context.FillRoundedRect(rect, std::min(cornerRadius, std::min(rect.size.x, rect.size.y) * 0.5f), shaded);
        break;
      case Shape::Circle: context.FillEllipse(rect.center, rect.size * 0.5f, 0.0f, shaded, 48); break;
    }
  };

  if (fill >= 1.0f) {
    drawWhole();
    return;
  }
  if (fillMethod != FillMethod::Radial) {
    const Rect part = LinearPart(rect, fillMethod, fill);
    if (!sprite && shape == Shape::Rectangle) {
      context.FillRect(part, shaded);
      return;
    }
    context.PushClip(part);
    drawWhole();
    context.PopClip();
    return;
  }

  // Radial, clockwise from the top.
  if (sprite) {
    // Clipping is rectangular: whole quarters show, the current one grows as a slice from its
    // leading edge.
    const Vector2 half = rect.size * 0.5f;
    // In clockwise order from the top right, matching the order in which the fill reaches them.
    const Rect quarters[] = {{rect.center + Vector2{half.x, half.y} * 0.5f, half},
                             {rect.center + Vector2{half.x, -half.y} * 0.5f, half},
                             {rect.center + Vector2{-half.x, -half.y} * 0.5f, half},
                             {rect.center + Vector2{-half.x, half.y} * 0.5f, half}};
    const FillMethod growth[] = {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Horizontal,
                                 FillMethod::Vertical};
    for (int i = 0; i < 4; ++i) {
      // Each quarter covers 0.25 of the fill: 0.6 gives parts 1, 1 and 0.4, and the fourth quarter
      // stops the loop.
      const float part = std::clamp(fill * 4.0f - static_cast<float>(i), 0.0f, 1.0f);
      if (part <= 0.0f) break;
      Rect slice = LinearPart(quarters[i], growth[i], part);
      // The lower quarters grow from the top and from the right, following the hand.
      if (i == 1) slice.center.y = quarters[i].top() - slice.size.y * 0.5f;
      if (i == 2) slice.center.x = quarters[i].right() - slice.size.x * 0.5f;
      context.PushClip(slice);
      drawWhole();
      context.PopClip();
    }
    return;
  }
  if (shape == Shape::Circle) {
    const float sweep = 360.0f * fill;
    // The arc's end stays at 90 while its start moves back: a fill of 0.25 starts at 0 and sweeps
    // 90.
    context.FillArc(rect.center, std::min(rect.size.x, rect.size.y) * 0.5f, 90.0f - sweep, sweep, shaded, 48);
    return;
  }
  FillRectPie(context, rect, fill, shaded);
}
