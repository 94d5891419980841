#pragma once
// The game's effects, built in code. Each builder creates a fresh, switched-off effect object
// under `parent` with its emitters, and records itself as the effect's builder so that pooled
// copies can be built from the template.

class AddUIEffect;
class BaseEffect;
class GameObject;

namespace EffectLibrary {

// Drawn above the level's pictures.
inline constexpr int kSortingOrder = 100;

// Fireball, flash, sparks, falling debris and a shockwave, about a second long; auto-hides.
BaseEffect& BuildRocketExplosion(GameObject& parent);
// The same, larger and longer, for TNT and gas tanks; auto-hides.
BaseEffect& BuildBombExplosion(GameObject& parent);
// Gold sparkle of a picked-up key; auto-hides.
BaseEffect& BuildKeySparkle(GameObject& parent);
// Cyan flash of a picked-up drill; auto-hides.
BaseEffect& BuildDrillPickupFlash(GameObject& parent);
// White and cyan puff around the player as the launcher changes; stays on.
BaseEffect& BuildChangeWeaponFlash(GameObject& parent);
// Short bright cone along its own +x axis and a puff of smoke; stays on.
BaseEffect& BuildMuzzleFlash(GameObject& parent);
// Sparks and earth dust thrown back from a drill's nose while it bores; runs while it is on.
BaseEffect& BuildDrillBoring(GameObject& parent);
// A cyan glow around a gun loaded with the drill; runs while it is on.
BaseEffect& BuildDrillGunGlow(GameObject& parent);
// Small gold sparkle of a coin; auto-hides.
BaseEffect& BuildCoinSparkle(GameObject& parent);

// The "+N" number pop of the interface, switched off.
AddUIEffect& BuildNumberPop(GameObject& parent);

}  // namespace EffectLibrary
