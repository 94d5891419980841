#pragma once
// The on-screen joystick: a base the finger goes down on and a handle dragged from its centre.
// Positions are in the joystick's own space (the HUD's units, y up); the window layer maps
// touches and the mouse into it. The joystick is hidden until TurnOn.

#include <functional>

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class Joystick : public Component {
 public:
  // Set by the HUD (same units as the pointer positions).
  float baseRadius = 120.0f;   // a press counts within this distance of the base centre
  float handleRange = 80.0f;   // finger distance from the centre that maps to length 1
  float deadZone = 0.1f;       // fraction of handleRange within which the direction stays zero
  Vector2 normalAnchor;        // base centre in normal levels
  Vector2 tutorialAnchor;      // base centre in the tutorial levels
  // Asked by TurnOn: true places the base at the tutorial anchor. Unset means the normal anchor.
  std::function<bool()> useTutorialAnchor;

  // A press went down on the base and has not been released or turned off.
  bool IsMouseDown() const { return isMouseDown_; }
  // Handle offset from the base centre over handleRange: length at most 1, zero in the dead zone.
  Vector2 Direction() const { return direction_; }
  float DirectionSqrMagnitude() const { return direction_.SqrMagnitude(); }
  bool IsShown() const { return shown_; }
  Vector2 BasePosition() const { return base_; }
  // Where the handle is drawn: follows the finger up to handleRange from the centre.
  Vector2 HandlePosition() const { return base_ + handleOffset_; }

  // Places the base at the anchor that useTutorialAnchor picks and shows it.
  void TurnOn();
  // Releases any press, centres the handle and hides the base.
  void TurnOff();
  void SetupPositionTut() { base_ = tutorialAnchor; }
  void SetupPositionNormal() { base_ = normalAnchor; }

  // Pointer input. A press counts only when it goes down within baseRadius while the joystick is
  // shown and its object active; a second press while one is held is ignored.
  bool PointerDown(Vector2 position);
  void PointerMove(Vector2 position);
  void PointerUp();

  void OnDisable() override { PointerUp(); }

 private:
  void Follow(Vector2 position);

  bool shown_ = false;
  bool isMouseDown_ = false;
  Vector2 base_;
  Vector2 handleOffset_;
  Vector2 direction_;
};

// Drives a joystick without a window: presses go down on the base centre and drag to the angle
// and magnitude asked for, as a finger would.
class ScriptedJoystickInput {
 public:
  explicit ScriptedJoystickInput(Joystick& joystick) : joystick_(joystick) {}

  // Angle in degrees (0 right, 90 up), magnitude 0 to 1 of the handle range. Presses if not
  // pressed yet, else moves the held press. False when the joystick did not take the press.
  bool Press(float angleDegrees, float magnitude = 1.0f);
  void Release() { joystick_.PointerUp(); }

 private:
  Joystick& joystick_;
};
