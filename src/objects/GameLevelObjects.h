#pragma once
// The one table of the game's level-object kinds, and the level loader built on it.

#include <filesystem>
#include <memory>
#include <string>

#include "core/LevelObjectKinds.h"
#include "platform/scene/Template.h"

const LevelObjectKinds& GameLevelObjects();

// Reads a level file into a template of the game's kinds; on failure nullptr and every problem,
// one per line, in `error`.
std::shared_ptr<const Template> LoadGameLevel(const std::filesystem::path& file, std::string& error);
