#pragma once
// A water source: borrows `water_Count` particles from the object manager and pours them out,
// one every `delayBetweenParticles` seconds (all at once when that is 0). With `Loop` it keeps
// re-emitting, from itself, every one of its particles that is deactivated later.

#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/scene/Component.h"
#include "water/WaterColorScheme.h"
#include "water/WaterMaterial.h"

class GameObject;
class MetaballParticleClass;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class Hydrel_Spawner : public Component {
 public:
  static constexpr const char* tag_Toxic = "Water_Toxic";
  static constexpr const char* tag_Axit = "Water_Axit";  // given to no particle
  static constexpr int kMaxParticles = 5000;  // most particles one spawner may own
  static constexpr const char* kHolder = "Dad_Water";  // the level file's layer of spawners

  int water_Count = 100;
  float delayBetweenParticles = 0.05f;  // seconds; 0 emits all at once
  float size = 0.45f;                   // particle scale
  bool Loop = true;
  bool isToxic = false;
  bool isAxit = false;
  bool isAutoDeactive = false;
  float deactiveTime = 0.25f;
  int ColorScheme = 1;  // channel of the "Toon" look: 1 red, 2 green, 3 blue
  Color fillColor{0.0f, 0.4392157f, 1.0f, 1.0f};
  Color StrokeColor = WaterColorScheme::kDefaultFresnel;
  Color lastStrokeColor = WaterColorScheme::kDefaultFresnel;  // last sent to the colour-scheme helper
  std::string hydrelType = "Regular";  // "Regular", "Refracting" or "Toon"
  float trail_StartSize = 0.4f, trail_EndSize = 0.4f;  // particle trail widths, world units
  float trail_Delay = 0.1f;                            // particle trail time, seconds
  // The water material and the colour-scheme helper of this water's renderer; spawners may share them.
  std::shared_ptr<WaterMaterial> water_Material = std::make_shared<WaterMaterial>();
  std::shared_ptr<WaterColorScheme> colorScheme = std::make_shared<WaterColorScheme>();
  int sorting = 0;  // draw order of this water's liquid among the others
  int lastSorting = 0;  // last sent to the colour-scheme helper
  bool blending = false;
  float alphaCutOff = 0.2f;  // threshold of the merged surface
  float alphaStroke = 0.2f;  // width of its outline
  float intensity = 0.5f;         // "Refracting": tint amount
  float distortion = 0.5f;        // "Refracting": distortion strength
  float distortion_Speed = 0.5f;  // "Refracting": distortion speed
  bool use_Speed = false;
  Vector2 speed_Init{1.0f, -1.8f};  // initial velocity (use_Speed, all-at-once emission)
  float speed = 20.0f;              // strength of the push of each emitted particle
  float colliderSize = 1.5f;        // particle circle radius, object units
  float linearDrag = 0.0f, angularDrag = 0.0f, gravityScale = 1.0f;
  bool rotate_Freezing = false;
  bool DynamicChanges = true;  // re-apply these settings to each particle as it is emitted

  int water_Used_Count = 0;     // emitted since the last emission start
  int water_Spawned_Count = 0;  // emitted in all
  int water_TotalCount = 0;     // particles prepared
  int water_Default_Count = 0;  // particles to emit by default
  bool isSpawning = false;
  bool loo_Break = false;  // asks the running emission to end
  bool wasStart = false;

  std::vector<MetaballParticleClass*> waterDropsClasses;

  // Builds a spawner from a level file: a point object whose properties are the fields above.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Emits `water_Default_Count` particles over time, or all at once when the delay is 0.
  void Spawn() { Spawn(water_Default_Count); }
  // The same; `count` is not used: an emission pours every inactive particle of the spawner.
  void Spawn(int count);
  // Starts the emission over time, after `delay` seconds. The particles always come out at the
  // spawner with the spawner's own velocity: `count`, `pos` and `InitVelocity` are not used.
  void Spawn(int count, Vector2 pos, Vector2 InitVelocity = {}, float delay = 0.0f);
  // Every inactive particle at once (`water_Default_Count` of them without Loop), pushed by
  // `initialSpeed`, or by speed_Init when that is zero or with DynamicChanges.
  void SpawnAll(Vector2 initialSpeed = {});
  void StopSpawning();
  // Ends the emission and deactivates every particle; the next one emits them all again.
  void Restore();
  // Borrows and sets up `water_Count` particles.
  void SetupParticles();
  // Called for every emitted particle; nothing by default.
  virtual void WaterReactive(MetaballParticleClass& /*water*/) {}

  // The render-type parameters: the water material's values and the helper's calls. The
  // outline colour and the sorting reach the helper only when they changed since last sent.
  // `fill` is not used: the particles carry the fill colour.
  void SetRegularWaterparams(Color fill, Color fresnel, float alphaCutoff, float multiplier);
  void SetRefractingWaterparams(float intensity, float mag, float speed);
  void SetToonWaterparams(Color fill, Color stroke, float alphaCutoff, float alphaStroke);

 private:
  Sequence StartIE();
  Sequence EmitIE(double initialDelay);
  // Places `particle` at the spawner with this spawner's kind, colour and settings.
  void SetUp(MetaballParticleClass& particle);
  void Emit(MetaballParticleClass& particle);
  // The trail settings (the trail stays off).
  void CarryTrail(MetaballParticleClass& particle) const;
  // The render-type parameters of `hydrelType`.
  void ApplyRenderType();
  void SendFresnelColor(Color stroke);
  void SendSorting();
  // The colour a particle of this spawner is drawn in (before blending).
  Color SpriteColor() const;
  bool Colored() const { return hydrelType == "Regular" || hydrelType == "Refracting"; }
  // Whether `particle` is still lent to this spawner: the manager's Clear takes them all back.
  bool Owns(const MetaballParticleClass& particle) const;
  // Where the next particle comes out: at the spawner, shifted a little across the pour.
  Vector2 Mouth() const;
  // The push of an emitted particle: the spawner's downward direction.
  Vector2 Push() const;

  SequenceId emission_;
  bool built_ = false;  // the first start sequence has run
};
