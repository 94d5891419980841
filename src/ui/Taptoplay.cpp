/*
 * Polls the joystick every frame; without one the hint stays.
 */
#include "ui/Taptoplay.h"

#include "platform/Joystick.h"
#include "platform/scene/GameObject.h"

void Taptoplay::Update() {
  if (joyStick && joyStick->IsMouseDown()) gameObject().SetActive(false);
}
