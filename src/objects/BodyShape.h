#pragma once
// The collider of a level object's body, from the object's shape in the level file: a
// rectangle gives a box, an ellipse a circle (or a polygon when it is not round), a polygon
// its outline; a point object gets the kind's default shape. Rotation comes with the object's
// transform, so shapes are in the object's own, unrotated units.

#include <vector>

#include "platform/Vector2.h"

class Collider2D;
class GameObject;
struct LevelBuild;
struct LevelFileObject;

// What a point object becomes.
struct DefaultShape {
  Vector2 size;        // world units
  bool round = false;  // an ellipse of that size instead of a box
};

struct BodyShape {
  Collider2D* collider = nullptr;  // nullptr when the shape cannot be a body (reported)
  Vector2 size;                    // width and height of the shape's box, object units
  std::vector<Vector2> outline;    // the shape's outline in object units, counter-clockwise
};

// Adds the collider to `object`. A polyline, or a shape without area, is reported and gets none.
BodyShape AddBodyShape(GameObject& object, const LevelFileObject& source, DefaultShape pointShape, LevelBuild& build);
