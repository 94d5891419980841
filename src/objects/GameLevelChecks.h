#pragma once
// What the game needs of a level file beyond its format: one point where the player stands,
// enemies to win against, and characters that stand on a point each, clear of one another.

#include <vector>

#include "core/LevelFile.h"

void CheckGameLevel(const LevelFileData& level, std::vector<LevelProblem>& problems);
