#include "ui/HomeSpineAnimationCharacter.h"

#include "economy/SkinAndGunManage.h"

namespace {
// Drawing this idle renews the event listener once after each Clear.
constexpr int kRenewingIdle = 1;
}  // namespace

void HomeSpineAnimationCharacter::Start() {
  CharacterDisplay::Start();
  // The first figure is the home screen's; later ones (the daily reward's) are left out.
  SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (catalogue && !catalogue->homeAnim) {
    catalogue->homeAnim = this;
    catalogue->homeAnimator = anim;
  }
  StartAnimation();
}

void HomeSpineAnimationCharacter::OnDestroy() {
  SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (!catalogue || catalogue->homeAnim != this) return;
  catalogue->homeAnim = nullptr;
  catalogue->homeAnimator = nullptr;
}

void HomeSpineAnimationCharacter::StartAnimation() {
  isOffGun = false;
  PlayOnce(startAnim);
  FireAfter(kStartFireDelay);
}

void HomeSpineAnimationCharacter::PlayAttack() {
  isOffGun = false;
  PlayOnce(attackAnimation);
  FireAfter(kAttackFireDelay);
}

void HomeSpineAnimationCharacter::OffGun() {
  CharacterDisplay::OffGun();
  if (spineDailyRw) spineDailyRw->isOffGun = isOffGun;
}

void HomeSpineAnimationCharacter::OnIdleDrawn(int index) {
  if (index != kRenewingIdle || didAddEvent) return;
  didAddEvent = true;
  RenewChangeListener();
}
