#pragma once
// The player character shown outside the levels (the shop's preview figure, the home figure): a
// skeletal figure that plays a one-shot animation, then cycles through its idle animations at
// random, and holds the displayed gun of the catalogue in the "rocket" slot, or in "00/gun"
// while the gun is off (the animation event "change" toggles that). A preview rocket, when set,
// can be fired after the one-shot starts.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"

class ShopBullet;

class CharacterDisplay : public Component {
 public:
  SkeletonAnimation* anim = nullptr;  // the object's own when unset
  std::shared_ptr<const SkeletonData> animDataAsset;  // what an invalid `anim` is initialised with
  std::string startAnim = "Appear";
  // Element 0 is the resting idle, which loops; the others play once.
  std::vector<std::string> idleAnims{"Idle", "Idle2", "IdleGunOff"};
  std::string attackAnimation = "Attack";
  ShopBullet* shopBullet = nullptr;  // may be absent

  bool canChange = false;  // the idle cycle may change the animation
  SlotHandle rocketSlot;   // "rocket": the gun with its rocket loaded
  SlotHandle gunOffSlot;   // "00/gun": the gun without the rocket
  bool isOffGun = false;
  bool isChangeFirst = false;  // the next idle change returns to the resting idle
  int currentIndex = 0;        // the idle animation playing
  float waitChangeTimer = 0.0f;  // game seconds to the next idle change

  // Shortest and longest stay of the resting idle, whole seconds.
  static constexpr int kRestShortest = 4;
  static constexpr int kRestLongest = 14;

  virtual void OffGun() { isOffGun = !isOffGun; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 protected:
  // Initialises the skeleton if it is not valid; false when there is none to show.
  bool EnsureSkeleton();
  // Plays `animation` once and hands over to the idle cycle after it.
  void PlayOnce(const std::string& animation);
  // Cancels a rocket waiting to be fired and fires one after `delay` game seconds.
  void FireAfter(double delay);
  // Listens to the skeleton's "change" event, removing the listener added before: exactly one
  // remains.
  void RenewChangeListener();

  // What firing does besides the rocket's flight.
  virtual void OnFired() {}
  // After every frame's animation: whether the gun attachment is applied.
  virtual bool AppliesGun() const { return true; }
  // An idle animation was drawn by the cycle.
  virtual void OnIdleDrawn(int /*index*/) {}

 private:
  void ChangeIdle();
  void LoopRestingIdle();

  int changeListener_ = 0;
};
