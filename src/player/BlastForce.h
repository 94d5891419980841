#pragma once
// How hard a blast pushes, at this game's scale: a view 11 units wide, rockets at 16 units/s.
// A corpse hit from the side at the usual half a unit leaves at about 4 units/s: it slides or
// flies a body height or two (about a unit each), never across the level into the player.
// Scaled down with the rocket's speed (200 to 16 units/s) from 100. Explosives keep a strength
// of their own (ExplosiveBlast::force), set per object in a level.

inline constexpr float kBlastForce = 5.0f;

// How far the rocket's blast reaches from its centre: what is within it and in sight is hit.
// The explosion's bright core is drawn this size, so a player sees what it kills.
inline constexpr float kRocketBlastRadius = 0.5275f;
