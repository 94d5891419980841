#pragma once
// The level select's pictures, painted by code: the level button's three backgrounds.

#include "platform/ui/Sprite.h"

namespace LevelSelectArt {

// A locked level: grey, with a padlock where an open level shows its stars.
const Sprite& LockedLevel();
// An open level still to pass: bright orange.
const Sprite& OpenLevel();
const Sprite& PassedLevel();

}  // namespace LevelSelectArt
