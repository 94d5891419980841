/*
 * Borrows a set of particles from the manager and pours out those that are inactive. Start or a
 * later OnEnable runs StartIE, which sets the particles up, hides them and calls Spawn at the end
 * of the frame. Spawn either releases them in one go through SpawnAll or starts EmitIE, a sequence
 * that sends one particle at a time through Emit. isSpawning and loo_Break steer that sequence
 * from outside. The emissions and Restore check Owns before they touch a particle, since the
 * manager can take it back in between.
 */
#include "water/Hydrel_Spawner.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "core/LevelObjectKinds.h"
#include "core/ObjectProperties.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "water/Hydrel_ObjectManager.h"
#include "water/MetaballParticleClass.h"
#include "water/PourLanes.h"

// The start sequence runs once the level is built, and again when a disabled spawner returns.
void Hydrel_Spawner::Start() { StartSequence(StartIE()); }

// Until the first start sequence has run, built_ is false and the start is left to Start(); after
// that, OnDisable clears wasStart and enabling runs the sequence anew.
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
    SetRegularWaterparams(fillColor, StrokeColor, alphaCutOff, alphaStroke);
    for (MetaballParticleClass* particle : waterDropsClasses) particle->SetActive(false);
  }
  // Restore copies water_TotalCount into water_Default_Count, the limit SpawnAll uses, so it must
  // follow SetupParticles and come before Spawn.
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
    // SetUp marks the particle as used. Without it, the next GetWater would return this same
    // particle, and the list would hold it many times.
    SetUp(particle);
    particle.spriteColor = particle.trail.startColor = particle.trail.endColor = SpriteColor();
    particle.blendingColor = blending;
    CarryTrail(particle);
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

void Hydrel_Spawner::CarryTrail(MetaballParticleClass& particle) const {
  particle.trail.emitting = false;
  particle.trail.startWidth = trail_StartSize;
  particle.trail.endWidth = trail_EndSize;
  particle.trail.time = trail_Delay;
}

void Hydrel_Spawner::Restore() {
  isSpawning = false;
  loo_Break = true;
  water_Used_Count = 0;
  // A particle taken back by the manager may already pour for another spawner, so only those still
  // owned are switched off.
  for (MetaballParticleClass* particle : waterDropsClasses)
    if (Owns(*particle) && particle->Active()) particle->SetActive(false);
  water_Default_Count = water_TotalCount;
}

void Hydrel_Spawner::StopSpawning() {
  isSpawning = false;
  loo_Break = true;
}

void Hydrel_Spawner::Spawn(int /*count*/) {
  water_Used_Count = 0;
  if (delayBetweenParticles == 0.0f) {
    SpawnAll();
    return;
  }
  Spawn(water_Default_Count, transform().position(), speed_Init, 0.0f);
}

void Hydrel_Spawner::Spawn(int /*count*/, Vector2 /*pos*/, Vector2 /*InitVelocity*/, float delay) {
  // A running emission goes on, and the new one would end at once. One that was told to end
  // but still waits is stopped, so that it cannot pour beside the new one.
  if (isSpawning) return;
  StopSequence(emission_);
  emission_ = StartSequence(EmitIE(delay));
}

// Each pass walks the whole list and sends out the particles that are inactive and still owned, so
// with Loop one that was switched off later goes out again on a following pass. With the defaults,
// 100 particles 0.05 seconds apart need about 5 seconds for the first pass. The loop's position in
// waterDropsClasses lives across the waits, so the list must not be changed while an emission is
// suspended in it.
Sequence Hydrel_Spawner::EmitIE(double initialDelay) {
  if (isSpawning) co_return;
  Physics2D::SetAutoSimulation(true);
  isSpawning = true;
  if (initialDelay > 0.0) co_await WaitForSeconds(initialDelay);
  loo_Break = false;
  while (true) {
    for (MetaballParticleClass* particle : waterDropsClasses) {
      // Tested before anything else on each turn, because the flag may have been raised during the
      // wait that just ended.
      if (loo_Break) co_return;
      if (!Owns(*particle) || particle->Active()) continue;
      Emit(*particle);
      ++water_Used_Count;
      ++water_Spawned_Count;
      co_await WaitForSeconds(delayBetweenParticles);
    }
    // Needed even when nothing was emitted: a pass that finds every particle active has no other
    // wait and would spin within one frame.
    co_await EndOfFrame();
    // Without Loop, one full pass of 100 particles brings the total to a water_Count of 100 and
    // ends the emission. Restore does not reset the total, so a repeated pour also ends after a
    // single pass.
    if (water_Spawned_Count >= water_Count && !Loop) {
      isSpawning = false;
      co_return;
    }
  }
}

void Hydrel_Spawner::Emit(MetaballParticleClass& particle) {
  // SetUp comes first because it resets position, velocity and gravity scale; the mouth position
  // and the settings below would otherwise be lost. WaterReactive runs before them too, so a
  // position it sets is overwritten.
  SetUp(particle);
  WaterReactive(particle);
  // Mouth reads water_Spawned_Count, which EmitIE raises only after Emit, so the first particle
  // uses index 0 and the next one 1.
  particle.transform().SetPosition(Mouth());
  if (DynamicChanges) {
    ApplyRenderType();
    if (Colored()) particle.spriteColor = fillColor;
    CarryTrail(particle);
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

void Hydrel_Spawner::SpawnAll(Vector2 initialSpeed) {
  isSpawning = true;
  // The whole || expression is the condition: with DynamicChanges on, as by default, even an
  // argument of (3, 0) gives way to speed_Init, (1, -1.8).
  const Vector2 push = DynamicChanges || (initialSpeed.x == 0.0f && initialSpeed.y == 0.0f) ? speed_Init : initialSpeed;
  int emitted = 0;
  for (MetaballParticleClass* particle : waterDropsClasses) {
    if (!Owns(*particle) || particle->Active()) continue;
    particle->transform().SetPosition(Mouth());
    particle->SetActive(true);
    if (DynamicChanges) {
      particle->transform().localScale = {size, size};
      ApplyRenderType();
    }
    particle->rb().AddForce(push);
    ++water_Used_Count;
    ++water_Spawned_Count;
    if (++emitted >= water_Default_Count && !Loop) break;
  }
}

void Hydrel_Spawner::ApplyRenderType() {
  if (hydrelType == "Refracting")
    SetRefractingWaterparams(intensity, distortion, distortion_Speed);
  else if (hydrelType == "Toon")
    SetToonWaterparams(fillColor, StrokeColor, alphaCutOff, alphaStroke);
  else
    SetRegularWaterparams(fillColor, StrokeColor, alphaCutOff, alphaStroke);
}

void Hydrel_Spawner::SetRegularWaterparams(Color /*fill*/, Color fresnel, float alphaCutoff, float multiplier) {
  if (!water_Material) return;
  water_Material->SetFloat(WaterParam::kConstant, multiplier);
  water_Material->SetFloat(WaterParam::kBottomCut, alphaCutoff);
  SendFresnelColor(fresnel);
  SendSorting();
}

void Hydrel_Spawner::SetRefractingWaterparams(float tint, float mag, float waveSpeed) {
  if (water_Material) {
    water_Material->SetFloat(WaterParam::kTintAmount, tint);
    // Strength and speed are scaled by ten on the way to the material: the default distortion of
    // 0.5 is sent as 5.
    water_Material->SetFloat(WaterParam::kMag, mag * 10.0f);
    water_Material->SetFloat(WaterParam::kSpeed, waveSpeed * 10.0f);
  }
  SendFresnelColor(StrokeColor);
  SendSorting();
}

void Hydrel_Spawner::SetToonWaterparams(Color fill, Color stroke, float alphaCutoff, float strokeWidth) {
  if (water_Material) {
    water_Material->SetColor(WaterParam::kColor, fill);
    water_Material->SetColor(WaterParam::kStrokeColor, stroke);
    water_Material->SetFloat(WaterParam::kCutoff, alphaCutoff);
    water_Material->SetFloat(WaterParam::kCutoff2, alphaCutoff);
    water_Material->SetFloat(WaterParam::kStroke, strokeWidth);
  }
  if (colorScheme) colorScheme->SetColorScheme(ColorScheme, water_Material.get(), fill, stroke, alphaCutoff, strokeWidth);
  SendSorting();
}

// lastStrokeColor starts at the default fresnel colour, so a spawner left at that colour never
// sends it. Without a helper it is not updated, so a changed colour still goes out once a helper
// is set.
void Hydrel_Spawner::SendFresnelColor(Color stroke) {
  if (stroke == lastStrokeColor || !colorScheme) return;
  colorScheme->SetFresnelColor(stroke);
  lastStrokeColor = stroke;
}

void Hydrel_Spawner::SendSorting() {
  if (sorting == lastSorting || !colorScheme) return;
  colorScheme->SetSorting(sorting);
  lastSorting = sorting;
}

Color Hydrel_Spawner::SpriteColor() const { return Colored() ? fillColor : WaterColorScheme::ChannelColor(ColorScheme); }

// Both tests are needed: Clear resets the flag, but a later borrower sets it again with itself as
// the parent, while this spawner's list still holds the pointer.
bool Hydrel_Spawner::Owns(const MetaballParticleClass& particle) const {
  return particle.inUsed && particle.SpawnerParent == this;
}

Vector2 Hydrel_Spawner::Push() const {
  // Rotation 0 gives (0, -1), straight down; 90 degrees gives (1, 0).
  const float radians = transform().rotation() * std::numbers::pi_v<float> / 180.0f;
  // The downward unit vector turned by the spawner's rotation.
  return {std::sin(radians), -std::cos(radians)};
}

Vector2 Hydrel_Spawner::Mouth() const {
  const Vector2 down = Push();
  // A quarter turn from the pour direction: down (0, -1) gives sideways (1, 0), so the offsets lie
  // across the stream at any rotation.
  const Vector2 sideways{-down.y, down.x};
  return transform().position() + sideways * PourLanes::Offset(water_Spawned_Count);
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
  spawner.trail_StartSize = properties.Float("trail_StartSize", spawner.trail_StartSize);
  spawner.trail_EndSize = properties.Float("trail_EndSize", spawner.trail_EndSize);
  spawner.trail_Delay = properties.Float("trail_Delay", spawner.trail_Delay);
  spawner.sorting = properties.Int("sorting", spawner.sorting);
  spawner.blending = properties.Bool("blending", spawner.blending);
  spawner.alphaCutOff = properties.Float("alphaCutOff", spawner.alphaCutOff);
  spawner.alphaStroke = properties.Float("alphaStroke", spawner.alphaStroke);
  spawner.intensity = properties.Float("intensity", spawner.intensity);
  spawner.distortion = properties.Float("distortion", spawner.distortion);
  spawner.distortion_Speed = properties.Float("distortion_Speed", spawner.distortion_Speed);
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
    // The float conditions state what must hold, so a NaN, for which such comparisons are false,
    // is reported as well.
    if (!fine) build.Problem(source, message);
  };
  check(source.layer == kHolder, fmt::format("a Hydrel_Spawner belongs in the layer \"{}\"", kHolder));
  check(spawner.water_Count >= 0 && spawner.water_Count <= kMaxParticles,
        fmt::format("water_Count must lie between 0 and {}", kMaxParticles));
  check(spawner.delayBetweenParticles >= 0.0f, "delayBetweenParticles must not be negative");
  check(spawner.size > 0.0f && spawner.size <= 10.0f, "size must lie above 0 and at most 10");
  check(spawner.colliderSize > 0.0f && spawner.colliderSize <= 10.0f, "colliderSize must lie above 0 and at most 10");
  check(std::abs(spawner.speed) <= 1000.0f && std::abs(spawner.speed_Init.x) <= 1000.0f &&
            std::abs(spawner.speed_Init.y) <= 1000.0f,
        "speed and speed_InitX/Y must lie within ±1000");
  check(std::abs(spawner.distortion) <= 10.0f && std::abs(spawner.distortion_Speed) <= 10.0f,
        "distortion and distortion_Speed must lie within ±10");
  check(spawner.ColorScheme >= 1 && spawner.ColorScheme <= 3, "ColorScheme must be 1, 2 or 3");
  check(spawner.hydrelType == "Regular" || spawner.hydrelType == "Refracting" || spawner.hydrelType == "Toon",
        "hydrelType must be \"Regular\", \"Refracting\" or \"Toon\"");
  // The other values stay as read, but this one decides how many particles SetupParticles borrows,
  // so a count out of range becomes 0 and the spawner borrows none.
  if (spawner.water_Count < 0 || spawner.water_Count > kMaxParticles) spawner.water_Count = 0;
}
