#include "water/WaterLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "water/Hydrel_Spawner.h"
#include "water/MetaballParticleClass.h"

namespace {
// The sway reaches this fraction of a particle's body radius per unit of "_Mag" (5 by
// default: a fifth of the radius), and its phase turns this many radians a second per unit of
// "_Speed" (5 by default: a wave about every 2.5 s).
constexpr float kWobblePerMag = 0.04f;
constexpr float kPhasePerSpeed = 0.5f;
}  // namespace

namespace WaterLook {

LiquidLook Of(const Hydrel_Spawner* spawner, float glow, double seconds) {
  LiquidLook look;
  look.glow = glow;
  if (!spawner) return look;
  const WaterMaterial fallback;
  const WaterMaterial& material = spawner->water_Material ? *spawner->water_Material : fallback;
  look.alphaCutOff = material.GetFloat(WaterParam::kBottomCut, spawner->alphaCutOff);
  look.alphaStroke = material.GetFloat(WaterParam::kConstant, spawner->alphaStroke);
  if (spawner->hydrelType == "Toon") {
    look.alphaCutOff = material.GetFloat(WaterParam::kCutoff, look.alphaCutOff);
    look.alphaStroke = material.GetFloat(WaterParam::kStroke, look.alphaStroke);
    look.glow = 0.0f;
  } else if (spawner->hydrelType == "Refracting") {
    const float bodyRadius = spawner->size * spawner->colliderSize;
    look.wobble = bodyRadius * kWobblePerMag * material.GetFloat(WaterParam::kMag, 0.0f);
    look.wobblePhase = static_cast<float>(std::fmod(seconds * kPhasePerSpeed * material.GetFloat(WaterParam::kSpeed, 0.0f),
                                                    2.0 * std::numbers::pi));
  }
  return look;
}

int Sorting(const Hydrel_Spawner* spawner) {
  return spawner && spawner->colorScheme ? spawner->colorScheme->sorting() : 0;
}

void Colour(const Hydrel_Spawner* spawner, Color sprite, LiquidDrop& drop) {
  drop.fill = sprite;
  drop.stroke = spawner && spawner->colorScheme ? spawner->colorScheme->fresnelColor() : WaterColorScheme::kDefaultFresnel;
  if (!spawner) return;
  if (spawner->hydrelType == "Toon" && spawner->colorScheme) {
    const WaterColorScheme::Colours colours = spawner->colorScheme->ToonColours(sprite);
    drop.fill = colours.fill;
    drop.stroke = colours.stroke;
  } else if (spawner->hydrelType == "Refracting" && spawner->water_Material) {
    const float tint = std::clamp(spawner->water_Material->GetFloat(WaterParam::kTintAmount, 1.0f), 0.0f, 1.0f);
    drop.fill = sprite.WithAlpha(sprite.a * tint);
  }
}

}  // namespace WaterLook
