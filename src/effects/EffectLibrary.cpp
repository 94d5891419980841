/*
 * Assembles each effect in code: a root object created switched off, a child object for each
 * emitter, and a pointer to the public builder that made it. The public functions either fill in a
 * shared recipe (BuildExplosion, BuildSparkle) or set up their emitters directly. Burst effects
 * wait for BaseEffect::Play, which reaches the emitters through listParticle, while steady ones
 * run whenever their object is on. Cloning runs the builder again, so changes made to a finished
 * template do not appear in its copies. The number pop follows the same pattern with interface
 * components in place of emitters.
 */
#include "effects/EffectLibrary.h"

#include <string>

#include "effects/AddUIEffect.h"
#include "effects/BaseEffect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "player/BlastForce.h"

namespace EffectLibrary {
namespace {

using Builder = BaseEffect& (*)(GameObject&);

// Palette.
constexpr Color kWhiteHot = Color::Hex(0xFFFBE8);
constexpr Color kFlameYellow = Color::Hex(0xFFE066);
constexpr Color kFlameOrange = Color::Hex(0xFF8A1F);
constexpr Color kEmber = Color::Hex(0xD9400F);
constexpr Color kSmoke = Color::Hex(0x4A4040);
constexpr Color kSmokeLight = Color::Hex(0x8A8078);
constexpr Color kEarthDark = Color::Hex(0x5C3B20);
constexpr Color kEarthLight = Color::Hex(0x9A6A3A);
constexpr Color kGold = Color::Hex(0xFFD23F);
constexpr Color kGoldPale = Color::Hex(0xFFF3B0);
constexpr Color kCyan = Color::Hex(0x6FE6FF);
constexpr Color kCyanPale = Color::Hex(0xD8FAFF);

// An effect object, switched off, that rebuilds itself with `build`.
BaseEffect& NewEffect(GameObject& parent, std::string name, Builder build, bool autoHide) {
  GameObject& root = parent.scene().CreateObject(std::move(name), &parent);
  // Off while it is being filled and left off afterwards: a template is not meant to show, and
  // EffectManage::PlayPooled positions a new copy before switching it on.
  root.SetActive(false);
  BaseEffect& effect = root.AddComponent<BaseEffect>();
  // An effect that is played without being switched on each time must pass false, or its first
  // hide would leave later plays on a switched-off object.
  effect.isAutoHide = autoHide;
  // This has to be the public builder now running. Clone calls it with nothing but a parent, so
  // the name, scale and colours must be fixed inside it.
  effect.builder = build;
  return effect;
}

// One emitter of `effect`, drawn `layer` steps above the effects' base order. Emitters simulate
// in the world unless told otherwise, so a moved effect leaves its particles behind.
ParticleSystem& AddEmitter(BaseEffect& effect, std::string name, int layer) {
  // A child of the effect's object, so it moves, turns and switches off together with it.
  GameObject& object = effect.gameObject().scene().CreateObject(std::move(name), &effect.gameObject());
  ParticleSystem& emitter = object.AddComponent<ParticleSystem>();
  // The layer alone settles what is drawn on top, whatever the order of the calls: layer 6 gives
  // 100 + 6 = 106.
  emitter.sortingOrder = kSortingOrder + layer;
  emitter.simulationSpace = SimulationSpace::World;
  // Play, Stop and IsAlive work through this list, so an emitter left out of it would be neither
  // restarted nor cleared with the others.
  effect.listParticle.push_back(&emitter);
  return emitter;
}

// A single burst of `count` at Play, lasting the particles' life.
void BurstOnce(ParticleSystem& emitter, int count) {
  emitter.bursts = {{0.0f, count}};
  // Read at once, so startLifetime must be set before this call. The bomb's smoke, for instance,
  // gets 1.15 * 1.25 = 1.4375 seconds.
  emitter.duration = emitter.startLifetime.max;
}

// Scales both ends, so the random spread grows in proportion: {1.4, 2.2} at 1.6 becomes {2.24,
// 3.52}. A negative scale would put min above max.
FloatRange Scaled(FloatRange range, float scale) { return {range.min * scale, range.max * scale}; }

// White-hot streaks that cool to orange and fade.
void HotSparks(ParticleSystem& sparks, float stretch) {
  // Sets the look only; life, speed and size remain the caller's to choose.
  sparks.particleShape = ParticleShape::Spark;
  sparks.sparkStretch = stretch;
  sparks.colorOverLifetime.keys = {{0.0f, kWhiteHot}, {0.4f, kFlameYellow}, {1.0f, kFlameOrange.WithAlpha(0.0f)}};
}

// Soft glowing puffs thrown within ± angle / 2 of `direction`, slowed by `drag`.
void ConePuff(ParticleSystem& puff, float direction, float angle, float drag) {
  // Angles are in degrees with 0 along +x. Direction 180 with angle 160 lets puffs leave between
  // 100 and 260 degrees.
  puff.particleShape = ParticleShape::Glow;
  puff.shape = EmissionShape::Cone;
  puff.direction = direction;
  puff.angle = angle;
  puff.drag = drag;
}

// The explosion, `scale` times the rocket's. Its bright part (core, flash, fireball and the
// ring at its edge) stays within the blast's reach; smoke, debris and sparks fly further, fading.
BaseEffect& BuildExplosion(GameObject& parent, std::string name, float scale, float lengthen, Builder build) {
  // Ties the bright parts to the blast radius: changing kRocketBlastRadius resizes fireball,
  // flash, core and ring, while smoke, debris and sparks follow only `scale`.
  const float reach = kRocketBlastRadius * scale;
  BaseEffect& effect = NewEffect(parent, std::move(name), build, true);

  ParticleSystem& smoke = AddEmitter(effect, "Smoke", 0);
  smoke.particleShape = ParticleShape::Glow;
  // The longest life in the effect: up to 1.15 seconds for the rocket and 1.4375 for the bomb,
  // both over before the default hide at 1.7 seconds. A `lengthen` above about 1.47 would let the
  // hide cut the smoke short.
  smoke.startLifetime = Scaled({0.8f, 1.15f}, lengthen);
  smoke.startSpeed = Scaled({0.8f, 2.4f}, scale);
  smoke.startSize = Scaled({1.4f, 2.2f}, scale);
  smoke.radius = 0.5f * scale;
  smoke.drag = 2.2f;
  smoke.gravityModifier = -0.04f;  // drifts up
  smoke.startColor = kSmoke;
  smoke.startColorAlt = kSmokeLight;
  smoke.mixStartColors = true;
  // The white keys change only the opacity and leave the tint to the two start colours. A puff
  // that lives 0.8 seconds is at its densest after 0.15 * 0.8 = 0.12 seconds, as the flash is
  // dying.
  smoke.colorOverLifetime.keys = {{0.0f, Color{1, 1, 1, 0}}, {0.15f, Color{1, 1, 1, 0.75f}}, {1.0f, Color{1, 1, 1, 0}}};
  smoke.sizeOverLifetime.keys = {{0.0f, 0.6f}, {1.0f, 1.7f}};
  BurstOnce(smoke, 10);

  ParticleSystem& fire = AddEmitter(effect, "Fireball", 1);
  fire.particleShape = ParticleShape::Glow;
  fire.startLifetime = Scaled({0.35f, 0.6f}, lengthen);
  // Given as fractions of `reach`, which already contains `scale`; passing these through Scaled
  // would apply the scale twice.
  fire.startSpeed = {0.4f * reach, 1.2f * reach};
  fire.startSize = {0.8f * reach, 1.1f * reach};
  fire.radius = 0.25f * reach;
  fire.drag = 4.0f;
  // No start colour is set, so these keys carry the whole cooling from flame to smoke. A puff that
  // lives 0.5 seconds is orange at 0.1 seconds and smoke-coloured from 0.375.
  fire.colorOverLifetime.keys = {{0.0f, kFlameYellow},
                                 {0.2f, kFlameOrange},
                                 {0.45f, kEmber.WithAlpha(0.8f)},
                                 {0.75f, kSmoke.WithAlpha(0.45f)},
                                 {1.0f, kSmoke.WithAlpha(0.0f)}};
  fire.sizeOverLifetime.keys = {{0.0f, 0.8f}, {0.3f, 1.0f}, {1.0f, 1.1f}};
  BurstOnce(fire, 16);

  ParticleSystem& debris = AddEmitter(effect, "Debris", 2);
  debris.particleShape = ParticleShape::Chip;
  debris.startLifetime = Scaled({0.7f, 1.05f}, lengthen);
  debris.startSpeed = Scaled({4.0f, 10.0f}, scale);
  debris.startSize = Scaled({0.2f, 0.45f}, scale);
  debris.startRotation = {0.0f, 360.0f};
  // The range spans zero so that chips spin either way, at up to two turns a second.
  debris.angularVelocity = {-720.0f, 720.0f};
  debris.shape = EmissionShape::Cone;
  debris.direction = 90.0f;
  // Centred on straight up, 200 degrees spans -10 to 190, so some chips can start slightly below
  // the horizontal.
  debris.angle = 200.0f;
  debris.radius = 0.3f * scale;
  debris.gravityModifier = 2.2f;
  debris.startColor = kEarthDark;
  debris.startColorAlt = kEarthLight;
  debris.mixStartColors = true;
  // Chips keep their full colour for three quarters of their life and fade over the rest, instead
  // of vanishing in mid-flight.
  debris.colorOverLifetime.keys = {{0.0f, Color{}}, {0.75f, Color{}}, {1.0f, Color{1, 1, 1, 0}}};
  BurstOnce(debris, 14);

  ParticleSystem& sparks = AddEmitter(effect, "Sparks", 3);
  HotSparks(sparks, 0.06f);
  sparks.startLifetime = Scaled({0.25f, 0.5f}, lengthen);
  sparks.startSpeed = Scaled({9.0f, 18.0f}, scale);
  sparks.startSize = Scaled({0.08f, 0.15f}, scale);
  sparks.drag = 3.0f;
  sparks.gravityModifier = 0.6f;
  BurstOnce(sparks, 22);

  ParticleSystem& flash = AddEmitter(effect, "Flash", 4);
  flash.particleShape = ParticleShape::Glow;
  // `lengthen` is not applied to the flash, core or shockwave, so the bomb's opening is as quick
  // as the rocket's and only its slower parts last longer.
  flash.startLifetime = {0.16f, 0.16f};
  flash.startSpeed = {0.0f, 0.0f};
  // Size is the full width, so twice the reach puts the edge on the blast radius.
  flash.startSize = {2.0f * reach, 2.0f * reach};
  flash.colorOverLifetime.keys = {{0.0f, kWhiteHot}, {0.4f, kFlameYellow.WithAlpha(0.8f)}, {1.0f, kFlameYellow.WithAlpha(0.0f)}};
  BurstOnce(flash, 1);

  ParticleSystem& core = AddEmitter(effect, "Core", 5);
  core.particleShape = ParticleShape::Circle;
  core.startLifetime = {0.09f, 0.09f};
  core.startSpeed = {0.0f, 0.0f};
  // With the size curve below, the radius grows from 0.64 to 0.8 of the reach, which keeps the
  // core inside the flash.
  core.startSize = {1.6f * reach, 1.6f * reach};
  core.startColor = kWhiteHot;
  core.colorOverLifetime.keys = {{0.0f, Color{}}, {1.0f, Color{1, 1, 1, 0}}};
  core.sizeOverLifetime.keys = {{0.0f, 0.8f}, {1.0f, 1.0f}};
  BurstOnce(core, 1);

  // The ring stops at the blast's reach: what it passed over was hit.
  ParticleSystem& shockwave = AddEmitter(effect, "Shockwave", 6);
  shockwave.particleShape = ParticleShape::Ring;
  shockwave.startLifetime = {0.25f, 0.25f};
  shockwave.startSpeed = {0.0f, 0.0f};
  shockwave.startSize = {2.0f * reach, 2.0f * reach};
  shockwave.ringThickness = 0.12f;
  shockwave.colorOverLifetime.keys = {{0.0f, kWhiteHot.WithAlpha(0.9f)}, {0.7f, kFlameYellow.WithAlpha(0.6f)}, {1.0f, kFlameYellow.WithAlpha(0.0f)}};
  // The radius runs from 0.3 to 1.0 of the reach in 0.6 * 0.25 = 0.15 seconds. The last key
  // repeats 1.0 so that the ring holds there while it fades.
  shockwave.sizeOverLifetime.keys = {{0.0f, 0.3f}, {0.6f, 1.0f}, {1.0f, 1.0f}};
  BurstOnce(shockwave, 1);

  return effect;
}

// A burst of soft twinkles, sparks and a ring in one colour pair: the pickup flashes.
BaseEffect& BuildSparkle(GameObject& parent, std::string name, Builder build, Color color, Color pale, float scale) {
  // Here `scale` touches sizes, speeds and the spawn radius but no lifetime. The longest is 1
  // second at any scale, so the sparkle is over before the default hide.
  BaseEffect& effect = NewEffect(parent, std::move(name), build, true);

  ParticleSystem& glow = AddEmitter(effect, "Glow", 0);
  glow.particleShape = ParticleShape::Glow;
  glow.startLifetime = {0.45f, 0.45f};
  glow.startSpeed = {0.0f, 0.0f};
  glow.startSize = Scaled({2.6f, 2.6f}, scale);
  glow.colorOverLifetime.keys = {{0.0f, Color{}}, {0.25f, color}, {1.0f, color.WithAlpha(0.0f)}};
  glow.sizeOverLifetime.keys = {{0.0f, 0.5f}, {0.25f, 1.0f}, {1.0f, 1.2f}};
  BurstOnce(glow, 1);

  ParticleSystem& twinkles = AddEmitter(effect, "Twinkles", 1);
  twinkles.particleShape = ParticleShape::Glow;
  twinkles.startLifetime = {0.6f, 1.0f};
  twinkles.startSpeed = Scaled({1.0f, 3.2f}, scale);
  twinkles.startSize = Scaled({0.4f, 0.8f}, scale);
  twinkles.radius = 0.6f * scale;
  twinkles.drag = 1.5f;
  twinkles.gravityModifier = -0.08f;  // floats up
  twinkles.startColor = pale;
  twinkles.startColorAlt = color;
  twinkles.mixStartColors = true;
  twinkles.colorOverLifetime.keys = {{0.0f, Color{}}, {0.6f, Color{}}, {1.0f, Color{1, 1, 1, 0}}};
  twinkles.sizeOverLifetime.keys = {{0.0f, 0.4f}, {0.2f, 1.0f}, {1.0f, 0.3f}};
  BurstOnce(twinkles, 16);

  ParticleSystem& sparks = AddEmitter(effect, "Sparks", 2);
  sparks.particleShape = ParticleShape::Spark;
  sparks.startLifetime = {0.3f, 0.5f};
  sparks.startSpeed = Scaled({8.0f, 13.0f}, scale);
  sparks.startSize = Scaled({0.1f, 0.16f}, scale);
  sparks.drag = 3.5f;
  sparks.sparkStretch = 0.06f;
  // These keys replace the flame colours of HotSparks, so the streaks take on the pickup's own
  // colour pair.
  sparks.colorOverLifetime.keys = {{0.0f, Color{}}, {0.3f, pale}, {1.0f, color.WithAlpha(0.0f)}};
  BurstOnce(sparks, 16);

  ParticleSystem& ring = AddEmitter(effect, "Ring", 3);
  ring.particleShape = ParticleShape::Ring;
  ring.startLifetime = {0.35f, 0.35f};
  ring.startSpeed = {0.0f, 0.0f};
  // The width reached at the end of the ring's life: 3.2 for a key, 3.84 for a drill and 1.92 for
  // a coin.
  ring.startSize = Scaled({3.2f, 3.2f}, scale);
  ring.ringThickness = 0.08f;
  ring.colorOverLifetime.keys = {{0.0f, Color{}}, {1.0f, color.WithAlpha(0.0f)}};
  ring.sizeOverLifetime.keys = {{0.0f, 0.2f}, {1.0f, 1.0f}};
  BurstOnce(ring, 1);

  return effect;
}

// An emitter that runs for as long as its object is on.
void Steady(ParticleSystem& emitter, float perSecond) {
  emitter.looping = true;
  // Switching the object on is enough to start the emitter; no call to Play is needed.
  emitter.playOnStart = true;
  emitter.duration = 1.0f;
  // The number alive settles near rate times mean life: 60 a second living 0.15 to 0.3 seconds
  // keeps about 13 sparks in view.
  emitter.rateOverTime = perSecond;
}

}  // namespace

BaseEffect& BuildDrillBoring(GameObject& parent) {
  // Without auto-hide the emitters keep looping, so whoever switches this effect on must also
  // switch it off.
  BaseEffect& effect = NewEffect(parent, "DrillBoringEffect", BuildDrillBoring, false);

  ParticleSystem& sparks = AddEmitter(effect, "Sparks", 1);
  HotSparks(sparks, 0.05f);
  sparks.startLifetime = {0.15f, 0.3f};
  sparks.startSpeed = {5.0f, 10.0f};
  sparks.startSize = {0.06f, 0.12f};
  sparks.shape = EmissionShape::Cone;
  sparks.direction = 180.0f;  // thrown back past the drill's nose
  // Sparks leave between 120 and 240 degrees, a narrower fan than the dust's 100 to 260.
  sparks.angle = 120.0f;
  sparks.drag = 2.5f;
  sparks.gravityModifier = 0.8f;
  Steady(sparks, 60.0f);

  ParticleSystem& dust = AddEmitter(effect, "Dust", 0);
  // Added second but on layer 0, so the dust is drawn beneath the sparks.
  ConePuff(dust, 180.0f, 160.0f, 3.0f);
  dust.startLifetime = {0.4f, 0.7f};
  dust.startSpeed = {0.8f, 2.0f};
  dust.startSize = {0.35f, 0.6f};
  dust.startColor = kEarthLight;
  dust.startColorAlt = kEarthDark;
  dust.mixStartColors = true;
  dust.colorOverLifetime.keys = {{0.0f, Color{1, 1, 1, 0.8f}}, {1.0f, Color{1, 1, 1, 0}}};
  dust.sizeOverLifetime.keys = {{0.0f, 0.6f}, {1.0f, 1.5f}};
  Steady(dust, 30.0f);
  return effect;
}

BaseEffect& BuildRocketExplosion(GameObject& parent) {
  // At scale 1 the ring ends exactly at kRocketBlastRadius.
  return BuildExplosion(parent, "ExploreEffect", 1.0f, 1.0f, BuildRocketExplosion);
}

BaseEffect& BuildBombExplosion(GameObject& parent) {
  // The bright part reaches 1.6 times as far as the rocket's, while smoke, fireball, debris and
  // sparks live 1.25 times as long.
  return BuildExplosion(parent, "ExploreBombEffect", 1.6f, 1.25f, BuildBombExplosion);
}

BaseEffect& BuildKeySparkle(GameObject& parent) {
  return BuildSparkle(parent, "GetKeyEffect", BuildKeySparkle, kGold, kGoldPale, 1.0f);
}

BaseEffect& BuildDrillPickupFlash(GameObject& parent) {
  return BuildSparkle(parent, "GetDrillEffect", BuildDrillPickupFlash, kCyan, kCyanPale, 1.2f);
}

BaseEffect& BuildCoinSparkle(GameObject& parent) {
  return BuildSparkle(parent, "CoinEffect", BuildCoinSparkle, kGold, kGoldPale, 0.6f);
}

BaseEffect& BuildChangeWeaponFlash(GameObject& parent) {
  // Not auto-hiding, because EffectManage::TurnOnChangeWeapon plays it without switching it on.
  BaseEffect& effect = NewEffect(parent, "ChangeDrillEffect", BuildChangeWeaponFlash, false);

  // Both emitters keep the world space set by AddEmitter, so the puff and ring stay where the
  // change happened as the player moves on.
  ParticleSystem& puff = AddEmitter(effect, "Puff", 0);
  puff.particleShape = ParticleShape::Glow;
  puff.startLifetime = {0.35f, 0.55f};
  puff.startSpeed = {1.0f, 2.5f};
  puff.startSize = {0.7f, 1.2f};
  puff.radius = 0.9f;
  puff.drag = 3.0f;
  puff.startColor = Color{};
  puff.startColorAlt = kCyan;
  puff.mixStartColors = true;
  puff.colorOverLifetime.keys = {{0.0f, Color{}}, {0.5f, Color{1, 1, 1, 0.8f}}, {1.0f, Color{1, 1, 1, 0}}};
  puff.sizeOverLifetime.keys = {{0.0f, 0.5f}, {1.0f, 1.4f}};
  BurstOnce(puff, 18);

  ParticleSystem& ring = AddEmitter(effect, "Ring", 1);
  ring.particleShape = ParticleShape::Ring;
  ring.startLifetime = {0.25f, 0.25f};
  ring.startSpeed = {0.0f, 0.0f};
  ring.startSize = {3.4f, 3.4f};
  ring.ringThickness = 0.1f;
  ring.colorOverLifetime.keys = {{0.0f, Color{}}, {1.0f, kCyan.WithAlpha(0.0f)}};
  ring.sizeOverLifetime.keys = {{0.0f, 0.3f}, {1.0f, 1.0f}};
  BurstOnce(ring, 1);

  return effect;
}

BaseEffect& BuildMuzzleFlash(GameObject& parent) {
  // Not auto-hiding, because EffectManage::TurnOnMuzzle only moves, turns and plays it.
  BaseEffect& effect = NewEffect(parent, "MuzzleEffect", BuildMuzzleFlash, false);

  ParticleSystem& smoke = AddEmitter(effect, "Smoke", 0);
  // Opens 25 degrees to either side of the effect's own +x axis, which TurnOnMuzzle turns along
  // the gun. The smoke stays in world space and hangs where the shot was fired.
  ConePuff(smoke, 0.0f, 50.0f, 2.5f);
  smoke.startLifetime = {0.3f, 0.5f};
  smoke.startSpeed = {1.5f, 4.5f};
  smoke.startSize = {0.5f, 0.9f};
  smoke.gravityModifier = -0.05f;
  // Moves the smoke colour 40% of the way to white: red goes from 138 to about 185.
  smoke.startColor = kSmokeLight.Lerp(Color{1, 1, 1, 1}, 0.4f);
  smoke.colorOverLifetime.keys = {{0.0f, Color{1, 1, 1, 0.45f}}, {1.0f, Color{1, 1, 1, 0}}};
  smoke.sizeOverLifetime.keys = {{0.0f, 0.5f}, {1.0f, 1.6f}};
  BurstOnce(smoke, 8);

  // The flame rides with the gun for its short life.
  ParticleSystem& flame = AddEmitter(effect, "Flame", 1);
  flame.simulationSpace = SimulationSpace::Local;
  flame.particleShape = ParticleShape::Glow;
  flame.startLifetime = {0.08f, 0.14f};
  flame.startSpeed = {10.0f, 18.0f};
  flame.startSize = {0.8f, 1.4f};
  flame.drag = 6.0f;
  flame.shape = EmissionShape::Cone;
  flame.direction = 0.0f;
  flame.angle = 30.0f;
  flame.colorOverLifetime.keys = {{0.0f, kWhiteHot}, {0.5f, kFlameYellow}, {1.0f, kFlameOrange.WithAlpha(0.0f)}};
  flame.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.4f}};
  BurstOnce(flame, 10);

  ParticleSystem& streaks = AddEmitter(effect, "Streaks", 2);
  streaks.simulationSpace = SimulationSpace::Local;
  streaks.particleShape = ParticleShape::Spark;
  streaks.startLifetime = {0.06f, 0.1f};
  streaks.startSpeed = {14.0f, 22.0f};
  streaks.startSize = {0.12f, 0.2f};
  streaks.sparkStretch = 0.035f;
  streaks.shape = EmissionShape::Cone;
  streaks.direction = 0.0f;
  // Narrower than the flame's 30 degrees and with higher speeds, so the streaks tend to run ahead
  // of the flame along its middle.
  streaks.angle = 24.0f;
  streaks.colorOverLifetime.keys = {{0.0f, kWhiteHot}, {1.0f, kFlameYellow.WithAlpha(0.0f)}};
  BurstOnce(streaks, 6);

  ParticleSystem& flash = AddEmitter(effect, "Flash", 3);
  flash.simulationSpace = SimulationSpace::Local;
  flash.particleShape = ParticleShape::Glow;
  flash.startLifetime = {0.09f, 0.09f};
  flash.startSpeed = {0.0f, 0.0f};
  flash.startSize = {2.0f, 2.0f};
  flash.colorOverLifetime.keys = {{0.0f, kWhiteHot}, {1.0f, kFlameYellow.WithAlpha(0.0f)}};
  BurstOnce(flash, 1);

  return effect;
}

AddUIEffect& BuildNumberPop(GameObject& parent) {
  Scene& scene = parent.scene();
  GameObject& root = scene.CreateObject("AddEffect", &parent);
  // Stays off until AddUIEffect::Show, so the template itself is not seen.
  root.SetActive(false);
  root.AddComponent<UIRect>().size = {320.0f, 120.0f};
  AddUIEffect& pop = root.AddComponent<AddUIEffect>();
  pop.canvasGroup = &root.AddComponent<CanvasGroup>();
  pop.thisTrans = &root.transform();
  // AddUIEffect is not a BaseEffect and keeps a builder of its own type; EffectUIManage calls it
  // to enlarge its pool.
  pop.builder = BuildNumberPop;

  // Left of the number; no picture until the scene gives the pop one.
  GameObject& icon = scene.CreateObject("Icon", &root);
  UIRect& iconRect = icon.AddComponent<UIRect>();
  iconRect.size = {96.0f, 96.0f};
  iconRect.anchor = {0.0f, 0.5f};
  // Half the icon's width, measured from the anchor at the middle of the pop's left edge.
  iconRect.offset = {48.0f, 0.0f};
  pop.imgIcon = &icon.AddComponent<Image>();
  icon.SetActive(false);

  GameObject& label = scene.CreateObject("Text", &root);
  // Fills the pop's 320 by 120 rectangle, so resizing the root also resizes the number's box.
  label.AddComponent<UIRect>().stretch = true;
  Text& text = label.AddComponent<Text>();
  text.fontSize = 88.0f;
  text.bold = true;
  text.color = kGold;
  text.outlineColor = Color::Hex(0x6B3A00);
  pop.text = &text;
  return pop;
}

BaseEffect& BuildDrillGunGlow(GameObject& parent) {
  BaseEffect& effect = NewEffect(parent, "DrillGunGlow", BuildDrillGunGlow, false);
  ParticleSystem& glow = AddEmitter(effect, "Glow", 0);
  // Steady reads no lifetime, so unlike BurstOnce it may come before the lifetimes are set.
  Steady(glow, 14.0f);
  glow.simulationSpace = SimulationSpace::Local;  // rides with the gun
  glow.particleShape = ParticleShape::Glow;
  glow.startLifetime = {0.5f, 0.8f};
  glow.startSpeed = {0.0f, 0.3f};
  glow.startSize = {0.5f, 0.8f};
  glow.radius = 0.1f;
  glow.startColor = kCyan;
  glow.startColorAlt = kCyanPale;
  glow.mixStartColors = true;
  // Each puff fades in as well as out, so the glow does not flicker as puffs come and go. At 14 a
  // second and a mean life of 0.65 seconds, about nine overlap.
  glow.colorOverLifetime.keys = {{0.0f, Color{1, 1, 1, 0}}, {0.3f, Color{1, 1, 1, 0.7f}}, {1.0f, Color{1, 1, 1, 0}}};
  glow.sizeOverLifetime.keys = {{0.0f, 0.6f}, {1.0f, 1.2f}};
  return effect;
}

}  // namespace EffectLibrary
