/*
 * Opens the other screens from the main menu and decides which badges and pointers show on it.
 * Active checks the play date, sets the badges, shows the panel, restarts the animations and then
 * ends a level left running. Buttons that lead to another panel hide this one and the key display
 * before showing it, and open nothing when their panel is unset. Managers are tested for null
 * before use, because this panel can be shown before they exist; the shop and daily badges wait
 * for theirs in a sequence.
 */
#include "ui/HomePanel.h"

#include "core/LevelManage.h"
#include "core/PrefInfo.h"
#include "economy/DailyRewardController.h"
#include "economy/ProgressComponent.h"
#include "economy/SkinAndGunManage.h"
#include "economy/SpinRewardController.h"
#include "platform/Prefs.h"
#include "platform/SoleInstance.h"
#include "platform/scene/GameObject.h"
#include "services/FirstOpenController.h"
#include "ui/HomeSpineAnimation.h"
#include "ui/HomeSpineAnimationCharacter.h"
#include "ui/MainScene.h"
#include "ui/MessageCallBackPopupPanel.h"
#include "ui/PanelSounds.h"
#include "ui/RequirePopup.h"

HomePanel* HomePanel::Instance = nullptr;

namespace {
// Without a controller this counts as a later run, so no first-run key is written.
bool IsOpenFirst() { return FirstOpenController::instance && FirstOpenController::instance->IsOpenFirst(); }

// A first-run pointer: shown the first time it is decided, its key written then.
bool ShowPointerOnce(const char* key) {
  if (Prefs::HasKey(key)) return false;
  Prefs::SetInt(key, 1);
  return true;
}
}  // namespace

// Registered as soon as it exists: the hand-over shows the home panel before its first frame.
void HomePanel::Awake() {
  if (!Instance) Instance = this;
}

// Only registering and the panel: the first Active refreshes the badges, and checking them
// here as well would spend the first-run pointer before the player sees it.
void HomePanel::Start() {
  if (ClaimSoleInstance(Instance, *this)) Start_BasePanel();
}

void HomePanel::OnDestroy() {
  // A second panel that removes itself must not clear the pointer to the first.
  if (Instance == this) Instance = nullptr;
}

void HomePanel::Active() {
  if (keyUI) keyUI->ActiveImediately();
  // Comes before CheckNotiIcon, whose daily badge asks the same controller whether a reward can be
  // taken.
  if (DailyRewardController::Instance) DailyRewardController::Instance->CheckDatePlay();
  CheckNotiIcon();
  CheckTutDaily();
  BasePanel::Active();
  if (spineController) spineController->StartAnimation();
  if (spineController1) spineController1->StartAnimation();
  // A level left through the settings or the level select ends here, so that nothing of it can
  // finish over the home screen.
  LeaveLevel();
  if (LevelManage::Instance) LevelManage::Instance->DisablePlayer();
  if (ProgressComponent::Instance) ProgressComponent::Instance->UpdateRandomSkinAndGunAgain();
}

void HomePanel::CheckNotiIcon() {
  // The first-run test must stay on the left: ShowPointerOnce writes its key when called, so on
  // later runs it is not reached. A second opening in the first run finds the key and hides the
  // pointer.
  SetActive(tutStart, IsOpenFirst() && ShowPointerOnce(TUT_START));
  const LevelManage* levels = LevelManage::Instance;
  SetActive(notiRescue, levels && levels->IsModeOpenned(kLevelModeRescue) && !PrefInfo::DidRescueClick());
  SetActive(notiSpin, SpinRewardController::Instance && SpinRewardController::Instance->HasFreeSpin());
  // Reopening the panel while the old sequence still waits would otherwise leave two of them
  // setting the same badges.
  StopSequence(badges_);
  badges_ = StartSequence(CheckManagedBadgesIE());
}

// The waits run one after the other, so the daily badge also waits for the skin and gun manager.
Sequence HomePanel::CheckManagedBadgesIE() {
  while (!SkinAndGunManage::Instance) co_await NextFrame();
  SetActive(notiShop, !SkinAndGunManage::Instance->IsUnlockAll());
  while (!DailyRewardController::Instance) co_await NextFrame();
  SetActive(notiDailyReward, DailyRewardController::GetRewardedCount() < DailyRewardController::kDays &&
                                 DailyRewardController::CanGetReward());
}

void HomePanel::CheckTutDaily() {
  // On later runs the pointer object is left as it is, neither shown nor hidden.
  if (IsOpenFirst()) SetActive(tutDaily, ShowPointerOnce(TUT_DAILYRW));
}

void HomePanel::HideKeyDisplay(bool animated) {
  if (!keyUI) return;
  if (animated)
    keyUI->Deactive();
  else
    keyUI->DeactiveImediately();
}

// Takes a reference, so callers test their panel pointer first.
void HomePanel::LeaveFor(BasePanel& next, bool animated) {
  Deactive();
  HideKeyDisplay(animated);
  next.Active();
  PanelSounds::Click();
}

void HomePanel::ButtonStart() {
  Deactive();
  HideKeyDisplay(true);
  StartNextNormalLevel();
  PanelSounds::Click();
}

void HomePanel::ButtonSelectLevel() {
  if (!selectLevelPanel) return;
  // Set before the panel opens, because one level select serves both modes.
  if (LevelManage::Instance) LevelManage::Instance->SetMode(kLevelModeNormal);
  LeaveFor(*selectLevelPanel, false);
}

void HomePanel::ButtonRescue() {
  PanelSounds::Click();
  // A missing manager is treated like a locked mode. Past this test the pointer is known to be
  // set, so SetMode below needs no check.
  if (!LevelManage::Instance || !LevelManage::Instance->IsModeOpenned(kLevelModeRescue)) {
    if (RequirePopup::Instance) RequirePopup::Instance->Active();
    return;
  }
  if (!selectLevelPanel) return;
  LevelManage::Instance->SetMode(kLevelModeRescue);
  LeaveFor(*selectLevelPanel, true);
  // Reached only when the rescue level select was opened; a locked mode returns earlier and
  // records no click.
  PrefInfo::RescueClick();
}

void HomePanel::ButtonSetting() {
  if (settingPanel) LeaveFor(*settingPanel, false);
}

void HomePanel::ButtonShopSkin() {
  if (shopSkinPanel) LeaveFor(*shopSkinPanel, false);
}

void HomePanel::ButtonDailyReward() {
  if (!dailyRewardPanel) return;
  PanelSounds::Click();
  // The date check has to come before the reward panel opens, which is why this handler does not
  // simply call LeaveFor.
  if (DailyRewardController::Instance) DailyRewardController::Instance->CheckDatePlay();
  HideKeyDisplay(false);
  Deactive();
  dailyRewardPanel->Active();
}

void HomePanel::ButtonSpin() {
  if (spinRewardPanel) LeaveFor(*spinRewardPanel, false);
}

void HomePanel::ButtonCommingSoon() {
  PanelSounds::Click();
  if (MessageCallBackPopupPanel* popup = MessageCallBackPopupPanel::INSTACNE)
    popup->Active(std::string("MESSAGE"), std::string("Coming soon!"));
}

void HomePanel::ButtonChallenge() { PanelSounds::Click(); }
