#pragma once
// What both fuzz targets do with an input that parsed: play it headless for a short while, as
// the sim command does.

#include <string>
#include <vector>

#include "core/InputScript.h"

// Plays `level` ("normal:N" or a level file) with `script` for at most `seconds` of game time.
// Whether the level could be set up.
bool FuzzPlay(const std::string& level, const std::vector<InputCommand>& script, double seconds);
