/*
 * Gives the joystick fixed anchors and sizes, loads a normal level if a level manager exists, and
 * turns the joystick on when asked.
 */
#include "app/HudStandIn.h"

#include "core/LevelManage.h"
#include "platform/Joystick.h"

namespace HudStandIn {

void PlaceJoystick(Joystick& joystick) {
  joystick.normalAnchor = {0.0f, -650.0f};
  joystick.tutorialAnchor = {0.0f, -520.0f};
  joystick.baseRadius = 150.0f;
  joystick.handleRange = 110.0f;
}

void StartLevel() {
  if (LevelManage::Instance) LevelManage::Instance->LoadNormalLevel();
}

void ShowJoystick(Joystick& joystick) { joystick.TurnOn(); }

}  // namespace HudStandIn
