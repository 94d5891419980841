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

void SpringRenderer::Awake() { spring_ = gameObject().GetComponent<Spring>(); }

void SpringRenderer::Draw(RenderContext& context) const {
  if (!spring_ || !spring_->spring || !spring_->surface) return;
  const Transform& own = transform();
  const auto local = [&](const Transform& t, Vector2 p) { return own.InverseTransformPoint(t.TransformPoint(p)); };
  const Vector2 foot = local(*spring_->spring, {0, 0});
  const Vector2 head = local(*spring_->surface, {0, 0});
  const Vector2 along = head - foot;
  const Vector2 side = Vector2{-along.y, along.x}.Normalized() * (width_ * 0.32f);

  context.FillRoundedRect({foot - along.Normalized() * 0.06f, {width_, 0.12f}}, 0.04f, kBase);
  std::vector<Vector2> coil{foot};
  for (int i = 0; i < kTurns * 2; ++i) {
    const float k = (static_cast<float>(i) + 0.5f) / static_cast<float>(kTurns * 2);
    coil.push_back(foot + along * k + side * (i % 2 == 0 ? 1.0f : -1.0f));
  }
  coil.push_back(head);
  context.DrawPolyline(coil, 0.13f, kOutline, false);
  context.DrawPolyline(coil, 0.07f, kSteel, false);

  const float padWidth = width_ * 0.9f;
  const Vector2 padCenter = local(*spring_->surface, {0, 0.07f});
  context.FillRoundedRect({padCenter, {padWidth + 0.06f, 0.2f}}, 0.06f, kOutline);
  context.FillRoundedRect({padCenter, {padWidth, 0.14f}}, 0.05f, kPad);
  context.FillRect({padCenter + Vector2{0, 0.035f}, {padWidth * 0.8f, 0.03f}}, kPadLight);
}
