/*
 * Works out a radius as half the shorter side: a 3 by 2 rectangle gives 1.
 */
#include "objects/RoundShape.h"

#include <algorithm>

float RoundShapeRadius(const LevelFileObject& source, Vector2 defaultSize, LevelBuild& build) {
  using Shape = LevelFileObject::Shape;
  Vector2 size = defaultSize;
  if (source.shape == Shape::Ellipse || source.shape == Shape::Rectangle) {
    // A zero or negative side keeps the default size.
    if (source.size.x > 0 && source.size.y > 0) size = source.size;
  } else if (source.shape != Shape::Point) {
    build.Problem(source, "a " + source.className + " is a point, an ellipse or a rectangle");
  }
  return 0.5f * std::min(size.x, size.y);
}
