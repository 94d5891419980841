/*
 * Gathers the points of a rope's segments, in child order, into one line and hands it to DrawCord
 * whenever an inactive segment breaks it, and once more after the last child. Points go from each
 * segment's space into the rope object's own, and a second pass nails the children that are not
 * segments.
 */
#include "objects/RopeRenderer.h"

#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/GameObject.h"

namespace {
const Color kCordEdge = Color::Hex(0x4A2C12);
const Color kCord = Color::Hex(0xC8924E);
const Color kTwist = Color::Hex(0x8A5A2B);
const Color kNail = Color::Hex(0x5B6570);
const Color kNailHead = Color::Hex(0xAEB7C0);

void DrawCord(RenderContext& context, const std::vector<Vector2>& run, const std::vector<Vector2>& twists) {
  // The run is empty when an inactive segment comes first or last, or when two follow each other.
  if (run.size() < 2) return;
  context.DrawPolyline(run, 0.22f, kCordEdge, false);
  context.DrawPolyline(run, 0.15f, kCord, false);
  for (size_t i = 0; i + 1 < twists.size(); i += 2) context.DrawLine(twists[i], twists[i + 1], 0.04f, kTwist);
}
}  // namespace

void RopeRenderer::Draw(RenderContext& context) const {
  const Transform& rope = transform();
  std::vector<Vector2> run;
  std::vector<Vector2> twists;  // pairs of points, one slanted mark per segment
  for (const auto& child : gameObject().children()) {
    const BoxCollider2D* box = child->tag == ObjectTag::Rope ? child->GetComponent<BoxCollider2D>() : nullptr;
    if (!box) continue;
    if (!child->activeSelf()) {
      DrawCord(context, run, twists);
      run.clear();
      twists.clear();
      continue;
    }
    const Transform& segment = child->transform();
    const float half = box->size().x * 0.5f;
    const auto local = [&](Vector2 p) { return rope.InverseTransformPoint(segment.TransformPoint(p)); };
    // Only a run's first segment adds its left end; later ones add just their right end, so three
    // joined segments give four points and no doubled joints.
    if (run.empty()) run.push_back(local({-half, 0}));
    run.push_back(local({half, 0}));
    twists.push_back(local({-half * 0.4f, -0.07f}));
    twists.push_back(local({half * 0.4f, 0.07f}));
  }
  DrawCord(context, run, twists);
  for (const auto& child : gameObject().children()) {
    if (child->tag == ObjectTag::Rope) continue;
    const Vector2 at = child->transform().localPosition;
    context.FillCircle(at, 0.12f, kNail);
    context.FillCircle(at + Vector2{-0.03f, 0.03f}, 0.06f, kNailHead);
  }
}
