#pragma once
// A pressable interface object. A press that goes down and comes up inside its UIRect clicks it;
// `onPointerDown` and `onPointerUp` hear every press start and end (released anywhere, or
// cancelled), as a swipe on the object needs.
// While pressed it shrinks a little and darkens; when not interactable it is drawn greyed and
// takes no presses. The look applies to the object's own Image and everything under it.

#include <functional>

#include "platform/scene/Component.h"

class Button : public Component {
 public:
  std::function<void()> onClick;
  std::function<void()> onPointerDown;
  std::function<void()> onPointerUp;
  bool interactable = true;

  bool isPressed() const { return pressed_; }

  // Called by the event system.
  void PointerDown();
  void PointerUp(bool inside);
  void Cancel();

  // The press look: scale and colour multiplier for drawing this object and its children.
  float PressScale() const { return pressed_ ? 0.93f : 1.0f; }

 private:
  bool pressed_ = false;
};
