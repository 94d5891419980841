#pragma once
// A laser emitter. Each frame its beam is cast from the start point along the start's right
// direction: it bounces off mirrors ("ReflectLaser"), passes through teleports (the part after
// the last passage is drawn by a second line), kills the characters it touches, sets off
// explosives, evaporates toxic water and makes a flying rocket explode. Two edge triggers follow
// the two beam pieces; buttons switch the laser on and off.

#include <vector>

#include "objects/Layers.h"
#include "platform/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Component.h"

class Collider2D;
class EdgeCollider2D;
class LineRenderer;
class ObjectProperties;
class ParticleSystem;
struct LevelBuild;
struct LevelFileObject;
struct RaycastHit2D;

class Laser : public Component {
 public:
  static constexpr float kRayLength = 100.0f;     // world units each ray reaches
  static constexpr float kMissLength = 5.0f;      // world units drawn when a ray hits nothing
  static constexpr float kRayStartGap = 0.1f;     // each ray starts this far past its origin
  static constexpr float kEdgeRadius = 0.05f;     // thickness of the edge triggers, world units
  // Rockets, water particles, rope segments and sensors (the beams' own triggers) do not stop a beam.
  static constexpr LayerMask kBeamLayers =
      ~LayerMask::Of({Layers::kBullet, Layers::kWater, Layers::kRope, Layers::kSensor});

  bool isOn = true;
  int bounceLimit = 6;  // most hits per beam: mirrors, teleport passages and the final hit
  Transform* rayscastStartTrans = nullptr;  // where the beam starts; its right is the first direction
  LayerMask GroundAndOtherObjectLayer = kBeamLayers;
  LineRenderer* laserLine = nullptr;   // the beam before any teleport
  LineRenderer* laserLine1 = nullptr;  // the beam after a teleport, made at start
  Transform* laserLineTrans = nullptr;
  Transform* laserLineTrans1 = nullptr;
  EdgeCollider2D* edgeCollider = nullptr;   // follows the first beam piece
  EdgeCollider2D* edgeCollider1 = nullptr;  // follows the second, added at start
  ParticleSystem* impactEffect = nullptr;   // sparks at the beam's end
  Transform* effectImpactTrans = nullptr;
  Transform* thisTrans = nullptr;

  // Run-time state of the last cast.
  std::vector<Vector2> listVectorPoint;          // beam corners, as offsets from the start point
  std::vector<const Collider2D*> listInstanceID;  // colliders the beam may not hit again this frame
  int bounce = 0;
  Vector2 reflectVector;
  Vector2 reflectPos;
  bool hasLine2 = false;   // the beam passed a teleport
  int lastLine1Index = 0;  // first point of the second piece
  Vector2 lastReflectVector;
  Vector2 startTeleVector;

  void TurnOn();
  void TurnOff();
  void ChangeState();

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  // Builds a laser from a point object: the beam starts there and points along its rotation.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 private:
  void CastBeam();
  // What the beam does to the collider it hit; whether it goes on from there.
  bool Hit(const RaycastHit2D& hit, Vector2& origin, Vector2& direction);
  void ShowBeam();
  // The points first .. last - 1 on `line` and `edge`, in their own units.
  void Draw(LineRenderer& line, EdgeCollider2D& edge, size_t first, size_t last);
  Vector2 StartPosition() const;
  void PlayLaserHit() const;

  std::vector<Vector2> edgePoints_;  // scratch of Draw, kept between frames
};
