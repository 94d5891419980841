/*
 * Draws the spring from the current positions of its coil and pad, so the picture follows
 * Spring::KickIE without any animation state of its own. Both points are brought into the object's
 * own space, and the line between them gives the directions for the zigzag and the pad.
 */
#include "objects/SpringRenderer.h"

#include <vector>

#include "objects/Spring.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {
constexpr int kTurns = 5;
const Color kOutline = Color::Hex(0x22262B);
const Color kSteel = Color::Hex(0xC3CBD3);
const Color kBase = Color::Hex(0x4B525A);
const Color kPad = Color::Hex(0xE0452F);
const Color kPadLight = Color::Hex(0xFF8A6B);
}  // namespace

// Spring::Build adds the Spring before this renderer, so the lookup can find it.
void SpringRenderer::Awake() { spring_ = gameObject().GetComponent<Spring>(); }

void SpringRenderer::Draw(RenderContext& context) const {
  if (!spring_ || !spring_->spring || !spring_->surface) return;
  const Transform& own = transform();
  const auto local = [&](const Transform& t, Vector2 p) { return own.InverseTransformPoint(t.TransformPoint(p)); };
  const Vector2 foot = local(*spring_->spring, {0, 0});
  const Vector2 head = local(*spring_->surface, {0, 0});
  const Vector2 along = head - foot;
  const Vector2 side = Vector2{-along.y, along.x}.Normalized() * (width_ * 0.32f);

  context.FillRoundedRect({baseCenter_, {width_, 0.14f}}, 0.05f, kOutline);
  context.FillRoundedRect({baseCenter_, {width_ - 0.06f, 0.08f}}, 0.03f, kBase);
  std::vector<Vector2> coil{foot};
  for (int i = 0; i < kTurns * 2; ++i) {
    // Ten corners sit at 0.05, 0.15 and so on up to 0.95 of the length, on alternating sides, so a
    // squeezed coil keeps its turns and only packs them closer.
    const float k = (static_cast<float>(i) + 0.5f) / static_cast<float>(kTurns * 2);
    coil.push_back(foot + along * k + side * (i % 2 == 0 ? 1.0f : -1.0f));
  }
  coil.push_back(head);
  context.DrawPolyline(coil, 0.13f, kOutline, false);
  context.DrawPolyline(coil, 0.07f, kSteel, false);

  // The pad turns with the kick direction: drawn as a quad along `side`.
  const Vector2 up = along.Normalized();
  // Half of 0.9 of the width, matching the pad collider made in Spring::Build.
  const Vector2 across = Vector2{up.y, -up.x} * (width_ * 0.45f);
  const auto quad = [&](Vector2 center, Vector2 halfAcross, float halfUp) {
    return std::vector<Vector2>{center - halfAcross - up * halfUp, center + halfAcross - up * halfUp,
                                center + halfAcross + up * halfUp, center - halfAcross + up * halfUp};
  };
  // The surface transform marks the pad's underside, so the centre is half its 0.14 height above.
  const Vector2 padCenter = head + up * 0.07f;
  context.FillConvex(quad(padCenter, across + across.Normalized() * 0.03f, 0.1f), kOutline);
  context.FillConvex(quad(padCenter, across, 0.07f), kPad);
  context.FillConvex(quad(padCenter + up * 0.035f, across * 0.8f, 0.015f), kPadLight);
}
