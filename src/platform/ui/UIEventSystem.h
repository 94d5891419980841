#pragma once
// Routes pointer presses (touches and the mouse, in canvas units) to the interface: the topmost
// raycast target under the pointer takes the press (a Button on it or on one of its parents is
// pressed; a ScrollView among its parents drags). Presses that no interface object takes are
// the caller's (the joystick's).
//
// Raycast targets are active objects with an enabled Image whose raycastTarget is set, or with
// an enabled Button or ScrollView (a list can be dragged from its gaps); each needs a UIRect. Objects under a CanvasGroup that is not interactable
// or fully transparent take nothing, and scroll content only inside its viewport. Each finger
// keeps its own press; a drag of more than kDragThreshold over a ScrollView scrolls it and
// cancels the finger's button press.

#include "platform/Vector2.h"

class Button;
class Scene;

class UIEventSystem {
 public:
  static constexpr float kDragThreshold = 24.0f;  // canvas units

  // True when the interface took the press; `finger` tells touches apart (the mouse is 0).
  static bool PointerDown(Scene& scene, Vector2 canvasPosition, int finger = 0);
  static void PointerMove(Scene& scene, Vector2 canvasPosition, int finger = 0);
  static void PointerUp(Scene& scene, Vector2 canvasPosition, int finger = 0);
  // The button that a press at that point would press now, or null (nothing there, or the
  // topmost target is no interactable button nor under one). Presses nothing.
  static Button* ButtonAt(Scene& scene, Vector2 canvasPosition);
  // Lets go of every press in the scene without clicking (a lost focus), then forgets them.
  static void CancelAll(Scene& scene);
  // Forgets every press (a new scene: the pressed objects may be gone).
  static void Reset();
};
