/*
 * Turns world-space level outlines into object space by undoing the object's position and then its
 * rotation, with a shape check in front for terrain.
 */
#include "objects/TerrainOutline.h"

#include <cmath>
#include <numbers>

std::vector<Vector2> LocalOutline(const LevelFileObject& source) {
  // Negated to undo the turn: with a rotation of 90, a point one unit above the position lands at
  // local (1, 0).
  const float radians = -source.rotation * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  std::vector<Vector2> local;
  for (Vector2 point : source.outline) {
    const Vector2 d = point - source.position;
    local.push_back({d.x * c - d.y * s, d.x * s + d.y * c});
  }
  return local;
}

std::optional<std::vector<Vector2>> LocalTerrainOutline(const LevelFileObject& source, LevelBuild& build) {
  if (source.shape != LevelFileObject::Shape::Rectangle && source.shape != LevelFileObject::Shape::Polygon) {
    build.Problem(source, "terrain must be a rectangle or a polygon");
    return std::nullopt;
  }
  return LocalOutline(source);
}
