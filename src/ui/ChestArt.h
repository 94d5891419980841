#pragma once
// The chest room's pictures, painted by code: keys lit and spent, the chest closed and open,
// and the picture of a chest prize.

#include "economy/RewardData.h"
#include "platform/ui/Sprite.h"

namespace ChestArt {

const Sprite& Key();
const Sprite& KeySpent();
const Sprite& ChestClosed();
const Sprite& ChestOpen();
// Coins, drills, the gun's own icon, or a figure for a skin.
const Sprite& PrizeIcon(const RewardData& prize);

}  // namespace ChestArt
