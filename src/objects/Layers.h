#pragma once
// The physics layers of the game's objects, and which of them touch each other.

#include "platform/physics/LayerMask.h"

namespace Layers {

inline constexpr int kDefault = 0;
inline constexpr int kGround = 1;       // destructible terrain
inline constexpr int kUnbreakable = 2;  // terrain explosions do not cut
inline constexpr int kPlayer = 3;
inline constexpr int kEnemy = 4;
inline constexpr int kHostage = 5;
inline constexpr int kRock = 6;
inline constexpr int kExplosive = 7;  // TNT, TNT2, gas tanks
inline constexpr int kIceBar = 8;
inline constexpr int kBullet = 9;
inline constexpr int kWater = 10;
inline constexpr int kPin = 12;         // the search areas of the pins that hold bars
inline constexpr int kSensor = 13;      // trigger areas laser beams pass through: the beams' own, buttons
inline constexpr int kRope = 14;        // rope segments
inline constexpr int kDeadEnemy = 15;

// What an explosion acts on.
inline constexpr LayerMask kEnemyLayer =
    LayerMask::Of({kPlayer, kEnemy, kHostage, kRock, kUnbreakable, kExplosive, kIceBar});
// What blocks an explosion's line of sight: the above and the ground.
inline constexpr LayerMask kEnemyAndGroundLayer = kEnemyLayer | LayerMask::Of({kGround, kDefault});
// The layers terrain cuts reach: ground, wooden bars and ice bars.
inline constexpr LayerMask kCuttable = LayerMask::Of({kGround, kIceBar});

// Sets the layer collision matrix of the running engine's physics.
void SetUpCollisionMatrix();

}  // namespace Layers
