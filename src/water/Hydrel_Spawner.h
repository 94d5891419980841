#pragma once
// A water source: borrows `water_Count` particles from the object manager and pours them out,
// one every `delayBetweenParticles` seconds (all at once when that is 0). With `Loop` it keeps
// re-emitting, from itself, every one of its particles that is deactivated later.

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/scene/Component.h"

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
  Color StrokeColor{0.015686275f, 0.6117647f, 1.0f, 1.0f};
  std::string hydrelType = "Regular";  // "Regular", "Refracting" or "Toon"
  bool blending = false;
  float alphaCutOff = 0.2f;  // threshold of the merged surface
  float alphaStroke = 0.2f;  // width of its outline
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
  void Spawn();
  void SpawnAll();
  void StopSpawning();
  // Ends the emission and deactivates every particle; the next one emits them all again.
  void Restore();
  // Borrows and sets up `water_Count` particles.
  void SetupParticles();
  // Called for every emitted particle; nothing by default.
  virtual void WaterReactive(MetaballParticleClass& /*water*/) {}

 private:
  Sequence StartIE();
  Sequence EmitIE(double initialDelay);
  // Places `particle` at the spawner with this spawner's kind, colour and settings.
  void SetUp(MetaballParticleClass& particle);
  void Emit(MetaballParticleClass& particle);
  // Whether `particle` is still lent to this spawner: the manager's Clear takes them all back.
  bool Owns(const MetaballParticleClass& particle) const;
  // Where the next particle comes out: at the spawner, shifted a little across the pour.
  Vector2 Mouth() const;
  static constexpr int kLanes = 5;
  static constexpr float kLaneWidth = 0.02f;  // world units
  // The push of an emitted particle: the spawner's downward direction.
  Vector2 Push() const;

  SequenceId emission_;
  bool built_ = false;  // the first start sequence has run
};
