#include "ui/InterfaceTaps.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRect.h"

namespace InterfaceTaps {
namespace {

// A finger of its own, so that a tap never takes over a press of the mouse or a touch.
constexpr int kTapFinger = 1000;

// Where a finger would tap `button`: its centre, when a press there reaches it.
bool TapPoint(Scene& scene, Button& button, Vector2& point) {
  const GameObject& object = button.gameObject();
  const UIRect* rect = object.GetComponent<UIRect>();
  if (!object.activeInHierarchy() || !rect) return false;
  point = rect->CanvasRect().center;
  const Rect screen{{}, UICanvas::size()};
  return screen.Contains(point) && UIEventSystem::ButtonAt(scene, point) == &button;
}

void CollectButtons(const GameObject& object, std::vector<Button*>& out) {
  if (!object.activeSelf() || object.isDestroyed()) return;
  if (Button* button = object.GetComponent<Button>()) out.push_back(button);
  for (const auto& child : object.children()) CollectButtons(*child, out);
}

// The buttons of active objects, laid out as they would be drawn now.
std::vector<Button*> ShownButtons(Scene& scene) {
  UILayout::Apply(scene);
  std::vector<Button*> buttons;
  for (const auto& root : scene.roots()) CollectButtons(*root, buttons);
  return buttons;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "none" : text;
}

}  // namespace

std::vector<TapTarget> TapTargets(Scene& scene) {
  std::vector<TapTarget> targets;
  Vector2 point;
  for (Button* button : ShownButtons(scene))
    if (TapPoint(scene, *button, point)) targets.push_back({button->gameObject().name, point});
  return targets;
}

std::vector<std::string> TappableNames(Scene& scene) {
  std::vector<std::string> names;
  for (const TapTarget& target : TapTargets(scene)) names.push_back(target.name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

bool Tap(Scene& scene, const std::string& name, std::string& error) {
  std::vector<std::pair<Button*, Vector2>> found;
  Vector2 point;
  for (Button* button : ShownButtons(scene))
    if (button->gameObject().name == name && TapPoint(scene, *button, point)) found.push_back({button, point});
  if (found.size() != 1) {
    // A tap names one button: of several, which one a script means would depend on the scene's order.
    error = found.empty() ? "no button named \"" + name + "\" can be tapped now (on screen: " +
                                Joined(TappableNames(scene)) + ")"
                          : std::to_string(found.size()) + " buttons named \"" + name +
                                "\" can be tapped now: a tap needs one";
    return false;
  }
  UIEventSystem::PointerDown(scene, found.front().second, kTapFinger);
  UIEventSystem::PointerUp(scene, found.front().second, kTapFinger);
  return true;
}

}  // namespace InterfaceTaps
