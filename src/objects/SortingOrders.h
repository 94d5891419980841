#pragma once
// Draw order of the game's world renderers: higher is drawn later, over the lower.

namespace SortingOrders {
inline constexpr int kBackdrop = -100;  // the level background, behind everything
inline constexpr int kTerrain = 0;
inline constexpr int kHazard = 5;
inline constexpr int kProp = 7;  // rocks, explosives and other loose level objects
inline constexpr int kWater = 8;  // water particles, over the props they flow around
inline constexpr int kCharacter = 10;
inline constexpr int kLaser = 12;  // beams and their sparks, over what they hit
inline constexpr int kTrail = 15;
inline constexpr int kRocket = 20;
inline constexpr int kHint = 30;  // tutorial hints, over the level
}  // namespace SortingOrders
