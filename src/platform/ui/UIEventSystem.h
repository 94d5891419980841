#pragma once
// Routes pointer presses (touches and the mouse, in canvas units) to the interface: the topmost
// raycast target under the pointer takes the press (a Button on it or on one of its parents is
// pressed; a ScrollView among its parents drags). Presses that no interface object takes are
// the caller's (the joystick's).

#include "platform/Vector2.h"

class Scene;

class UIEventSystem {
 public:
  // True when the interface took the press; `finger` tells touches apart (the mouse is 0).
  static bool PointerDown(Scene& scene, Vector2 canvasPosition, int finger = 0);
  static void PointerMove(Scene& scene, Vector2 canvasPosition, int finger = 0);
  static void PointerUp(Scene& scene, Vector2 canvasPosition, int finger = 0);
  // Forgets every press (a new scene, a lost focus).
  static void Reset();
};
