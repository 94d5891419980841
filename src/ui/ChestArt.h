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
// The prize's own icon when it has one; else coins, drills, the gun's icon or the figure wearing
// the skin (the shop's bag for an item the catalogue lacks).
const Sprite& PrizeIcon(const RewardData& prize);

}  // namespace ChestArt
