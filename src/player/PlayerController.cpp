/*
 * Runs the player through a level: placing, aiming, firing, changing launcher, winning and dying.
 * State lives in a few flags: Idle runs only while bIsAlive and canIdle hold, isIdle lets Update
 * swing the arm back to rest, and hasDrillGun selects clips, masks and slots. Actions play a clip
 * and use Invoke to continue after its length, so the delayed steps check the flags again.
 * LateUpdate then draws the launcher from those flags and the rocket's state. SetupPosition must
 * run before each new attempt, since it restores what Win, Lose and Dead switched off.
 */
#include "player/PlayerController.h"

#include <cmath>
#include <optional>

#include "core/GameController.h"
#include "objects/Layers.h"
#include "objects/SortingOrders.h"
#include "platform/Log.h"
#include "platform/SoleInstance.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "player/BulletController.h"
#include "player/ExternalObjectManage.h"
#include "player/Facing.h"

PlayerController* PlayerController::Instance = nullptr;

namespace {

constexpr float kIdleAimFraction = 0.25f;  // of the way back to rest, per frame
constexpr float kLaughDelay = 0.2f;
constexpr int kLaughingWin = 1;            // the win animation that laughs
// Where the launcher's mouth is on the "gun" bone, and the body's size; world units.
constexpr Vector2 kMuzzleOnGun{0.3f, 0.035f};
constexpr Vector2 kBodySize = kCharacterBodySize;
// Launcher mask scales in the idle and aimed poses.
constexpr Vector2 kNormalMaskIdle{0.3307f, 0.3307f};
constexpr Vector2 kNormalMaskAimed{0.3307f, 0.5307f};
constexpr Vector2 kDrillMaskIdle{0.348f, 0.334f};
constexpr Vector2 kDrillMaskAimed{0.348f, 0.534f};

// A contact kills the player when the squared relative speed exceeds the limit of the other
// body's tag (a negative limit: always).
struct ContactRule {
  ObjectTag other;
  float limit;
  ObjectTag killerTag;
  bool impactSound;
};
// Limits are squared speeds: 4.5 is about 2.12 units per second, so landing on ground at 2
// (squared 4) is survived and at 2.2 (squared 4.84) it kills. A tag without a row is harmless.
// Touching a living enemy is reported with the same killer tag as touching a dead one.
constexpr ContactRule kContactRules[] = {
    {ObjectTag::Ground, 4.5f, ObjectTag::Ground, false},
    {ObjectTag::Rock, 4.5f, ObjectTag::Rock, true},
    {ObjectTag::TNT2, 1.0f, ObjectTag::TNT2, true},
    {ObjectTag::GasTank, 1.0f, ObjectTag::GasTank, true},
    {ObjectTag::Water_Toxic, -1.0f, ObjectTag::Water_Toxic, false},
    {ObjectTag::Enemy, 3.0f, ObjectTag::EnemyDead, false},
    {ObjectTag::EnemyDead, 3.0f, ObjectTag::EnemyDead, false},
};

bool IsWin() { return GameController::Instance && GameController::Instance->isWin; }
SoundLink* Sound() { return GameLinks::Get().sound; }
ExternalObjectManage* External() { return ExternalObjectManage::Instance; }

void ShowChangeEffect() {
  if (EffectsLink* effects = GameLinks::Get().effects) effects->TurnOnChangeWeapon();
}
void PlayReload() {
  if (SoundLink* sound = Sound()) sound->PLay_ReloadGun();
}
void Show(SlotHandle& slot, std::string_view attachment) {
  if (slot) slot.SetAttachment(attachment);
}
void SetScale(Transform* transform, Vector2 scale) {
  if (transform) transform->localScale = scale;
}

}  // namespace

void PlayerController::Awake() {
  if (!ClaimSoleInstance(Instance, *this)) return;
  GameLinks::Get().player = this;
  // Comes before the rest of the setup, because the lines below use aimTrans without a null check
  // and cache the masks' transforms.
  BuildMissingParts();

  canIdle = true;
  if (anim) eventListener_ = anim->AddEventListener([this](const std::string& eventName) { OnSkeletonEvent(eventName); });
  rigidbody_ = gameObject().GetComponent<Rigidbody2D>();
  collider_ = gameObject().GetComponent<Collider2D>();
  normalSpriteMaskTrans = normalSpriteMask ? &normalSpriteMask->transform() : nullptr;
  drillSpriteMaskTrans = drillSpriteMask ? &drillSpriteMask->transform() : nullptr;
  // The pivot's rotation at this moment becomes the rest direction that Update returns to and
  // LateUpdate measures from.
  normalDirAim = Facing::FromDegrees(aimTrans->localRotation);
  Idle();
  if (anim) {
    rocketSlot = anim->FindSlot("rocket");
    rocketSlot2 = anim->FindSlot("00/gun");
    drillSlot1 = anim->FindSlot("00/drill1");
    drillSlot2 = anim->FindSlot("00/drill2");
  }
  shieldTimer = kShieldSeconds;
}

void PlayerController::OnDestroy() {
  // A duplicate registered neither the link nor the listener, so it has nothing to undo.
  if (Instance != this) return;
  Instance = nullptr;
  if (GameLinks::Get().player == this) GameLinks::Get().player = nullptr;
  // The listener captures this object and must not outlive it.
  if (anim && eventListener_) anim->RemoveEventListener(eventListener_);
}

void PlayerController::BuildMissingParts() {
  GameObject& self = gameObject();
  Scene& scene = self.scene();
  self.tag = ObjectTag::Player;
  self.SetLayer(Layers::kPlayer);

  if (!anim) anim = self.GetComponent<SkeletonAnimation>();
  if (!anim) {
    const SkeletonData::Loaded skeleton = SkeletonData::Load("player");
    if (skeleton)
      anim = &self.AddComponent<SkeletonAnimation>(skeleton.data);
    else
      Log::Error("player \"{}\": {}", self.name, skeleton.error);
  }
  if (anim && !self.GetComponent<SkeletonRenderer>()) self.AddComponent<SkeletonRenderer>().sortingOrder = SortingOrders::kCharacter;
  if (!self.GetComponent<Rigidbody2D>()) self.AddComponent<Rigidbody2D>();
  // Raised by half its height, so the box's lower edge lies at the object's origin, where the feet
  // are.
  if (!self.GetComponent<Collider2D>()) self.AddComponent<BoxCollider2D>(kBodySize).SetOffset({0, kBodySize.y / 2});

  if (!aimTrans) {
    GameObject& aim = scene.CreateObject("Aim", &self);
    const std::optional<SkeletonMatrix> gunBone = anim ? anim->BoneWorld("gun") : std::nullopt;
    // The pivot sits on the gun bone so that arm and muzzle turn about the same point; without a
    // skeleton or that bone, a fixed height is used.
    aim.transform().localPosition = gunBone ? gunBone->origin() : Vector2{0, 0.67f};
    aimTrans = &aim.transform();
  }
  GameObject& aim = aimTrans->gameObject();
  if (!bulletStartTrans) {
    GameObject& muzzle = scene.CreateObject("BulletStart", &aim);
    muzzle.transform().localPosition = kMuzzleOnGun;
    bulletStartTrans = &muzzle.transform();
  }
  if (!bulletDadTrans) bulletDadTrans = &scene.CreateObject("RocketHolder", &aim).transform();
  if (!BulletTrans) BulletTrans = &scene.CreateObject("BulletTrans", &self).transform();
  if (!normalSpriteMask) normalSpriteMask = &scene.CreateObject("GunMask", &aim);
  if (!drillSpriteMask) {
    drillSpriteMask = &scene.CreateObject("DrillMask", &aim);
    drillSpriteMask->SetActive(false);
  }
  // Filled after the mask and muzzle exist, so that gun 0 in UpdateGunMaskAndStartPos resolves to
  // the built parts.
  if (listSpriteMask.empty()) listSpriteMask = {normalSpriteMask};
  if (listBulletStartPos.empty()) listBulletStartPos = {bulletStartTrans};
}

BulletController* PlayerController::Rocket() const { return bullet ? bullet : BulletController::Instance; }

// Returns the index of the clip played, or -1 if there is none. Callers pass the index to
// Duration, which answers 0 for -1, so their follow-up step is still scheduled, only without a
// delay.
int PlayerController::PlayRandom(const std::vector<std::string>& names, bool loop) {
  if (!anim || names.empty()) return -1;
  const int index = Engine::Current().random().Between(0, static_cast<int>(names.size()) - 1);
  anim->SetAnimation(0, names[static_cast<size_t>(index)], loop);
  return index;
}

float PlayerController::Duration(const std::vector<std::string>& names, int index) const {
  if (!anim || index < 0 || index >= static_cast<int>(names.size())) return 0.0f;
  return anim->Duration(names[static_cast<size_t>(index)]);
}

// The flags are restored before Idle is called, because Idle returns early for a dead player or
// after a win or loss. hasDrillGun is cleared first too, so that a normal idle clip is chosen.
void PlayerController::SetupPosition(const Transform& pos) {
  if (collider_) collider_->SetEnabled(true);
  canIdle = true;
  isOffGun = false;
  bIsAlive = true;
  thisTrans = &transform();
  shieldTimer = kShieldSeconds;
  if (hasDrillGun) {
    hasDrillGun = false;
    ShowGunLayerMask();
  }
  Idle();

  transform().SetPosition(pos.position());
  transform().SetRotation(0);
  if (rigidbody_) {
    rigidbody_->SetVelocity({});
    rigidbody_->SetAngularVelocity(0);
  }
  // A start marker mirrored in the world makes the player face left.
  if (pos.lossyScale().x < 0)
    FlipLeft();
  else
    FlipRight();
  // Comes last, when the player's position and side are final.
  if (BulletController* rocket = Rocket()) rocket->SetupPosition();
}

void PlayerController::FlipLeft() {
  // The sign changes only when it is on the wrong side, so repeated calls do not flip the player
  // back, and the scale's magnitude is kept.
  if (transform().localScale.x > 0) transform().localScale.x = -transform().localScale.x;
  isFlipLeft = IsFlip = true;
}

void PlayerController::FlipRight() {
  if (transform().localScale.x < 0) transform().localScale.x = -transform().localScale.x;
  isFlipLeft = IsFlip = false;
}

// Turns the body first and the arm second: Facing::Set converts the direction through the mirrored
// parent, so a flip afterwards would mirror the arm away from the target. Only a direction with a
// positive x faces right; straight up or down faces left.
void PlayerController::DoAim(Vector2 moveDir) {
  const Vector2 position = transform().position();
  const Vector2 checkPoint = position + moveDir.Normalized();
  if (checkPoint.x > position.x)
    FlipRight();
  else
    FlipLeft();
  // Set through the mirrored body, so that the arm points along moveDir on screen.
  Facing::Set(*aimTrans, moveDir);
  StartSequence(DoAimIE(moveDir));
}

Sequence PlayerController::DoAimIE(Vector2 moveDir) {
  // The masks, the launch transform and isAimed follow one frame after the arm has turned.
  co_await NextFrame();
  SetScale(normalSpriteMaskTrans, kNormalMaskAimed);
  SetScale(drillSpriteMaskTrans, kDrillMaskAimed);
  BulletTrans->SetPosition(BulletStartPosition());
  // BulletTrans hangs on the body and not on the arm, so it needs the muzzle's position and the
  // direction set separately.
  Facing::Set(*BulletTrans, moveDir);
  isAimed = true;
}

Vector2 PlayerController::BulletStartPosition() const { return bulletStartTrans->position(); }

// Switches on one mask and the other off according to hasDrillGun, so callers must set that flag
// first.
void PlayerController::ShowGunLayerMask() {
  Log::Info("Show sprite mask GUN");
  SetActive(drillSpriteMask, hasDrillGun);
  SetActive(normalSpriteMask, !hasDrillGun);
}

void PlayerController::HideGunLayerMask() {
  Log::Info("Hide sprite mask GUN");
  SetActive(normalSpriteMask, false);
  SetActive(drillSpriteMask, false);
}

void PlayerController::UpdateGunMaskAndStartPos() {
  // A player without per-gun masks keeps its one launcher mask and muzzle; the picture changes.
  if (!listSpriteMask.empty()) {
    const int count = static_cast<int>(listSpriteMask.size());
    // With three masks, an id of 5 or -1 falls back to gun 0.
    const size_t gun = static_cast<size_t>(selectedGunId < 0 || selectedGunId >= count ? 0 : selectedGunId);
    // The old mask goes off before the pointer moves on, or it would stay visible. The cached
    // transform is renewed as well, because the pose scales are written through it.
    SetActive(normalSpriteMask, false);
    normalSpriteMask = listSpriteMask[gun];
    normalSpriteMaskTrans = normalSpriteMask ? &normalSpriteMask->transform() : nullptr;
    SetActive(normalSpriteMask, true);
    // The muzzle list may be shorter or have gaps; the current muzzle then stays in use.
    if (gun < listBulletStartPos.size() && listBulletStartPos[gun]) bulletStartTrans = listBulletStartPos[gun];
  }
  if (BulletController* rocket = Rocket()) rocket->ChangeBulletImg(selectedBulletImage);
}

void PlayerController::Idle() {
  // Stops the delayed calls from Attack and the launcher changes from replacing a death, win or
  // lose clip.
  if (!bIsAlive || !canIdle) return;
  isIdle = true;
  if (rigidbody_) rigidbody_->SetConstraints(RigidbodyConstraints2D::None);
  if (hasDrillGun) {
    PlayRandom(idleDrills, true);
    SetActive(drillSpriteMask, true);
    SetScale(normalSpriteMaskTrans, kNormalMaskIdle);
  } else {
    PlayRandom(idles, true);
    SetScale(drillSpriteMaskTrans, kDrillMaskIdle);
  }
}

void PlayerController::Attack() {
  isIdle = false;
  // Rotation stays locked during the shot; Idle releases it.
  if (rigidbody_) rigidbody_->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  if (!hasDrillGun) {
    const int index = PlayRandom(attacks, false);
    Invoke([this] { Idle(); }, Duration(attacks, index));
    return;
  }
  // The drill launcher is good for one shot.
  const int index = PlayRandom(attackDrills, false);
  Invoke(
      [this] {
        // hasDrillGun is still set here, so Idle begins a drill idle. For a living player
        // ChangeToNormal then replaces it with the change clip and schedules another Idle, which
        // picks a normal one.
        Idle();
        ChangeToNormal();
      },
      Duration(attackDrills, index));
}

void PlayerController::ChangeToDrill() {
  hasDrillGun = true;
  BulletController* rocket = Rocket();
  if (rocket) {
    // Holds the rocket back until the change clip has ended. LateUpdate treats a rocket that is
    // being set up as not loaded, so the drill's slots stay empty meanwhile.
    rocket->SetIsSettingUp(true);
    rocket->Deactive();
  }
  ShowGunLayerMask();
  if (anim) anim->SetAnimation(0, normalToDrill, false);
  if (ExternalObjectManage* external = External()) external->TurnOnDrillGunEffect();
  ShowChangeEffect();
  PlayReload();
  Invoke(
      [this] {
        Idle();
        // Looked up again, since the rocket may have changed or gone while the clip played.
        if (BulletController* ready = Rocket()) {
          ready->Active();
          ready->SetIsSettingUp(false);
        }
      },
      anim ? anim->Duration(normalToDrill) : 0.0f);
}

void PlayerController::ChangeToNormal() {
  hasDrillGun = false;
  // A dead player gets no change clip, so the death animation keeps running; the effects are
  // switched in either case.
  if (bIsAlive && anim) {
    anim->SetAnimation(0, normalToDrill, false);
    Invoke([this] { Idle(); }, anim->Duration(normalToDrill));
  }
  ShowChangeEffect();
  if (ExternalObjectManage* external = External()) external->TurnOffDrillGunEffect();
  PlayReload();
}

// The same event name has two meanings. Within the "change" clip it marks the gun as changed. In
// other clips it toggles isOffGun: the first event makes LateUpdate draw the empty launcher, the
// next one ends that and clears the rocket slot.
void PlayerController::OnSkeletonEvent(const std::string& eventName) {
  if (eventName != "change") return;
  if (anim && anim->CurrentAnimation() == "change") {
    isChangedGun = true;
    Log::Info("Player: gun changed");
    return;
  }
  Log::Info("Gun off called");
  if (isOffGun) {
    isOffGun = false;
    if (rocketSlot) rocketSlot.ClearAttachment();
  } else {
    isOffGun = true;
  }
}

void PlayerController::Win() {
  if (!bIsAlive) return;
  // Clearing canIdle keeps pending Idle calls from cutting the win clip short; SetupPosition
  // allows idling again.
  canIdle = isIdle = isOffGun = false;
  const int index = PlayRandom(wins, false);
  indexWinAnimation = index;
  if (index == kLaughingWin)
    Invoke(
        [] {
          // Asked again after the delay, because the win may no longer stand by then.
          if (SoundLink* sound = Sound(); sound && IsWin()) sound->Play_Laugh();
        },
        kLaughDelay);
  Invoke(
      [this, index] {
        // Clips pair up by index: after wins[1] comes winsLoop[1]. An index without a partner
        // starts no loop.
        if (bIsAlive && IsWin() && anim && index >= 0 && index < static_cast<int>(winsLoop.size()))
          anim->SetAnimation(0, winsLoop[static_cast<size_t>(index)], true);
      },
      Duration(wins, index));
}

void PlayerController::Lose() {
  if (!bIsAlive) return;
  canIdle = isIdle = isOffGun = false;
  PlayRandom(loses, false);
  if (BulletController* rocket = Rocket()) rocket->Deactive();
}

// Only stops the arm from drifting back to rest; the next successful Idle resumes it.
void PlayerController::Scared() { isIdle = false; }

void PlayerController::Dead(ObjectTag killerTag) {
  if (!bIsAlive) return;
  Character::Dead(killerTag);
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnKilled(gameObject().name, killerTag);
  isIdle = isOffGun = false;
  // A body without its collider causes no further contacts; SetupPosition turns it on again.
  if (collider_) collider_->SetEnabled(false);
  PlayRandom(killerTag == ObjectTag::Water_Toxic ? dieToxics : dies, false);
  if (SoundLink* sound = Sound()) sound->Play_Dead();
}

void PlayerController::TakeDamage(ObjectTag killerTag) {
  // The shield, started in Awake and SetupPosition, blocks damage only on this path; a direct call
  // to Dead ignores it.
  if (shieldTimer > 0) return;
  Dead(killerTag);
  if (GameController::Instance) GameController::Instance->LoseLevel();
}

void PlayerController::TurnOffDrillEffects() {
  if (ExternalObjectManage* external = External()) {
    external->TurnOFfDrillExternal();
    external->TurnOffDrillGunEffect();
  }
}

void PlayerController::Update() {
  if (shieldTimer > 0) shieldTimer -= static_cast<float>(Time::deltaTime());
  if (isIdle) {
    const Vector2 aim = Facing::FromDegrees(aimTrans->localRotation);
    // Covers a quarter of the remaining angle each frame, so an arm 40 degrees off rest goes to
    // 30, then 22.5. The pace follows the frame rate, not the clock.
    aimTrans->localRotation = Facing::Degrees(Facing::TurnToward(aim, normalDirAim, kIdleAimFraction));
  }
}

// Each branch writes all four slots, so no picture from an earlier state is left behind. This runs
// every frame, which makes the flags and the rocket's state decide the launcher's look.
void PlayerController::LateUpdate() {
  if (!anim) return;
  // The arm follows the aim pivot, measured from its rest direction.
  anim->SetBoneRotationOffset("gun", std::remainder(aimTrans->localRotation - Facing::Degrees(normalDirAim), 360.0f));
  // Out of the launcher, the rocket is its own picture: the launcher is drawn empty meanwhile.
  const BulletController* rocket = Rocket();
  // Without any rocket the launcher counts as loaded and is drawn full.
  const bool loaded = !rocket || (!rocket->IsMoving() && !rocket->IsSettingUp());
  // A normal launcher is drawn empty while its rocket is away; the drill launcher keeps its own
  // picture and loses only the two drill parts.
  if (isOffGun || (!loaded && !hasDrillGun)) {
    Show(rocketSlot, {});
    Show(drillSlot1, {});
    Show(drillSlot2, {});
    Show(rocketSlot2, selectedGunName);
  } else if (hasDrillGun) {
    Show(rocketSlot, "00/drill");
    Show(rocketSlot2, {});
    Show(drillSlot2, loaded ? "00/drill2" : "");
    Show(drillSlot1, loaded ? "00/drill1" : "");
  } else {
    Show(rocketSlot, selectedGunName);
    Show(rocketSlot2, {});
    Show(drillSlot1, {});
    Show(drillSlot2, {});
  }
}

void PlayerController::OnCollisionEnter2D(const Collision2D& collision) {
  if (!bIsAlive) return;
  const ObjectTag other = collision.gameObject->tag;
  // Squared to match the limits in the table, which also saves a square root.
  const float speedSqr = collision.relativeVelocity.SqrMagnitude();
  for (const ContactRule& rule : kContactRules) {
    if (rule.other != other) continue;
    if (speedSqr > rule.limit) {
      // Comes before TakeDamage, so a hard hit is heard even when the shield absorbs it.
      if (rule.impactSound)
        if (SoundLink* sound = Sound()) sound->Play_ImpactRock();
      TakeDamage(rule.killerTag);
    }
    // The row for this tag has decided, whether or not the hit was hard enough.
    return;
  }
}
