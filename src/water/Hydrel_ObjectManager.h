#pragma once
// Owns every water particle of the scene and lends them to the spawners: one pool per particle
// template plus the default pool. Particles are never destroyed while playing; Clear returns
// them all when the next level is set up. Also runs the glow pulse all particles share.

#include <vector>

#include "core/GameLinks.h"
#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/render/LiquidRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectTag.h"

class MetaballParticleClass;

// What a new particle of a pool starts with.
struct WaterParticleTemplate {
  ObjectTag tag = ObjectTag::Water;
  float colliderRadius = 1.5f;  // object units, scaled by the spawner's size
  float friction = 0.0f;        // particles slide over each other and the ground, as a liquid
  float glowSize = 0.0f;        // glow scale at glow amount 0
};

class Hydrel_ObjectManager : public Component, public LevelSceneLink {
 public:
  static Hydrel_ObjectManager* instance;

  std::vector<WaterParticleTemplate> waterPrfs{WaterParticleTemplate{}};  // spawners use type 0
  WaterParticleTemplate waterDefaultPrf;
  std::vector<std::vector<MetaballParticleClass*>> waters;
  std::vector<MetaballParticleClass*> waterDefaults;
  float glow_Speed = 0.1f;
  float glow_Percent = 1.0f;  // between 0.5 and 1
  bool glow_Dir = false;      // rising

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Init();
  // The first free particle of pool `type` (the default pool beyond the templates), made when
  // none is free. `index` is not used.
  MetaballParticleClass& GetWater(int index, int type);
  MetaballParticleClass& GetWaterDefault();
  // Deactivates every particle and marks it free.
  void Clear();
  void ClearWater() override { Clear(); }

  // The glow amount of the running manager; 1 without one.
  static float GetGlowPercent();
  // Advances the glow pulse by `seconds`.
  void PulseGlow(float seconds);

  // Every active particle as a drop of the liquid, in the layer of its spawner's look (see
  // WaterLook), at `seconds` of game time: the one place the liquid drawing reads. A drop
  // reaches MetaballParticleClass::kLiquidReach collider radii.
  void AppendLiquid(LiquidLayers& layers, double seconds) const;

 private:
  MetaballParticleClass& FreeOrNew(std::vector<MetaballParticleClass*>& pool, const WaterParticleTemplate& from);
};
