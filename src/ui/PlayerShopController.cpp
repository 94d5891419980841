/*
 * Acts out the shop's previews on one character: a preview changes the look, plays a one-shot
 * animation and schedules a shot, whose sound OnFired plays. SkinAndGunManage holds a pointer to
 * this object, set in Start and withdrawn in OnDestroy.
 */
#include "ui/PlayerShopController.h"

#include "audio/Sound_Character.h"
#include "core/GameLinks.h"
#include "economy/SkinAndGunManage.h"
#include "platform/scene/GameObject.h"

void PlayerShopController::Start() {
  CharacterDisplay::Start();
  if (SkinAndGunManage::Instance) SkinAndGunManage::Instance->playerShop = this;
}

void PlayerShopController::OnDestroy() {
  // Cleared only while it still points here, so another controller that has registered since stays
  // in place.
  if (SkinAndGunManage::Instance && SkinAndGunManage::Instance->playerShop == this)
    SkinAndGunManage::Instance->playerShop = nullptr;
}

bool PlayerShopController::IsShown() const { return gameObject().activeInHierarchy(); }

void PlayerShopController::PreviewSkin(const SkinData& record) {
  if (!IsShown() || !EnsureSkeleton()) return;
  anim->SetSkin(record.name);
  PlayStartAnimation();
}

// The record is ignored: the gun comes from the catalogue's currentGunSelected, which must
// therefore be up to date before this call.
void PlayerShopController::PreviewGun(const SkinData& /*record*/) {
  if (!IsShown()) return;
  UpdateGunMaskAndStartPos();
  PlayAttackAnimation();
}

void PlayerShopController::ClearAll() { CancelInvoke(); }

void PlayerShopController::PlayStartAnimation() {
  isOffGun = false;
  PlayOnce(startAnim);
  FireAfter(kSkinFireDelay);
  if (Sound_Character::Instance) Sound_Character::Instance->Play_Appear();
}

void PlayerShopController::PlayAttackAnimation() {
  PlayOnce(attackAnimation);
  FireAfter(kGunFireDelay);
}

void PlayerShopController::OnFired() {
  if (SoundLink* sound = GameLinks::Get().sound) sound->Play_RocketStart();
}

void PlayerShopController::UpdateGunMaskAndStartPos() {
  if (listSpriteMask.empty()) return;
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  const int id = catalogue && catalogue->currentGunSelected ? catalogue->currentGunSelected->id : 0;
  // No selection, a negative id or one past the end falls back to 0: with 5 masks, id 4 is used as
  // it is and id 5 becomes 0.
  const size_t index = id >= 0 && id < static_cast<int>(listSpriteMask.size()) ? static_cast<size_t>(id) : 0;
  // The old mask goes off before the new one goes on; in the reverse order, previewing the same
  // gun twice would leave it hidden.
  if (normalSpriteMask) normalSpriteMask->SetActive(false);
  normalSpriteMask = listSpriteMask[index];
  if (normalSpriteMask) normalSpriteMask->SetActive(true);
  // When the list has no entry for this gun, the previous start point stays in use.
  if (index < listBulletStartPos.size()) bulletStartTrans = listBulletStartPos[index];
}
