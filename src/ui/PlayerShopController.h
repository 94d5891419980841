#pragma once
// The shop's preview character: wears the previewed skin and holds the previewed gun. Previewing
// a skin plays its start animation with the appear sound and fires the preview rocket 0.6 s
// later; previewing a gun shows that gun's mask and plays the attack, firing after 0.32 s. It
// acts only while shown. Registers itself as the catalogue's `playerShop` when it starts.

#include <vector>

#include "economy/CharacterDisplayLinks.h"
#include "ui/CharacterDisplay.h"

class GameObject;
class Transform;

class PlayerShopController : public CharacterDisplay, public ShopCharacterLink {
 public:
  static constexpr double kSkinFireDelay = 0.6;  // game seconds
  static constexpr double kGunFireDelay = 0.32;

  std::vector<GameObject*> listSpriteMask;  // one gun mask per gun id; element 0 is the fallback
  std::vector<Transform*> listBulletStartPos;  // one rocket start point per gun id
  GameObject* normalSpriteMask = nullptr;  // the mask shown now
  Transform* bulletStartTrans = nullptr;   // the rocket start point used now

  void PreviewSkin(const SkinData& record) override;
  void PreviewGun(const SkinData& record) override;
  // Cancels a rocket waiting to be fired.
  void ClearAll();

  void Start() override;
  void OnDestroy() override;

 protected:
  void OnFired() override;

 private:
  bool IsShown() const;
  void PlayStartAnimation();
  void PlayAttackAnimation();
  void UpdateGunMaskAndStartPos();
};
