#pragma once
// How a spawner's water is drawn, from its render type, its water material and its
// colour-scheme helper:
// - "Regular": threshold "_botmcut", outline width "_constant", the particles' colours with
//   the helper's fresnel outline, and the glow pulse.
// - "Refracting": the same, but the colour only tints what lies behind ("_AmountOfTintColor"
//   scales its alpha) and the surface sways gently ("_Mag" strength, "_Speed" speed): the
//   renderer has no shaders to bend the picture behind, so the liquid's own edge wobbles.
// - "Toon": threshold "_Cutoff", outline width "_Stroke", flat colours with no glow: each
//   particle's channel colour shows as the colours the helper holds for that channel.

#include "platform/render/LiquidSurface.h"

class Hydrel_Spawner;

namespace WaterLook {

// The look of the water `spawner` poured (the default look without a spawner), at the glow
// amount `glow` and `seconds` of game time.
LiquidLook Of(const Hydrel_Spawner* spawner, float glow, double seconds);
// The sorting its liquid is drawn in.
int Sorting(const Hydrel_Spawner* spawner);
// The fill and outline of one of its particles drawn in `sprite`.
void Colour(const Hydrel_Spawner* spawner, Color sprite, LiquidDrop& drop);

}  // namespace WaterLook
