#pragma once
// The player character: stands where the level puts it, holds a rocket launcher (or, for one
// shot, a drill launcher), turns to face each shot, reacts to winning, losing and dying, and
// dies when something hits it hard enough. It reads no input: the rocket tells it when to aim
// and fire. Reached through `Instance`; a second player destroys its own object.

#include <string>
#include <vector>

#include "core/GameLinks.h"
#include "objects/Character.h"
#include "platform/Vector2.h"
#include "platform/render/SkeletonAnimation.h"

class BulletController;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
struct Collision2D;

class PlayerController : public Character, public PlayerLink {
 public:
  static PlayerController* Instance;
  static constexpr float kShieldSeconds = 0.4f;

  // Set in the scene. What is left unset is made at creation: the "player" skeleton, a dynamic
  // body and a box collider, the aim pivot on the skeleton's "gun" bone with the muzzle, the
  // rocket holder and the launcher masks under it, and the shot marker.
  SkeletonAnimation* anim = nullptr;
  BulletController* bullet = nullptr;  // the rocket; BulletController::Instance when unset
  std::vector<std::string> idles{"Idle", "Idle2"};
  std::vector<std::string> idleDrills{"IdleDrill", "IdleDrill2"};
  std::vector<std::string> attacks{"Attack", "Attack2"};
  std::vector<std::string> attackDrills{"AttackDrill"};
  std::vector<std::string> dies{"Die", "Die2"};
  std::vector<std::string> dieToxics{"DieToxic"};      // killed by toxic water
  std::vector<std::string> wins{"Win", "Win2"};
  std::vector<std::string> winsLoop{"WinLoop", "WinLoop2"};  // entry i loops after win i
  std::vector<std::string> loses{"Lose", "Lose2"};
  std::string normalToDrill = "change";  // the weapon-change clip
  Transform* bulletStartTrans = nullptr;  // muzzle point where the rocket waits and starts
  Transform* bulletDadTrans = nullptr;    // holder of the waiting rocket
  Transform* aimTrans = nullptr;          // pivot of arm and launcher; its facing is the aim
  Transform* BulletTrans = nullptr;       // put at the muzzle, turned to the shot once aimed
  GameObject* normalSpriteMask = nullptr;  // shows the launcher in hand
  GameObject* drillSpriteMask = nullptr;
  std::vector<GameObject*> listSpriteMask;     // one launcher mask per gun id
  std::vector<Transform*> listBulletStartPos;  // one muzzle point per gun id
  // The selected gun, set by the skin and gun catalogue: its id, its name, which names its
  // skeleton attachments, and the name of its rocket picture.
  int selectedGunId = 0;
  std::string selectedGunName = "bazooka";
  std::string selectedBulletImage = "rocketBazooka";

  // Run-time state.
  Vector2 normalDirAim{1, 0};  // rest facing of aimTrans in the player's own space
  Transform* normalSpriteMaskTrans = nullptr;
  Transform* drillSpriteMaskTrans = nullptr;
  SlotHandle rocketSlot;   // "rocket"
  SlotHandle rocketSlot2;  // "00/gun"
  SlotHandle drillSlot1;   // "00/drill1"
  SlotHandle drillSlot2;   // "00/drill2"
  bool canIdle = true;     // false after a win or loss reaction
  bool isIdle = false;     // the arm drifts back to rest
  bool isAimed = false;    // the last aim has completed; cleared by the rocket at launch
  bool hasDrillGun = false;
  bool isChangedGun = false;
  bool isOffGun = false;   // the launcher is drawn without its rocket
  bool isFlipLeft = false;
  bool IsFlip = false;
  int indexWinAnimation = 0;
  float shieldTimer = 0.0f;  // seconds; no harm while above 0

  // Places the player for a new level and puts the rocket back into the launcher. A negative
  // horizontal scale of `pos` faces the player left.
  void SetupPosition(const Transform& pos);
  // Faces and turns the arm toward a shot at once; isAimed is set on the next frame.
  void DoAim(Vector2 moveDir);
  void ChangeToDrill();
  void ChangeToNormal();
  void ShowGunLayerMask();
  void HideGunLayerMask();
  void FlipLeft();
  void FlipRight();
  // Applies the selected gun: its launcher mask, its muzzle point and its rocket picture.
  void UpdateGunMaskAndStartPos();
  Vector2 BulletStartPosition() const;
  Transform* BulletDad() const { return bulletDadTrans; }

  void Idle() override;
  void Attack() override;
  void Scared() override;
  void Win() override;
  void Lose() override;
  void Dead(ObjectTag killerTag) override;
  void TakeDamage(ObjectTag killerTag) override;
  // Explosions push the player through its body instead.
  void TakeDamage(ObjectTag /*killerTag*/, Vector2 /*force*/) override {}
  void TurnOffDrillEffects() override;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  BulletController* Rocket() const;
  void BuildMissingParts();
  // Plays a random animation of the list; its index, or -1 when there is none to play.
  int PlayRandom(const std::vector<std::string>& names, bool loop);
  float Duration(const std::vector<std::string>& names, int index) const;
  void OnSkeletonEvent(const std::string& eventName);
  Sequence DoAimIE(Vector2 moveDir);

  Rigidbody2D* rigidbody_ = nullptr;
  Collider2D* collider_ = nullptr;
  int eventListener_ = 0;
};
