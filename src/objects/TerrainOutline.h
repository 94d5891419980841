#pragma once
// The outline of a terrain object of a level file in the object's own space, or nothing (with
// a problem reported) for a shape that cannot be terrain.

#include <optional>
#include <vector>

#include "core/LevelObjectKinds.h"
#include "platform/Vector2.h"

std::optional<std::vector<Vector2>> LocalTerrainOutline(const LevelFileObject& source, LevelBuild& build);

// The outline (or polyline) of any object of a level file in the object's own space.
std::vector<Vector2> LocalOutline(const LevelFileObject& source);
