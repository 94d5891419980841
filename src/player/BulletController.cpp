/*
 * Takes one rocket through a repeating cycle: it settles in the launcher, waits out a delay,
 * launches, is steered and hits something, and SetupPosition then brings the same object back to
 * the muzzle. FixedUpdate reads the joystick, launches, turns and moves it. Update runs the
 * timers, keeps a resting rocket at the muzzle and cuts the drill's tunnel, while the trigger
 * callbacks decide what a contact does. isSettingUp_, isMoving_ and isCheckPhysic_ gate these
 * steps. Hit positions have to be read before SetupPosition, which moves the rocket away.
 */
#include "player/BulletController.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "core/LevelManage.h"
#include "objects/Burnable.h"
#include "objects/Character.h"
#include "objects/Explorable.h"
#include "objects/Sliceable.h"
#include "objects/SortingOrders.h"
#include "platform/Joystick.h"
#include "platform/Log.h"
#include "platform/SoleInstance.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "player/BulletUIManage.h"
#include "player/ExternalObjectManage.h"
#include "player/Facing.h"
#include "player/PlayerController.h"
#include "player/RocketRenderer.h"
#include "player/SegmentCut.h"

BulletController* BulletController::Instance = nullptr;

bool BulletController::IsReadyToLaunch() const {
  const BulletUIManage* shots = BulletUIManage::Instance;
  return !IsMoving() && !IsSettingUp() && IsFree() && shots && shots->canShoot();
}

namespace {

constexpr float kSteerThreshold = 0.02f;       // squared joystick deflection that fires or steers
constexpr float kTurnFraction = 0.25f;         // of the remaining angle, per physics step
constexpr float kControlDistanceSqr = 0.25f;   // steering starts 0.5 units from the muzzle
constexpr float kFirstSetupSeconds = 0.1f;     // ready again at a level's start
constexpr float kSetupSeconds = 0.5f;          // ready again after a shot
constexpr float kCheckLoseSeconds = 1.5f;
constexpr float kCheckLoseLongSeconds = 2.5f;  // levels that end slowly
constexpr float kDrillEffectSeconds = 0.3f;
constexpr float kReferenceAspect = 0.5625f;    // 9:16
constexpr float kDefaultCameraSize = 10.0f;    // the play area until the camera sizes it
constexpr Vector2 kNose{2.3f, 0.08f};          // in the rocket's own units
constexpr Vector2 kHitAim{0, 0.25f};           // characters are hit a little above their feet

bool IsPlaying() { return GameController::Instance && GameController::Instance->isPlaying; }
bool CanShoot() { return BulletUIManage::Instance && BulletUIManage::Instance->canShoot(); }
SoundLink* Sound() { return GameLinks::Get().sound; }
EffectsLink* Effects() { return GameLinks::Get().effects; }
ScreensLink* Screens() { return GameLinks::Get().screens; }
ExternalObjectManage* External() { return ExternalObjectManage::Instance; }

}  // namespace

void BulletController::ChangeBulletImg(const std::string& sprite) {
  bulletImg = sprite;
  // The name is kept even when there is no picture object to show it yet.
  if (RocketRenderer* picture = imageOb ? imageOb->GetComponent<RocketRenderer>() : nullptr) picture->SetPicture(sprite);
}

void BulletController::Awake() {
  // An object that does not become the sole instance stops here, with no parts built and no entry
  // in GameLinks.
  if (!ClaimSoleInstance(Instance, *this)) return;
  GameLinks::Get().rocket = this;
  // Has to come before SetupPosition, which uses imageOb and DrillObject without testing them for
  // null.
  BuildMissingParts();
  isFree_ = true;
  CalculateBound(kDefaultCameraSize);
  SetupPosition();
}

void BulletController::OnDestroy() {
  // An object that was turned away in Awake must not clear the pointers to the one in use.
  if (Instance != this) return;
  Instance = nullptr;
  if (GameLinks::Get().rocket == this) GameLinks::Get().rocket = nullptr;
}

// Adds only what is missing, so parts that were assigned beforehand are kept. Afterwards imageOb,
// DrillObject and ExplosionTrans are set, which the rest of the class relies on; drillAnimation
// can still be null when its skeleton fails to load, so its uses test for that.
void BulletController::BuildMissingParts() {
  GameObject& self = gameObject();
  Scene& scene = self.scene();
  self.tag = ObjectTag::Bullet;
  self.SetLayer(::Layers::kBullet);

  body_ = self.GetComponent<Rigidbody2D>();
  if (!body_) body_ = &self.AddComponent<Rigidbody2D>();
  body_->SetIsKinematic(true);
  collider_ = self.GetComponent<CircleCollider2D>();
  if (!collider_) collider_ = &self.AddComponent<CircleCollider2D>();
  collider_->SetTrigger(true);
  SetColliderMode(kNormalOffset, kNormalRadius);

  if (!imageOb) {
    imageOb = &scene.CreateObject("Image", &self);
    imageOb->AddComponent<RocketRenderer>();
    imageOb->transform().localScale = {1.5f, 1.5f};  // drawn larger than it collides, to read on a phone
  }
  if (!DrillObject) DrillObject = &scene.CreateObject("Drill", &self);
  if (!drillAnimation) drillAnimation = DrillObject->GetComponent<SkeletonAnimation>();
  if (!drillAnimation) {
    const SkeletonData::Loaded skeleton = SkeletonData::Load("drill");
    if (skeleton) {
      drillAnimation = &DrillObject->AddComponent<SkeletonAnimation>(skeleton.data);
      DrillObject->AddComponent<SkeletonRenderer>().sortingOrder = SortingOrders::kRocket;
    } else {
      Log::Error("rocket \"{}\": {}", self.name, skeleton.error);
    }
  }
  DrillObject->SetActive(false);
  if (!ExplosionTrans) {
    GameObject& nose = scene.CreateObject("Nose", &self);
    nose.transform().localPosition = kNose;
    ExplosionTrans = &nose.transform();
  }
}

void BulletController::SetColliderMode(Vector2 offset, float radius) {
  if (!collider_) return;
  collider_->SetOffset(offset);
  collider_->SetRadius(radius);
}

void BulletController::SetupNewLevel() {
  TurnOffDrill();
  // Set before SetupPosition, which picks the shorter delay by it. It stays set until Launch, so
  // another setup before the first shot is short too.
  isNewLevel = true;
  SetupPosition();
}

// Brings the rocket back to rest in the launcher and starts the delay before it can fire. Settle
// comes first because it changes the parent, and the position and facing are set last, under that
// new parent.
void BulletController::SetupPosition() {
  Settle();
  Deactive();
  if (ScreensLink* screens = Screens()) screens->ShowButtonDrill();
  isMoving_ = false;
  isSettingUp_ = true;
  timerDelaySetup = isNewLevel ? kFirstSetupSeconds : kSetupSeconds;
  if (body_) {
    body_->SetVelocity({});
    body_->SetAngularVelocity(0);
  }
  // The scale first: it turns the facing around, which the placing then sets.
  if (transform().localScale.x < 0) transform().localScale.x = -transform().localScale.x;
  PlaceAtMuzzle();
}

void BulletController::Settle() {
  isMoving_ = false;
  PlayerController* player = PlayerController::Instance;
  if (player) player->ShowGunLayerMask();
  // A rocket without a parent is one that Launch detached, so its scale is set afresh before it
  // goes back under the launcher.
  if (!gameObject().parent()) transform().localScale = {kLauncherScale, kLauncherScale};
  if (player && player->BulletDad()) gameObject().SetParent(&player->BulletDad()->gameObject());
  // Out of shots: Update counts this delay down and asks again at its end, so a shot gained in the
  // meantime avoids the loss.
  if (!CanShoot()) {
    checkLose = true;
    const bool longEnding = GameController::Instance && GameController::Instance->isWaitEndLevelLongTime;
    timerCheckLose = longEnding ? kCheckLoseLongSeconds : kCheckLoseSeconds;
  }
  // Every return to the launcher ends drill mode, so a drill lasts for one flight at most.
  TurnOffDrill();
  if (ExternalObjectManage* external = External()) external->TurnOffTrailRocket();
  if (SoundLink* sound = Sound()) sound->Stop_RocketRun();
}

// Called once by SetupPosition and then on each Update at rest, so the rocket follows the muzzle.
// Without a player or a muzzle transform it stays where it is.
void BulletController::PlaceAtMuzzle() {
  const PlayerController* player = PlayerController::Instance;
  if (!player || !player->bulletStartTrans) return;
  transform().SetPosition(player->BulletStartPosition());
  Facing::Set(transform(), Facing::Of(*player->bulletStartTrans));
}

// Does nothing during the setup delay, so Update clears isSettingUp_ before calling it. Launch
// calls it again once isMoving_ is set, which is what makes the flying picture appear.
void BulletController::Active() {
  if (isSettingUp_ || !IsPlaying()) return;
  ShowPicture();
  // Lets OnTriggerEnter2D act on contacts until Stop clears it.
  isCheckPhysic_ = true;
}

void BulletController::ShowPicture() {
  // In the launcher the player's loaded launcher stands for the rocket: its own picture, flame
  // and all, would stick out of the muzzle.
  imageOb->SetActive(isMoving_ && !isDrill_);
  DrillObject->SetActive(isMoving_ && isDrill_);
}

void BulletController::Deactive() {
  imageOb->SetActive(false);
  DrillObject->SetActive(false);
  if (ExternalObjectManage* external = External()) external->TurnOffTrailRocket();
}

// Works at rest and in flight. At rest the drill stays hidden with its idle animation and makes no
// sound; Launch then switches to the running animation.
void BulletController::TurnOnDrill() {
  isDrill_ = true;
  ShowPicture();
  SetColliderMode(kDrillOffset, kDrillRadius);
  if (drillAnimation) drillAnimation->SetAnimation(0, isMoving_ ? drillRun : drillIdle, true);
  if (isMoving_)
    if (SoundLink* sound = Sound()) sound->Play_Drill();
}

void BulletController::TurnOffDrill() {
  if (isDrill_) {
    isDrill_ = false;
    SetColliderMode(kNormalOffset, kNormalRadius);
    if (ExternalObjectManage* external = External()) external->TurnOFfDrillExternal();
    if (SoundLink* sound = Sound()) sound->StopDrill();
  }
  DrillObject->SetActive(false);
}

void BulletController::Tele(Vector2 position) {
  // While this is set StampDrill cuts nothing, so the jump itself leaves no tunnel.
  isTele = true;
  ExternalObjectManage* external = External();
  if (external) external->TurnOffTrailRocket();
  transform().SetPosition(position);
  // The next drill segment starts from here; with the old position it would cut a line across the
  // level to the new one.
  lastMousePosition = position;
  if (external) external->TurnOnTrailRocket();
  isTele = false;
}

void BulletController::CalculateBound(float size) {
  // The level's own box, the same on every screen: its 9:16 view around the level's centre.
  const Vector2 half{size * kReferenceAspect, size};
  // A size of 10 gives a half extent of 5.625 by 10, so the box runs from (-5.625, 10) at the top
  // left to (5.625, -10) at the bottom right.
  borderTopLeft = {-half.x, half.y};
  borderBotRight = {half.x, -half.y};
}

void BulletController::FixedUpdate() {
  if (isSettingUp_ || !IsPlaying()) return;
  const bool pressed = joystick && joystick->IsMouseDown();
  // The threshold is squared: a deflection of 0.1 gives 0.01 and is ignored, while 0.2 gives 0.04
  // and counts.
  if (pressed && joystick->DirectionSqrMagnitude() > kSteerThreshold) {
    if (isMoving_) {
      PlayerController* player = PlayerController::Instance;
      if (isTakingControl_) {
        moveDir = joystick->Direction().Normalized();
      } else if (player && player->isAimed &&
                 (transform().position() - player->BulletStartPosition()).SqrMagnitude() > kControlDistanceSqr) {
        // Only the hand-over happens in this step; the joystick sets the direction from the next
        // one on.
        isTakingControl_ = true;
        player->HideGunLayerMask();
      }
    } else {
      if (!CanShoot()) return;
      if (isFree_) Launch();
    }
    Facing::Set(transform(), Facing::TurnToward(Facing::Of(transform()), moveDir, kTurnFraction));
  }
  if (!isMoving_) {
    // The joystick has to be let go while the rocket rests, so holding it through a hit does not
    // fire the next shot. The setup delay returns earlier in this method, so a release is noticed
    // only once the delay is over.
    if (!pressed) isFree_ = true;
    return;
  }

  // From here on the rocket moves the way it points, which trails the joystick during a turn.
  // Until control is taken, the turn above is toward this same facing on later steps, so the
  // rocket flies straight.
  moveDir = Facing::Of(transform());
  // At 16 units/s and a step of 0.02 s this is 0.32 units.
  const Vector2 step = moveDir * (moveSpeed * static_cast<float>(Time::fixedDeltaTime()));
  // Where the collider will be once this step's move is applied: the edge stops the rocket
  // before it crosses, not one step beyond.
  const Vector2 center = collider_->bounds().center + step;
  if (center.x < borderTopLeft.x || center.x > borderBotRight.x || center.y < borderBotRight.y ||
      center.y > borderTopLeft.y) {
    // Returning from this branch skips MovePosition, so the step that would leave the box is not
    // taken.
    isMoving_ = false;
    DoExplore(false);
    return;
  }
  body_->MovePosition(transform().position() + step);
}

// Called from FixedUpdate with the joystick deflected, a shot left and the rocket free. isMoving_
// is set before Active, because ShowPicture shows nothing for a rocket at rest.
void BulletController::Launch() {
  if (SoundLink* sound = Sound()) sound->Play_RocketStart();
  isTakingControl_ = false;
  isFree_ = false;
  isMoving_ = true;
  moveDir = joystick->Direction().Normalized();

  // Off the launcher, keeping where it points on screen.
  const Vector2 facing = Facing::Of(transform());
  // The facing was read before this, since leaving the parent and flipping the scale can both
  // change it; it is written back last.
  gameObject().SetParent(nullptr);
  if (transform().localScale.x < 0) transform().localScale.x = -transform().localScale.x;
  Facing::Set(transform(), facing);

  if (PlayerController* player = PlayerController::Instance) {
    // FixedUpdate does not hand over the steering until this flag is true again.
    player->isAimed = false;
    player->DoAim(moveDir);
    player->Attack();
  }
  if (EffectsLink* effects = Effects()) effects->TurnOnMuzzle();
  if (ScreensLink* screens = Screens()) screens->HideButtonDrill();
  if (ExternalObjectManage* external = External()) external->TurnOnTrailRocket();
  Active();

  if (BulletUIManage::Instance) BulletUIManage::Instance->UpdateData();
  // From now on a return to the launcher takes the full 0.5 s instead of 0.1 s.
  isNewLevel = false;
  if (isDrill_ && drillAnimation) drillAnimation->SetAnimation(0, drillRun, true);
}

void BulletController::Update() {
  const float dt = static_cast<float>(Time::deltaTime());
  if (isSettingUp_) {
    timerDelaySetup -= dt;
    if (timerDelaySetup <= 0) {
      isSettingUp_ = false;
      if (IsPlaying()) Active();
    }
  }
  // Leaving the ground starts this countdown and touching it again stops and refills it, so short
  // gaps between pieces of ground do not make the effects flicker.
  if (willOffDrill) {
    offTimeEffectDrill -= dt;
    if (offTimeEffectDrill <= 0) {
      willOffDrill = false;
      if (ExternalObjectManage* external = External()) {
        external->TurnOffDrillGunEffect();
        external->TurnOFfDrillExternal();
      }
    }
  }

  const Vector2 position = transform().position();
  if (!isMoving_) {
    // Rides along with the player's aiming arm.
    lastMousePosition = position;
    PlaceAtMuzzle();
  } else if (isDrill_) {
    // Without a tunnel under way the first stamp is a single point. After that, each time Delay
    // runs out, a segment joins the last stamped position to the current one, so the pieces meet
    // end to end however far the rocket flew in between.
    if (!down) {
      down = true;
      cooldown = Delay;
      StampDrill(position, position);
      lastMousePosition = position;
    } else {
      cooldown -= dt;
      if (cooldown <= 0) {
        cooldown = Delay;
        StampDrill(lastMousePosition, position);
        lastMousePosition = position;
      }
    }
  } else if (down) {
    down = false;
    if (position != lastMousePosition) StampDrill(lastMousePosition, position);
  }

  // The countdown stands still while a rocket is in flight or play is halted. IsPlaying also makes
  // sure that GameController::Instance is not null for the call below.
  if (checkLose && IsPlaying() && !isMoving_) {
    timerCheckLose -= dt;
    if (timerCheckLose <= 0) {
      checkLose = false;
      if (!CanShoot()) GameController::Instance->LoseLevelImdediately();
    }
  }
}

// Called before a hit is handled, so a second contact in the same physics step is turned away at
// the top of OnTriggerEnter2D.
void BulletController::Stop() {
  isCheckPhysic_ = false;
  isMoving_ = false;
}

// Reads the nose's position, so it has to run before SetupPosition takes the rocket back to the
// muzzle.
void BulletController::Blast() {
  if (EffectsLink* effects = Effects()) effects->TurnOnExplore(ExplosionTrans->position());
  if (SoundLink* sound = Sound()) sound->Play_Explore();
}

void BulletController::ReturnAndCut() {
  // Kept before the return, so the cut is made where the rocket hit and not at the muzzle. Both
  // ends are the same point, which makes it a single stamp.
  const Vector2 nose = ExplosionTrans->position();
  SetupPosition();
  Stamp(nose, nose);
}

// From the rocket to just above the object's origin, not normalised, so the push grows with the
// distance. A rocket at (1, 0) and an object at (2, 0) give (1, 0.25). It has to be taken before
// the rocket returns to the launcher.
Vector2 BulletController::HitVector(const GameObject& object) {
  v2Temp = object.transform().position() + kHitAim;
  dirTemp = v2Temp - transform().position();
  return dirTemp;
}

void BulletController::ShotFailed() {
  if (LevelManage::Instance && LevelManage::Instance->lvMap) LevelManage::Instance->lvMap->OnPlayerShotFailed();
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnShotFailed();
}

void BulletController::OnTriggerEnter2D(Collider2D& other) {
  if (!isMoving_ || !isCheckPhysic_) return;
  GameObject& object = other.gameObject();
  const ObjectTag ownTag = gameObject().tag;
  switch (object.tag) {
    case ObjectTag::Enemy: {
      Stop();
      const Vector2 hit = HitVector(object);
      Character* enemy = object.GetComponentInParent<Character>();
      if (enemy) enemy->TakeDamage(ownTag, hit * force);
      // A direct hit is passed on, so the shot does not count as failed when the area blast finds
      // nobody else.
      Explode(false, enemy != nullptr);
      return;
    }
    case ObjectTag::Rope: {
      Stop();
      Blast();
      ReturnAndCut();
      Sliceable* rope = object.GetComponentInParent<Sliceable>();
      if (Rigidbody2D* segment = other.attachedRigidbody(); rope && segment) rope->Slice(*segment);
      ShotFailed();
      return;
    }
    case ObjectTag::TNT:
    case ObjectTag::GasTank:
      Stop();
      // The explosive's own Explore takes the place of the rocket's area blast here: no crater is
      // stamped and no failed shot is reported.
      if (Explorable* explosive = object.GetComponentInParent<Explorable>()) explosive->Explore();
      Blast();
      SetupPosition();
      return;
    case ObjectTag::Rock: {
      Stop();
      const Vector2 hit = HitVector(object);
      if (Rigidbody2D* rock = other.attachedRigidbody()) {
        // Released first, because a kinematic body does not respond to forces.
        rock->SetIsKinematic(false);
        rock->AddForce(hit * (force * BulletExplosion::kBodyPushFactor), ForceMode2D::Force);
      }
      Blast();
      ShotFailed();
      ReturnAndCut();
      return;
    }
    case ObjectTag::Shield:
    case ObjectTag::Unbreakable:
    case ObjectTag::KillCharacter:
    case ObjectTag::TNT2:
    case ObjectTag::ReflectLaser:
      Stop();
      DoExplore(false);
      return;
    case ObjectTag::Ground:
      // A drill is not stopped by ground: isMoving_ stays set, and Update goes on cutting the
      // tunnel as it flies.
      if (isDrill_) {
        if (ExternalObjectManage* external = External()) external->TurnOnDrillExternal();
        return;
      }
      Stop();
      DoExplore(true);
      return;
    case ObjectTag::Player:
      // Right after launch the rocket may still pass through its own player.
      if (!isTakingControl_) return;
      Stop();
      Blast();
      ReturnAndCut();
      if (Character* player = object.GetComponentInParent<Character>()) player->TakeDamage(ownTag);
      ShotFailed();
      return;
    case ObjectTag::Hostage:
      Stop();
      if (Character* hostage = object.GetComponentInParent<Character>()) hostage->TakeDamage(ownTag);
      Blast();
      ReturnAndCut();
      return;
    case ObjectTag::IceBar:
      // A drill burns the bar and flies on; a plain rocket ends its flight here.
      if (isDrill_) {
        BurnIceBar(object);
        return;
      }
      // Contacts stay on: the rocket still reacts to what it touches next.
      isMoving_ = false;
      BurnIceBar(object);
      if (EffectsLink* effects = Effects()) effects->TurnOnExplore(ExplosionTrans->position());
      ReturnAndCut();
      if (SoundLink* sound = Sound()) sound->Play_Explore();
      return;
    default:
      return;
  }
}

void BulletController::OnTriggerStay2D(Collider2D& other) {
  if (!isDrill_ || !isMoving_ || other.gameObject().tag != ObjectTag::Ground) return;
  if (ExternalObjectManage* external = External()) {
    external->TurnOnDrillGunEffect();
    external->TurnOnDrillExternal();
  }
  willOffDrill = false;
  offTimeEffectDrill = kDrillEffectSeconds;
}

void BulletController::OnTriggerExit2D(Collider2D& other) {
  // Only starts the countdown in Update. If another piece of ground is still touched,
  // OnTriggerStay2D cancels it again.
  if (isDrill_ && other.gameObject().tag == ObjectTag::Ground) willOffDrill = true;
}

// The centre is worked out first, because ReturnAndCut moves both the nose and the collider. The
// area blast then runs in a sequence that holds its own copy of that centre.
void BulletController::Explode(bool isExplosionTrans, bool enemyHit) {
  Log::Info("Bullet: Explore");
  Vector2 center;
  if (isExplosionTrans) {
    center = ExplosionTrans->position();
  } else {
    center = collider_->bounds().center;
    if (isDrill_) {
      // Back from the big drill circle's centre toward the rocket's body.
      const Vector2 facing = Facing::Of(transform());
      const Vector2 scale = transform().lossyScale();
      const float radius = collider_->radius();
      // With a radius of 1.2, a scale of 0.5 and the rocket facing right, the centre moves 0.6 to
      // the left. The scale is taken without its sign, since a mirrored rocket would otherwise
      // shift forward.
      center -= Vector2{facing.x * radius * std::abs(scale.x), facing.y * radius * std::abs(scale.y)};
    }
  }
  Blast();
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnExplosion(center, ObjectTag::Bullet);
  ReturnAndCut();
  StartSequence(ExploreAreaIE(center, enemyHit));
}

Sequence BulletController::ExploreAreaIE(Vector2 center, bool enemyHit) {
  // After the crater has been cut.
  co_await NextFrame();
  const BulletExplosion::Settings settings{force, EnemyLayer, EnemyAndGroundLayer, gameObject().tag};
  const int hits = explosion_.Apply(center, kRocketBlastRadius, settings);
  // The shot failed only if neither the direct hit nor the blast reached anyone.
  if (hits == 0 && !enemyHit) ShotFailed();
}

void BulletController::Stamp(Vector2 from, Vector2 to) { CutSegment(StampTex, Size, Stretch, Layers, from, to, lastAngle); }

void BulletController::StampDrill(Vector2 from, Vector2 to) {
  if (isTele) return;
  // The drill's stamp takes its x size from sizeDrill and shares the y size with the plain one.
  CutSegment(StampTexDril, {sizeDrill.x, Size.y}, Stretch, Layers, from, to, lastAngle);
}

void BulletController::DoStamp(Vector2 from, Vector2 to) {
  // Both points are copies given by the caller, so bringing the rocket back first does not move
  // the cut.
  SetupPosition();
  Stamp(from, to);
}
