#include "platform/ui/UIRect.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UICanvas.h"

Rect UIRect::CanvasRect() const {
  const Rect local = LocalRect();
  const Vector2 corners[] = {{local.left(), local.bottom()}, {local.right(), local.bottom()},
                             {local.left(), local.top()}, {local.right(), local.top()}};
  Vector2 low = transform().TransformPoint(corners[0]);
  Vector2 high = low;
  for (const Vector2 corner : corners) {
    const Vector2 p = transform().TransformPoint(corner);
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  return {(low + high) * 0.5f, high - low};
}

namespace {

// The rectangle children are laid out in: the nearest UIRect's object and its size, or the
// canvas (no object) for top-level interface objects.
struct LayoutFrame {
  const GameObject* owner = nullptr;
  Vector2 size;
};

// Moves `object` so that its origin sits at `point`, given in the frame's own units.
void PlaceAt(GameObject& object, const LayoutFrame& frame, Vector2 point) {
  Transform& transform = object.transform();
  if (frame.owner == object.parent()) {
    transform.localPosition = point;
    return;
  }
  // Plain objects in between: go through world (canvas) units.
  const Vector2 world = frame.owner ? frame.owner->transform().TransformPoint(point) : point;
  transform.SetPosition(world);
}

void LayOut(GameObject& object, LayoutFrame frame);

// A scroll view places its content itself: top-left corners together at no offset, the
// content moved up (or left) by the offset.
void PlaceScrollContent(GameObject& content, ScrollView& scroll, Vector2 viewport) {
  scroll.FitViewport();
  if (UIRect* contentRect = content.GetComponent<UIRect>()) contentRect->size = scroll.contentSize;
  const Vector2 corner{-viewport.x * 0.5f, viewport.y * 0.5f};
  const Vector2 centre = corner + Vector2{scroll.contentSize.x * 0.5f, -scroll.contentSize.y * 0.5f};
  content.transform().localPosition = centre + Vector2{-scroll.scrollOffset.x, scroll.scrollOffset.y};
  for (const auto& child : content.children()) LayOut(*child, {&content, scroll.contentSize});
}

void LayOut(GameObject& object, LayoutFrame frame) {
  ScrollView* scroll = nullptr;
  if (UIRect* rect = object.GetComponent<UIRect>()) {
    if (rect->stretch) rect->size = frame.size - rect->stretchInset * 2.0f;
    const Vector2 anchored{(rect->anchor.x - 0.5f) * frame.size.x, (rect->anchor.y - 0.5f) * frame.size.y};
    PlaceAt(object, frame, anchored + rect->offset);
    frame = {&object, rect->size};
    scroll = object.GetComponent<ScrollView>();
  }
  const auto& children = object.children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (scroll && i == 0)
      PlaceScrollContent(*children[i], *scroll, frame.size);
    else
      LayOut(*children[i], frame);
  }
}

}  // namespace

void UILayout::Apply(Scene& scene) {
  const LayoutFrame canvas{nullptr, UICanvas::size()};
  for (const auto& root : scene.roots()) LayOut(*root, canvas);
}
