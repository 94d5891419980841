#include "water/Hydrel_Spawner.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "core/LevelObjectKinds.h"
#include "core/ObjectProperties.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "water/Hydrel_ObjectManager.h"
#include "water/MetaballParticleClass.h"

// The start sequence runs once the level is built, and again when a disabled spawner returns.
void Hydrel_Spawner::Start() { StartSequence(StartIE()); }

void Hydrel_Spawner::OnEnable() {
  if (built_ && !wasStart) StartSequence(StartIE());
}

void Hydrel_Spawner::OnDisable() {
  Restore();
  wasStart = false;
}

Sequence Hydrel_Spawner::StartIE() {
  if (wasStart) co_return;
  wasStart = true;
  built_ = true;
  if (Hydrel_ObjectManager::instance) {
    SetupParticles();
    for (MetaballParticleClass* particle : waterDropsClasses) particle->SetActive(false);
  }
  Restore();
  co_await EndOfFrame();
  Spawn();
}

void Hydrel_Spawner::SetupParticles() {
  waterDropsClasses.clear();
  Hydrel_ObjectManager* manager = Hydrel_ObjectManager::instance;
  if (!manager) return;
  for (int i = 0; i < water_Count; ++i) {
    MetaballParticleClass& particle = manager->GetWater(i, 0);
    SetUp(particle);
    particle.blendingColor = blending;
    particle.SetActive(true);
    waterDropsClasses.push_back(&particle);
  }
  water_TotalCount = water_Count;
  water_Used_Count = water_Spawned_Count = 0;
}

void Hydrel_Spawner::SetUp(MetaballParticleClass& particle) {
  particle.Setup(transform().position(), size, fillColor, isToxic, isAxit);
  particle.isAutoDeactive = isAutoDeactive;
  particle.deactiveTime = particle.deactiveTime_Cd = deactiveTime;
  particle.SpawnerParent = this;
}

void Hydrel_Spawner::Restore() {
  isSpawning = false;
  loo_Break = true;
  water_Used_Count = 0;
  for (MetaballParticleClass* particle : waterDropsClasses)
    if (Owns(*particle) && particle->Active()) particle->SetActive(false);
  water_Default_Count = water_TotalCount;
}

void Hydrel_Spawner::StopSpawning() {
  isSpawning = false;
  loo_Break = true;
}

void Hydrel_Spawner::Spawn() {
  water_Used_Count = 0;
  if (delayBetweenParticles == 0.0f) {
    SpawnAll();
    return;
  }
  StopSequence(emission_);
  emission_ = StartSequence(EmitIE(0.0));
}

Sequence Hydrel_Spawner::EmitIE(double initialDelay) {
  if (isSpawning) co_return;
  isSpawning = true;
  if (initialDelay > 0.0) co_await WaitForSeconds(initialDelay);
  loo_Break = false;
  while (true) {
    for (MetaballParticleClass* particle : waterDropsClasses) {
      if (loo_Break) co_return;
      if (!Owns(*particle) || particle->Active()) continue;
      Emit(*particle);
      ++water_Used_Count;
      ++water_Spawned_Count;
      co_await WaitForSeconds(delayBetweenParticles);
    }
    co_await EndOfFrame();
    if (water_Spawned_Count >= water_Count && !Loop) {
      isSpawning = false;
      co_return;
    }
  }
}

void Hydrel_Spawner::Emit(MetaballParticleClass& particle) {
  SetUp(particle);
  particle.transform().SetPosition(Mouth());
  WaterReactive(particle);
  if (DynamicChanges) {
    Rigidbody2D& body = particle.rb();
    body.SetDrag(linearDrag);
    body.SetAngularDrag(angularDrag);
    body.SetGravityScale(gravityScale);
    body.SetConstraints(rotate_Freezing ? RigidbodyConstraints2D::FreezeRotation : RigidbodyConstraints2D::None);
    if (use_Speed) body.SetVelocity(speed_Init);
    particle.cc().SetRadius(colliderSize);
  }
  particle.SetActive(true);
  particle.rb().AddForce(Push() * speed);
}

void Hydrel_Spawner::SpawnAll() {
  isSpawning = true;
  int emitted = 0;
  for (MetaballParticleClass* particle : waterDropsClasses) {
    if (!Owns(*particle) || particle->Active()) continue;
    particle->transform().SetPosition(Mouth());
    particle->SetActive(true);
    if (DynamicChanges) particle->transform().localScale = {size, size};
    particle->rb().AddForce(speed_Init);
    ++water_Used_Count;
    ++water_Spawned_Count;
    if (++emitted >= water_Default_Count && !Loop) break;
  }
}

bool Hydrel_Spawner::Owns(const MetaballParticleClass& particle) const {
  return particle.inUsed && particle.SpawnerParent == this;
}

Vector2 Hydrel_Spawner::Push() const {
  const float radians = transform().rotation() * std::numbers::pi_v<float> / 180.0f;
  // The downward unit vector turned by the spawner's rotation.
  return {std::sin(radians), -std::cos(radians)};
}

Vector2 Hydrel_Spawner::Mouth() const {
  // Particles poured from one point stack into a column that never falls: each one comes out
  // a little to the side, in turn over a few lanes across the pour.
  const Vector2 down = Push();
  const Vector2 sideways{-down.y, down.x};
  const int lane = water_Spawned_Count % kLanes - kLanes / 2;
  return transform().position() + sideways * (kLaneWidth * static_cast<float>(lane));
}

void Hydrel_Spawner::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties,
                           LevelBuild& build) {
  Hydrel_Spawner& spawner = object.AddComponent<Hydrel_Spawner>();  // each property defaults to the field
  spawner.water_Count = properties.Int("water_Count", spawner.water_Count);
  spawner.delayBetweenParticles = properties.Float("delayBetweenParticles", spawner.delayBetweenParticles);
  spawner.size = properties.Float("size", spawner.size);
  spawner.Loop = properties.Bool("Loop", spawner.Loop);
  spawner.isToxic = properties.Bool("isToxic", spawner.isToxic);
  spawner.isAxit = properties.Bool("isAxit", spawner.isAxit);
  spawner.isAutoDeactive = properties.Bool("isAutoDeactive", spawner.isAutoDeactive);
  spawner.deactiveTime = properties.Float("deactiveTime", spawner.deactiveTime);
  spawner.ColorScheme = properties.Int("ColorScheme", spawner.ColorScheme);
  spawner.fillColor = properties.ColorValue("fillColor", spawner.fillColor);
  spawner.StrokeColor = properties.ColorValue("StrokeColor", spawner.StrokeColor);
  spawner.hydrelType = properties.String("hydrelType", spawner.hydrelType);
  spawner.blending = properties.Bool("blending", spawner.blending);
  spawner.alphaCutOff = properties.Float("alphaCutOff", spawner.alphaCutOff);
  spawner.alphaStroke = properties.Float("alphaStroke", spawner.alphaStroke);
  spawner.use_Speed = properties.Bool("use_Speed", spawner.use_Speed);
  spawner.speed_Init = {properties.Float("speed_InitX", spawner.speed_Init.x),
                        properties.Float("speed_InitY", spawner.speed_Init.y)};
  spawner.speed = properties.Float("speed", spawner.speed);
  spawner.colliderSize = properties.Float("colliderSize", spawner.colliderSize);
  spawner.linearDrag = properties.Float("linearDrag", spawner.linearDrag);
  spawner.angularDrag = properties.Float("angularDrag", spawner.angularDrag);
  spawner.gravityScale = properties.Float("gravityScale", spawner.gravityScale);
  spawner.rotate_Freezing = properties.Bool("rotate_Freezing", spawner.rotate_Freezing);
  spawner.DynamicChanges = properties.Bool("DynamicChanges", spawner.DynamicChanges);

  // Values the physics would choke on, or that would make a pool of absurd size.
  const auto check = [&](bool fine, const std::string& message) {
    if (!fine) build.Problem(source, message);
  };
  check(spawner.water_Count >= 0 && spawner.water_Count <= kMaxParticles,
        fmt::format("water_Count must lie between 0 and {}", kMaxParticles));
  check(spawner.delayBetweenParticles >= 0.0f, "delayBetweenParticles must not be negative");
  check(spawner.size > 0.0f && spawner.size <= 10.0f, "size must lie above 0 and at most 10");
  check(spawner.colliderSize > 0.0f && spawner.colliderSize <= 10.0f, "colliderSize must lie above 0 and at most 10");
  check(std::abs(spawner.speed) <= 1000.0f && std::abs(spawner.speed_Init.x) <= 1000.0f &&
            std::abs(spawner.speed_Init.y) <= 1000.0f,
        "speed and speed_InitX/Y must lie within ±1000");
  check(spawner.ColorScheme >= 1 && spawner.ColorScheme <= 3, "ColorScheme must be 1, 2 or 3");
  check(spawner.hydrelType == "Regular" || spawner.hydrelType == "Refracting" || spawner.hydrelType == "Toon",
        "hydrelType must be \"Regular\", \"Refracting\" or \"Toon\"");
  if (spawner.water_Count < 0 || spawner.water_Count > kMaxParticles) spawner.water_Count = 0;
}
