#pragma once
// Turns an object about its vertical axis: with a finger swiping across the interface element
// whose pointer-down and pointer-up it is bound to, by the finger's horizontal movement, and
// slowly on its own otherwise. The game draws in 2D, so the turn is kept as a yaw angle here and
// shown as a turn seen from the front: the object's horizontal scale becomes its base scale (the
// one it had at start) times cos(yaw).

#include "platform/scene/Component.h"

class SwipeRotateObj : public Component {
 public:
  Transform* ObjectToRotate = nullptr;
  float rotateSpeed = 0.5f;  // degrees per pixel of swipe, and degrees per frame when idle
  bool bIsTouching = false;  // a swipe is turning the object

  // Bound to the interface element's pointer events (a Button's onPointerDown and
  // onPointerUp). A press counts only while a touch exists.
  void OnPointerDownAction();
  void OnPointerUpAction() { bIsTouching = false; }

  float yaw() const { return yaw_; }  // degrees, within [-180, 180]

  void Start() override;
  void Update() override;

 private:
  void Turn(float degrees);

  float yaw_ = 0.0f;
  float baseScaleX_ = 1.0f;
};
