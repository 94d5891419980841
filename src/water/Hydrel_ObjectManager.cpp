/*
 * Keeps water particles in lists and finds a free one by its inUsed flag, making a new particle
 * only when a list has none. A borrowed particle counts as taken once its Setup has run, and Clear
 * frees it again. Awake and OnDestroy keep a single instance registered, and its pulse feeds the
 * glow of the particles as well as the liquid layers filled by AppendLiquid.
 */
#include "water/Hydrel_ObjectManager.h"

#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "water/Hydrel_Spawner.h"
#include "water/MetaballParticleClass.h"
#include "water/WaterLook.h"

Hydrel_ObjectManager* Hydrel_ObjectManager::instance = nullptr;

void Hydrel_ObjectManager::Awake() {
  // A second manager removes its own object and leaves the links alone; its OnDestroy then finds
  // another instance registered and returns early, so the first one keeps running.
  if (instance) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  instance = this;
  GameLinks::Get().levelScene = this;
  Init();
}

void Hydrel_ObjectManager::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  if (GameLinks::Get().levelScene == this) GameLinks::Get().levelScene = nullptr;
}

void Hydrel_ObjectManager::Init() {
  waters.assign(waterPrfs.size(), {});
  waterDefaults.clear();
  glow_Percent = 1.0f;
  glow_Dir = false;
}

void Hydrel_ObjectManager::Update() { PulseGlow(static_cast<float>(Time::deltaTime())); }

// At the default glow_Speed of 0.1, the way from 1 down to 0.5 takes 5 seconds and the way back
// another 5; clamping at each end keeps a long frame from overshooting.
void Hydrel_ObjectManager::PulseGlow(float seconds) {
  if (glow_Dir) {
    glow_Percent += seconds * glow_Speed;
    if (glow_Percent >= 1.0f) {
      glow_Percent = 1.0f;
      glow_Dir = false;
    }
  } else {
    glow_Percent -= seconds * glow_Speed;
    if (glow_Percent <= 0.5f) {
      glow_Percent = 0.5f;
      glow_Dir = true;
    }
  }
}

float Hydrel_ObjectManager::GetGlowPercent() { return instance ? instance->glow_Percent : 1.0f; }

MetaballParticleClass& Hydrel_ObjectManager::GetWater(int /*index*/, int type) {
  if (type < 0 || type >= static_cast<int>(waterPrfs.size())) return GetWaterDefault();
  if (waters.size() != waterPrfs.size()) waters.resize(waterPrfs.size());
  return FreeOrNew(waters[static_cast<size_t>(type)], waterPrfs[static_cast<size_t>(type)]);
}

MetaballParticleClass& Hydrel_ObjectManager::GetWaterDefault() { return FreeOrNew(waterDefaults, waterDefaultPrf); }

MetaballParticleClass& Hydrel_ObjectManager::FreeOrNew(std::vector<MetaballParticleClass*>& pool,
                                                      const WaterParticleTemplate& from) {
  // The scan returns a particle without marking it, so the caller must run Setup on it before
  // asking again, or it gets the same one twice.
  for (MetaballParticleClass* particle : pool)
    if (!particle->inUsed) return *particle;
  GameObject& object = gameObject().scene().CreateObject("Water", &gameObject());
  object.tag = from.tag;
  MetaballParticleClass& particle = object.AddComponent<MetaballParticleClass>();
  particle.templateTag = from.tag;
  particle.glow_Size = from.glowSize;
  // OnCreate makes the collider, so it has to run before the radius and friction are set.
  particle.OnCreate();
  particle.cc().SetRadius(from.colliderRadius);
  particle.cc().SetFriction(from.friction);
  pool.push_back(&particle);
  return particle;
}

void Hydrel_ObjectManager::Clear() {
  Log::Info("Clear Hydrel_Objs");
  const auto release = [](std::vector<MetaballParticleClass*>& pool) {
    for (MetaballParticleClass* particle : pool) {
      if (particle->Active()) particle->SetActive(false);
      particle->inUsed = false;
      // Spawners still hold pointers to these particles; the cleared parent and flag tell them
      // that the loan is over.
      particle->SpawnerParent = nullptr;
    }
  };
  for (auto& pool : waters) release(pool);
  release(waterDefaults);
}

void Hydrel_ObjectManager::AppendLiquid(LiquidLayers& layers, double seconds) const {
  const float glow = GetGlowPercent();
  // Particles of one spawner mostly follow each other in the pools: its layer is looked up once.
  const Hydrel_Spawner* spawner = nullptr;
  std::vector<LiquidDrop>* drops = nullptr;
  const auto add = [&](const std::vector<MetaballParticleClass*>& pool) {
    for (const MetaballParticleClass* particle : pool) {
      if (!particle->Active()) continue;
      if (!drops || particle->SpawnerParent != spawner) {
        spawner = particle->SpawnerParent;
        drops = &layers.Drops(WaterLook::Sorting(spawner), WaterLook::Of(spawner, glow, seconds));
      }
      LiquidDrop& drop = drops->emplace_back();
      drop.position = particle->transform().position();
      drop.radius = particle->Radius() * MetaballParticleClass::kLiquidReach;
      WaterLook::Colour(spawner, particle->spriteColor, drop);
    }
  };
  for (const auto& pool : waters) add(pool);
  add(waterDefaults);
}
