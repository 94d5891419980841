/*
 * Update chooses each frame's step, idle or swiped, and Turn adds it to the yaw and redraws the
 * scale. The frame in which the first touch ends turns nothing; idling resumes on the next.
 */
#include "ui/SwipeRotateObj.h"

#include <cmath>
#include <numbers>

#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

void SwipeRotateObj::OnPointerDownAction() {
  if (Engine::Current().touches().count() > 0) bIsTouching = true;
}

void SwipeRotateObj::Start() {
  if (ObjectToRotate) baseScaleX_ = ObjectToRotate->localScale.x;
}

void SwipeRotateObj::Update() {
  const Touches& touches = Engine::Current().touches();
  if (!bIsTouching || touches.count() == 0) {
    Turn(rotateSpeed);
    return;
  }
  const Touch& first = touches[0];
  if (first.HasEnded())
    bIsTouching = false;
  else
    Turn(-first.movement.x * rotateSpeed);
}

void SwipeRotateObj::Turn(float degrees) {
  if (!ObjectToRotate) return;
  // Kept within one turn so that a long idle spin does not lose precision.
  yaw_ = std::remainder(yaw_ + degrees, 360.0f);
  // At a yaw of 60 the object shows half its base width; past 90 the cosine is negative, which
  // mirrors it.
  ObjectToRotate->localScale.x = baseScaleX_ * std::cos(yaw_ * std::numbers::pi_v<float> / 180.0f);
}
