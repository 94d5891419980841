#pragma once
// Turns its object steadily about the screen's axis.

#include "platform/scene/Component.h"

class RotateOverTime : public Component {
 public:
  float rotateSpeed = 2.0f;  // degrees per second, counter-clockwise

  void Update() override;
};
