#pragma once
// Outlines of level-file objects in the object's own space: the object stands at its position,
// turned by its rotation, so its world outline is turned back around the position.

#include <optional>
#include <vector>

#include "core/LevelObjectKinds.h"
#include "platform/Vector2.h"

// The outline of a rectangle, polygon or polyline in the object's own space.
std::vector<Vector2> LocalOutline(const LevelFileObject& source);

// The outline of a terrain object, or nothing (with a problem reported) for a shape that cannot
// be terrain.
std::optional<std::vector<Vector2>> LocalTerrainOutline(const LevelFileObject& source, LevelBuild& build);

// The outline (or polyline) of any object of a level file in the object's own space.
std::vector<Vector2> LocalOutline(const LevelFileObject& source);
