#include "ui/Taptoplay.h"

#include "platform/GameObject.h"
#include "platform/Joystick.h"

void Taptoplay::Update() {
  if (joyStick && joyStick->IsMouseDown()) gameObject().SetActive(false);
}
