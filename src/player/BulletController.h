#pragma once
// The rocket: the one projectile the player fires. A touch on the joystick launches it in the
// joystick's direction; while the finger stays down it turns toward where the joystick points.
// It flies at a constant speed, never bounces, and ends on a contact that stops it, at the edge
// of the play area or when the level ends, then goes back into the launcher. In drill mode it
// bores through ground, cutting a tunnel. Tagged "Bullet"; reached through `Instance`; a second
// rocket destroys its own object.

#include <string>

#include "core/GameLinks.h"
#include "objects/Layers.h"
#include "platform/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/TerrainGeometry.h"
#include "platform/scene/Component.h"
#include "player/BlastForce.h"
#include "player/BulletExplosion.h"

class CircleCollider2D;
class GameObject;
class Joystick;
class Rigidbody2D;
class SkeletonAnimation;
class Transform;

class BulletController : public Component, public RocketLink {
 public:
  static BulletController* Instance;

  // The rocket's own scale the first time it is put into the launcher.
  static constexpr float kLauncherScale = 0.1281156f;
  // Its trigger circle in its own units, by mode.
  static constexpr Vector2 kNormalOffset{1.3f, 0.08f};
  static constexpr float kNormalRadius = 2.0f * kRocketBlastRadius;
  static constexpr Vector2 kDrillOffset{3.0f, 0.1f};
  static constexpr float kDrillRadius = 2.0f;

  // Set in the scene (these defaults where it sets nothing). Parts left unset are made at
  // creation: a kinematic body, the trigger circle, the pictures and the nose point.
  float moveSpeed = 16.0f;  // world units per second: a 9:16 view of size 10 in about a second
  Joystick* joystick = nullptr;
  GameObject* imageOb = nullptr;        // the normal picture
  std::string bulletImg = "rocketBazooka";    // name of the rocket picture, from the selected gun
  Transform* ExplosionTrans = nullptr;  // the nose, where explosions are centred
  GameObject* DrillObject = nullptr;    // the drill picture, shown in drill mode
  SkeletonAnimation* drillAnimation = nullptr;
  std::string drillIdle = "drillIdle";
  std::string drillRun = "drillRun";
  float force = kBlastForce;  // push factor for what the rocket and its explosion hit
  LayerMask EnemyLayer = ::Layers::kEnemyLayer;                    // searched by the explosion
  LayerMask EnemyAndGroundLayer = ::Layers::kEnemyAndGroundLayer;  // block its line of sight
  StampKind StampTex = StampKind::Circle;  // explosion crater shape
  StampKind StampTexDril = StampKind::Box;  // tunnel shape
  Vector2 Size{1, 1};                       // crater size, world units
  Vector2 sizeDrill{0.6f, 0.6f};            // tunnel width (x), world units
  float Stretch = 1.0f;                     // how much of a segment's length a cut covers
  LayerMask Layers = ::Layers::kCuttable;   // the terrain layers cuts reach
  float Delay = 0.25f;                      // seconds between tunnel cuts

  // Run-time state.
  Vector2 moveDir;  // the direction the rocket turns toward
  float timerDelaySetup = 0.0f;  // seconds until the rocket is ready again
  bool isNewLevel = true;        // no shot fired in this level yet
  bool checkLose = false;        // the out-of-shots check is armed
  float timerCheckLose = 0.0f;
  Vector2 borderTopLeft;  // the play-area box
  Vector2 borderBotRight;
  bool isTele = false;  // a teleport is moving the rocket
  bool down = false;    // tunnel cutting has started in this flight
  float cooldown = 0.0f;
  Vector2 lastMousePosition;  // where the last tunnel cut ended
  bool willOffDrill = false;
  float offTimeEffectDrill = 0.3f;  // seconds until the drill effects go off
  float lastAngle = 0.0f;           // degrees, the turn of the last cut
  Vector2 dirTemp;  // hit vector of the last contact
  Vector2 v2Temp;   // target point of the last contact

  bool IsMoving() const override { return isMoving_; }
  bool IsDrill() const { return isDrill_; }
  bool IsSettingUp() const { return isSettingUp_; }
  void SetIsSettingUp(bool settingUp) { isSettingUp_ = settingUp; }
  bool IsTakingControl() const { return isTakingControl_; }
  bool IsFree() const { return isFree_; }
  // A press now would launch: back in the launcher, set up, the finger seen lifted, a shot left.
  bool IsReadyToLaunch() const;
  bool IsCheckPhysic() const { return isCheckPhysic_; }

  void SetupNewLevel();
  // Back into the launcher, hidden, ready again after a short delay.
  void SetupPosition();
  void Active();
  void Deactive() override;
  void TurnOnDrill();
  void TurnOffDrill() override;
  // Moves the flying rocket to `position` without a streak of trail or tunnel.
  void Tele(Vector2 position);
  // Shows the selected gun's rocket picture.
  void ChangeBulletImg(const std::string& sprite);
  // The play-area box: the 9:16 view of a camera of `size` around the level's centre, on every screen.
  void CalculateBound(float size) override;

  // The explosion: its visible half at once, its area effect on the next frame.
  // `isExplosionTrans` centres the area at the nose instead of the rocket's body.
  void DoExplore(bool isExplosionTrans) { Explode(isExplosionTrans, false); }
  void DoExploreWin() override { DoExplore(false); }
  // Terrain cuts along a segment: the crater shape, and the tunnel shape.
  void Stamp(Vector2 from, Vector2 to);
  void StampDrill(Vector2 from, Vector2 to);
  void DoStamp(Vector2 from, Vector2 to);

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  void BuildMissingParts();
  void Settle();
  void Launch();
  // Ends the flight: no more contacts until the next launch.
  void Stop();
  // The blast seen and heard at the nose.
  void Blast();
  // Back into the launcher, then a crater where the nose was.
  void ReturnAndCut();
  // The vector from the rocket to just above the object's feet, kept in dirTemp.
  Vector2 HitVector(const GameObject& object);
  void ShotFailed();
  void PlaceAtMuzzle();
  // Shows the normal or the drill picture while the rocket flies, neither in the launcher.
  void ShowPicture();
  void SetColliderMode(Vector2 offset, float radius);
  // `enemyHit`: the contact that ended the flight hurt an enemy already, so the shot has not
  // failed even when the area finds nobody (a dead enemy has left the searched layers).
  void Explode(bool isExplosionTrans, bool enemyHit);
  Sequence ExploreAreaIE(Vector2 center, bool enemyHit);

  Rigidbody2D* body_ = nullptr;
  CircleCollider2D* collider_ = nullptr;
  BulletExplosion explosion_;
  bool isMoving_ = false;
  bool isDrill_ = false;
  bool isSettingUp_ = false;
  bool isTakingControl_ = false;
  bool isFree_ = true;
  bool isCheckPhysic_ = false;
};
