/*
 * Scales the turn by frame time, so its speed is independent of frame rate.
 */
#include "objects/RotateOverTime.h"

#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

void RotateOverTime::Update() { transform().localRotation += rotateSpeed * static_cast<float>(Time::deltaTime()); }
