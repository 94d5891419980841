/*
 * Turns pointer positions into a handle offset and a direction. PointerDown starts a press, Follow
 * recomputes both values on each move, and PointerUp clears them; the scripted input goes through
 * the same calls.
 */
#include "platform/Joystick.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void Joystick::TurnOn() {
  if (useTutorialAnchor && useTutorialAnchor())
    SetupPositionTut();
  else
    SetupPositionNormal();
  shown_ = true;
}

void Joystick::TurnOff() {
  PointerUp();
  shown_ = false;
}

bool Joystick::PointerDown(Vector2 position) {
  if (isMouseDown_ || !shown_ || !isActiveAndEnabled()) return false;
  if ((position - base_).SqrMagnitude() > baseRadius * baseRadius) return false;
  isMouseDown_ = true;
  Follow(position);
  return true;
}

void Joystick::PointerMove(Vector2 position) {
  if (isMouseDown_) Follow(position);
}

void Joystick::PointerUp() {
  isMouseDown_ = false;
  handleOffset_ = {};
  direction_ = {};
}

void Joystick::Follow(Vector2 position) {
  const Vector2 offset = position - base_;
  // Keeps the divisions below from dividing by zero when handleRange is 0.
  const float range = std::max(handleRange, 1e-6f);
  const float length = offset.Magnitude();
  // With a range of 80, a finger at (160, 0) leaves the handle at (80, 0) and the direction at (1,
  // 0). In the dead zone the handle still moves; only the direction stays zero.
  handleOffset_ = length > range ? offset * (range / length) : offset;
  direction_ = length / range < deadZone ? Vector2{} : handleOffset_ / range;
}

bool ScriptedJoystickInput::Press(float angleDegrees, float magnitude) {
  // Within one turn first: a huge angle would overflow to infinity in radians.
  const float radians = std::fmod(angleDegrees, 360.0f) * std::numbers::pi_v<float> / 180.0f;
  const Vector2 target = joystick_.BasePosition() +
                         Vector2{std::cos(radians), std::sin(radians)} * (std::clamp(magnitude, 0.0f, 1.0f) * joystick_.handleRange);
  if (!joystick_.IsMouseDown() && !joystick_.PointerDown(joystick_.BasePosition())) return false;
  joystick_.PointerMove(target);
  return true;
}
