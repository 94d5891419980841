#pragma once
// Which way a transform faces: the world direction of its own +x axis. A mirrored parent (a
// negative scale, as when a character faces left) flips that axis, so these helpers work on
// the axis itself rather than on the summed rotation angles.

#include "platform/Vector2.h"
#include "platform/scene/Transform.h"

namespace Facing {

// The world direction of `transform`'s own +x axis, unit length.
Vector2 Of(const Transform& transform);
// Turns `transform` about its position so that its own +x axis points along `direction` in the
// world. A zero direction changes nothing.
void Set(Transform& transform, Vector2 direction);

// Degrees counter-clockwise from +x.
float Degrees(Vector2 direction);
Vector2 FromDegrees(float degrees);
// `from` turned toward `to` by `fraction` of the smaller angle between them (a quarter of the
// remaining angle for 0.25). Unit length. When `to` is opposite `from`, neither way is smaller
// and the turn goes through the upper half (+y): a shot backward loops over the shooter's head
// whichever way it faces, instead of rounding noise choosing the floor.
Vector2 TurnToward(Vector2 from, Vector2 to, float fraction);

}  // namespace Facing
