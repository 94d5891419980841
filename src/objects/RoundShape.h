#pragma once
// The size of a round level object (a teleport mouth, a pickup): a point object takes the
// kind's default size, an ellipse or rectangle its own; the circle fits the smaller side.
// Other shapes are reported and take the default.

#include "core/LevelObjectKinds.h"
#include "platform/Vector2.h"

float RoundShapeRadius(const LevelFileObject& source, Vector2 defaultSize, LevelBuild& build);
