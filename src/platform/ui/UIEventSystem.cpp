/*
 * Turns pointer events into calls on buttons and scroll views, keeping one record per finger
 * between events. A press lays the scene out, searches it from front to back, and stores the
 * button and scroll view found at or above the target. Moves and the release work from that record
 * instead of searching again. A drag past the threshold passes the press from the button to the
 * scroll view. The records hold raw pointers, so later events look them up in the scene before
 * using them.
 */
#include "platform/ui/UIEventSystem.h"

#include <map>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIRect.h"

namespace {

// One finger's press. The objects are looked up again by identity on every later event, so a
// press on an object destroyed meanwhile is dropped instead of followed.
struct Press {
  // Null when the press hit no pressable button, and again once a drag has begun.
  GameObject* button = nullptr;
  GameObject* scroll = nullptr;
  Vector2 start;
  bool dragging = false;
};

std::map<int, Press>& Presses() {
  static std::map<int, Press> presses;
  return presses;
}

template <typename T>
T* EnabledComponent(const GameObject& object) {
  T* component = object.GetComponent<T>();
  return component && component->enabled() ? component : nullptr;
}

// A disabled group blocks nothing. An enabled one shuts out its whole subtree, because HitTest
// returns before it reaches the children.
bool Blocks(const GameObject& object) {
  const CanvasGroup* group = EnabledComponent<CanvasGroup>(object);
  return group && (!group->interactable || group->alpha <= 0.0f);
}

bool IsTarget(const GameObject& object, Vector2 point) {
  const UIRect* rect = object.GetComponent<UIRect>();
  if (!rect) return false;
  const Image* image = EnabledComponent<Image>(object);
  const bool target = (image && image->raycastTarget) || EnabledComponent<Button>(object) ||
                      EnabledComponent<ScrollView>(object);
  return target && rect->CanvasRect().Contains(point);
}

// The topmost target at `point` in this subtree: children are drawn after their parent and
// later siblings after earlier ones, so they are searched first, last to first.
const GameObject* HitTest(const GameObject& object, Vector2 point) {
  if (!object.activeSelf() || object.isDestroyed() || Blocks(object)) return nullptr;
  // Outside the viewport the children are skipped even if they reach there; the object itself then
  // fails the same rectangle test in IsTarget.
  const bool clipped = EnabledComponent<ScrollView>(object) && object.GetComponent<UIRect>() &&
                       !object.GetComponent<UIRect>()->CanvasRect().Contains(point);
  if (!clipped) {
    const auto& children = object.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      if (const GameObject* hit = HitTest(**child, point)) return hit;
  }
  return IsTarget(object, point) ? &object : nullptr;
}

// Compares addresses and does not read through `wanted`, which may point at an object that no
// longer exists.
bool InTree(const GameObject& object, const GameObject* wanted) {
  if (&object == wanted) return true;
  for (const auto& child : object.children())
    if (InTree(*child, wanted)) return true;
  return false;
}

// The object if it is still in the scene (possibly switched off), else nullptr.
GameObject* Live(Scene& scene, GameObject* wanted) {
  if (!wanted) return nullptr;
  for (const auto& root : scene.roots())
    if (InTree(*root, wanted)) return wanted;
  return nullptr;
}

template <typename T>
T* NearestEnabled(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (T* found = EnabledComponent<T>(*o)) return found;
  return nullptr;
}

// The topmost target at `point` in the whole scene, laid out as it is drawn now.
const GameObject* TopmostTarget(Scene& scene, Vector2 point) {
  // CanvasRect goes through the transforms, so they have to be placed before a point is tested
  // against them.
  UILayout::Apply(scene);
  const GameObject* hit = nullptr;
  const auto& roots = scene.roots();
  for (auto root = roots.rbegin(); root != roots.rend() && !hit; ++root) hit = HitTest(**root, point);
  return hit;
}

// The nearest enabled button decides: if it is not interactable, the search does not go on to one
// further up.
Button* PressableButton(const GameObject& hit) {
  Button* button = NearestEnabled<Button>(hit);
  return button && button->interactable ? button : nullptr;
}

// Ends the press without a click.
void Abandon(Scene& scene, const Press& press) {
  if (GameObject* object = Live(scene, press.button))
    if (Button* button = object->GetComponent<Button>()) button->Cancel();
  if (GameObject* object = Live(scene, press.scroll))
    if (ScrollView* scroll = object->GetComponent<ScrollView>(); scroll && press.dragging) scroll->EndDrag();
}

}  // namespace

bool UIEventSystem::PointerDown(Scene& scene, Vector2 canvasPosition, int finger) {
  auto& presses = Presses();
  // A new press by a finger that still has a record replaces it, after its button or drag has been
  // let go.
  if (const auto old = presses.find(finger); old != presses.end()) {
    Abandon(scene, old->second);
    presses.erase(old);
  }
  const GameObject* hit = TopmostTarget(scene, canvasPosition);
  if (!hit) return false;

  Press press;
  press.start = canvasPosition;
  if (Button* button = PressableButton(*hit)) {
    button->PointerDown();
    press.button = &button->gameObject();
  }
  if (ScrollView* scroll = NearestEnabled<ScrollView>(*hit)) press.scroll = &scroll->gameObject();
  // A plain image has nothing to follow, so no record is kept, yet the press still counts as
  // taken.
  if (press.button || press.scroll) presses[finger] = press;
  return true;
}

Button* UIEventSystem::ButtonAt(Scene& scene, Vector2 canvasPosition) {
  const GameObject* hit = TopmostTarget(scene, canvasPosition);
  return hit ? PressableButton(*hit) : nullptr;
}

void UIEventSystem::PointerMove(Scene& scene, Vector2 canvasPosition, int finger) {
  auto& presses = Presses();
  const auto found = presses.find(finger);
  if (found == presses.end()) return;
  Press& press = found->second;
  GameObject* scrollObject = Live(scene, press.scroll);
  ScrollView* scroll = scrollObject ? scrollObject->GetComponent<ScrollView>() : nullptr;
  if (!scroll) return;
  if (!press.dragging) {
    // A move of (14, 19) is about 23.6 units long and leaves the button pressed; (15, 20) is 25
    // units and starts the drag.
    if ((canvasPosition - press.start).Magnitude() <= kDragThreshold) return;
    press.dragging = true;
    if (GameObject* object = Live(scene, press.button))
      if (Button* button = object->GetComponent<Button>()) button->Cancel();
    press.button = nullptr;
    // The drag starts from the press point, not the current one, so the distance covered below the
    // threshold is part of it.
    scroll->BeginDrag(press.start);
  }
  scroll->Drag(canvasPosition);
}

void UIEventSystem::PointerUp(Scene& scene, Vector2 canvasPosition, int finger) {
  auto& presses = Presses();
  const auto found = presses.find(finger);
  if (found == presses.end()) return;
  // Copied and erased before any callback, so every return below leaves the finger free, and a
  // callback that clears the records cannot pull this one away.
  const Press press = found->second;
  presses.erase(found);
  if (press.dragging) {
    Abandon(scene, press);
    return;
  }
  GameObject* object = Live(scene, press.button);
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (!button) return;
  // A button hidden while held lets go without a click.
  if (!object->activeInHierarchy() || object->isDestroyed()) {
    button->Cancel();
    return;
  }
  UILayout::Apply(scene);
  const UIRect* rect = object->GetComponent<UIRect>();
  // Only the button's own rectangle is tested, not what lies over it. Without a UIRect the button
  // is told the release was outside.
  button->PointerUp(rect && rect->CanvasRect().Contains(canvasPosition));
}

void UIEventSystem::CancelAll(Scene& scene) {
  // The records are cleared only after this loop, since Abandon needs their pointers.
  for (const auto& [finger, press] : Presses()) Abandon(scene, press);
  Reset();
}

void UIEventSystem::Reset() { Presses().clear(); }
