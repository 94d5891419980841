#include "ui/AttachmentPicture.h"

#include <algorithm>
#include <limits>

#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"

namespace {
// Bounds of the shapes (the boxes of rectangles and ellipses, the points of polygons) in the
// skeleton's space. A pose's transform already holds the shape's offset and rotation.
void Bounds(const SkeletonAnimation& anim, Vector2& low, Vector2& high) {
  constexpr float kFar = std::numeric_limits<float>::max();
  low = {kFar, kFar};
  high = {-kFar, -kFar};
  const auto add = [&](Vector2 point) {
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  };
  for (const SlotPose& slot : anim.Pose())
    for (const ShapePose& pose : slot.shapes) {
      if (pose.shape->kind == ShapeKind::Polygon) {
        for (Vector2 point : pose.shape->points) add(pose.transform.Apply(point));
        continue;
      }
      const Vector2 half = pose.shape->kind == ShapeKind::Ellipse ? pose.shape->size : pose.shape->size * 0.5f;
      for (Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, half.y}, Vector2{-half.x, half.y}, Vector2{half.x, -half.y}})
        add(pose.transform.Apply(corner));
    }
}
}  // namespace

bool AttachmentPicture::Show(std::string_view attachment) {
  if (!anim || !anim->IsValid()) return false;
  for (const SkeletonSlot& other : anim->data()->slots())
    if (other.name != slot) anim->FindSlot(other.name).ClearAttachment();
  SlotHandle shown = anim->FindSlot(slot);
  if (!shown || !shown.SetAttachment(attachment)) return false;
  if (!centred) return true;
  Vector2 low, high;
  Bounds(*anim, low, high);
  if (low.x > high.x) return false;
  const Vector2 scale = anim->transform().localScale;
  const Vector2 centre = (low + high) * 0.5f;
  anim->transform().localPosition = {-centre.x * scale.x, -centre.y * scale.y};
  return true;
}
