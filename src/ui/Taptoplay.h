#pragma once
// The tap-to-play hint: hides itself as soon as the joystick is pressed.

#include "platform/scene/Component.h"

class Joystick;

class Taptoplay : public Component {
 public:
  Joystick* joyStick = nullptr;
  void Update() override;
};
