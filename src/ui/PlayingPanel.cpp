/*
 * Drives the in-game HUD: it shows the buttons that fit the current level, gives the joystick its
 * anchors and turns button presses into level, drill and navigation actions. Active and Deactive
 * switch the joystick and the CoinUI in opposite directions. What a level allows is read afresh
 * from LevelManage, while the drill stock and the record of the drill hint are kept in PrefInfo.
 * The level, settings and skin shop buttons close this panel, open another and pause the game.
 */
#include "ui/PlayingPanel.h"

#include <string>

#include "core/GameController.h"
#include "core/LevelManage.h"
#include "core/LevelMode.h"
#include "core/PrefInfo.h"
#include "economy/CoinUI.h"
#include "platform/Joystick.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "player/BulletController.h"
#include "player/PlayerController.h"
#include "services/MasterControl.h"
#include "ui/HudLayout.h"
#include "ui/MainScene.h"
#include "ui/MessageCallBackPopupPanel.h"
#include "ui/PanelSounds.h"
#include "ui/RewardedOffer.h"

PlayingPanel* PlayingPanel::Instance = nullptr;

namespace {
constexpr int kDrillLevel = 7;  // the level that introduces the drill

bool IsPlaying() { return GameController::Instance && GameController::Instance->isPlaying; }

void Pause() {
  if (GameController::Instance) GameController::Instance->PauseGame();
}

void RequestInterstitial(InterstitialMoment moment) {
  if (MasterControl::Instance) MasterControl::Instance->ShowInterstitialAd(moment);
}

int MaxNormalLevel(const LevelManage& levels) { return levels.GetMaxLevelCanPlay(kLevelModeNormal); }
}  // namespace

void PlayingPanel::Awake() {
  if (!Instance) Instance = this;
}

void PlayingPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PlayingPanel::Start() {
  // A rule that is already set is kept. This one asks for the tutorial anchor up to level 2,
  // whatever the mode.
  if (joystick && !joystick->useTutorialAnchor)
    joystick->useTutorialAnchor = [] { return LevelManage::Instance && LevelManage::Instance->currentLevel <= 2; };
  Start_BasePanel();
}

void PlayingPanel::Active() {
  if (CoinUI::Instance) CoinUI::Instance->Deactive();
  // Lets the home button work again; ButtonHome blocks itself after one press.
  isClickHome = false;
  ShowScreenButtons();
  PlaceJoystickAnchors();
  if (joystick) joystick->TurnOn();
  SetActive(tapToPlayCheck, true);
  UpdateDrillButton();
  ShowButtonDrill();
  BasePanel::Active();
}

void PlayingPanel::Deactive() {
  if (CoinUI::Instance) CoinUI::Instance->Active();
  BasePanel::Deactive();
  if (joystick) joystick->TurnOff();
}

void PlayingPanel::UpdateLevelText() {
  if (levelText && LevelManage::Instance) levelText->SetText("LEVEL " + std::to_string(LevelManage::Instance->currentLevel));
  // The order matters: CheckShowTut begins by switching the drill hint off, and ShowButtonDrill
  // may switch it on again. ShowButtonDrill also has the last word on whether the drill button
  // shows.
  CheckShowTut();
  ShowButtonDrill();
}

// The part of Active that a restarted level needs while the HUD is already up.
void PlayingPanel::OnStartLevelAction() {
  isClickHome = false;
  PlaceJoystickAnchors();
  if (joystick) joystick->TurnOn();
  SetActive(tapToPlayCheck, true);
}

void PlayingPanel::ShowScreenButtons() {
  // entry.screen points to a panel member of this class, so a button shows only when the panel it
  // stands for is set.
  for (const ScreenButton& entry : screenButtons) SetActive(entry.button, this->*entry.screen != nullptr);
}

void PlayingPanel::PlaceJoystickAnchors() {
  if (!joystick) return;
  joystick->normalAnchor = HudLayout::FromBottom(HudLayout::kJoystick);
  joystick->tutorialAnchor = HudLayout::FromBottom(HudLayout::kJoystickTutorial);
}

void PlayingPanel::FollowScreenSize() {
  // A joystick being held is left where it is, so that it does not jump under the finger.
  if (!joystick || joystick->IsMouseDown()) return;
  // Must be read before PlaceJoystickAnchors overwrites tutorialAnchor; afterwards the old resting
  // position would no longer match it, and a tutorial joystick would move to the normal place.
  const bool tutorial = joystick->BasePosition() == joystick->tutorialAnchor;
  PlaceJoystickAnchors();
  if (tutorial)
    joystick->SetupPositionTut();
  else
    joystick->SetupPositionNormal();
}

void PlayingPanel::SetTutDrill(bool on) {
  for (GameObject* tut : TutDrill) SetActive(tut, on);
}

void PlayingPanel::TurnOffTutDrill(bool markShown) {
  for (GameObject* tut : TutDrill) {
    // Only a hint that is visible now counts. Pressing the drill button with no hint on screen
    // therefore does not record it as shown, and it can still appear later.
    if (!tut || !tut->activeSelf()) continue;
    tut->SetActive(false);
    if (markShown) PrefInfo::ShowDrillTut();
  }
}

void PlayingPanel::CheckShowTut() {
  if (!LevelManage::Instance) return;
  const LevelManage& levels = *LevelManage::Instance;
  const int level = levels.currentLevel;
  SetTutDrill(false);
  const bool rescue = levels.currentMode == kLevelModeRescue;
  const bool tutorial = !rescue && level <= 1;
  // Rescue levels have the drill throughout, normal ones not before level 7. At level 7 itself
  // this check also wants it to be the highest playable normal level.
  bool drill = true;
  if (!rescue && level < kDrillLevel) drill = false;
  if (!rescue && level == kDrillLevel) drill = MaxNormalLevel(levels) == kDrillLevel;
  SetActive(TutText, tutorial);
  SetActive(TutHand, tutorial);
  SetActive(DrillButton, drill);
  if (!joystick) return;
  PlaceJoystickAnchors();
  if (tutorial)
    joystick->SetupPositionTut();
  else
    joystick->SetupPositionNormal();
}

void PlayingPanel::ShowButtonDrill() {
  if (!LevelManage::Instance) return;
  const LevelManage& levels = *LevelManage::Instance;
  if (levels.currentMode == kLevelModeRescue) {
    SetActive(DrillButton, true);
    SetTutDrill(false);
    return;
  }
  if (levels.currentLevel < kDrillLevel) {
    SetActive(DrillButton, false);
    return;
  }
  SetActive(DrillButton, true);
  // The hint is for the first meeting with the drill: level 7 must be the highest playable normal
  // level, the game must be running and the hint not yet recorded. Replaying level 7 with level 9
  // open shows the button without the hint.
  if (levels.currentLevel == kDrillLevel && MaxNormalLevel(levels) == kDrillLevel && IsPlaying() &&
      !PrefInfo::IsDrillTutShown())
    SetTutDrill(true);
}

void PlayingPanel::HideButtonDrill() {
  SetActive(DrillButton, false);
  // Passing false hides the hint without recording it, so ShowButtonDrill can bring it back.
  if (LevelManage::Instance && LevelManage::Instance->currentLevel == kDrillLevel) TurnOffTutDrill(false);
}

void PlayingPanel::UpdateDrillButton() {
  if (!drillCountText) return;
  const int drills = PrefInfo::GetDrillCount();
  // With no drills left the label reads "AD", because the button then offers a video for more.
  drillCountText->SetText(drills <= 0 ? "AD" : std::to_string(drills));
}

void PlayingPanel::ButtonPLay() {
  Active();
  if (LevelManage::Instance && LevelManage::Instance->lvMap) LevelManage::Instance->lvMap->OnStartLevel();
  PanelSounds::Click();
}

void PlayingPanel::ButtonTapToPlay() {
  if (SoundLink* sound = GameLinks::Get().sound) sound->Play_GameMusic();
}

void PlayingPanel::ButtonReplay() {
  // Outside play the press does nothing, so no advertisement is requested either.
  if (!IsPlaying()) return;
  RequestInterstitial(InterstitialMoment::Replay);
  PanelSounds::Click();
  if (LevelManage::Instance) LevelManage::Instance->Replay();
  OnStartLevelAction();
  if (GameController::Instance) GameController::Instance->Replay();
  PanelSounds::Click();
}

void PlayingPanel::ButtunSkip() {
  if (!IsPlaying()) return;
  if (RewardedOffer::IsTest()) {
    SkipAction();
    return;
  }
  RewardedOffer::Request("rewarded_first_session ", RewardedOffer::WhileThisLevelPlays(), [this] { SkipReward(); });
}

// The rewarded way to skip: it adds the log entries, with the level event named by mode, and
// leaves the work to SkipAction. Test mode calls SkipAction directly and logs nothing here.
void PlayingPanel::SkipReward() {
  RewardedOffer::LogEvent("rewarded_skip_level");
  if (LevelManage::Instance) {
    const LevelManage& levels = *LevelManage::Instance;
    if (levels.currentMode == kLevelModeRescue)
      RewardedOffer::LogEvent("skip_level_rescue", levels.currentLevel);
    else if (levels.currentMode == kLevelModeNormal)
      RewardedOffer::LogEvent("skip_level_", levels.currentLevel);
  }
  SkipAction();
}

void PlayingPanel::SkipAction() {
  PanelSounds::Click();
  if (!LevelManage::Instance) return;
  // The skip has to come first, since LoadCurrentLevel is given no level number and depends on
  // which level is current by then.
  LevelManage::Instance->SkipCurrentLevel();
  LevelManage::Instance->LoadCurrentLevel();
}

void PlayingPanel::ButtonDrill() {
  BulletController* rocket = BulletController::Instance;
  // A rocket already in drill mode ignores the press, so a second drill is not spent on it.
  if (rocket && rocket->IsDrill()) return;
  // An empty stock leads to the video offer. Its reward only adds 3 drills and refreshes the
  // label; turning the drill on takes another press.
  if (PrefInfo::GetDrillCount() <= 0) {
    RewardedOffer::Request("REWARDED_FIRST_SESSION ", RewardedOffer::WhileThisLevelPlays(), [this] {
      RewardedOffer::LogEvent("REWARDED_DRILL_PLAYING");
      PrefInfo::AddDrill(3);
      UpdateDrillButton();
      if (MessageCallBackPopupPanel::INSTACNE)
        MessageCallBackPopupPanel::INSTACNE->Active(std::string("MESSAGE"), std::string("You got 3 drills!"));
    });
  } else {
    if (LevelManage::Instance)
      RewardedOffer::LogEvent("Drill_" + std::to_string(LevelManage::Instance->currentMode) + "_",
                              LevelManage::Instance->currentLevel);
    // While the hint is visible the drill is free: one is added here to offset the one taken next,
    // so a stock of 3 stays at 3. This has to happen before TurnOffTutDrill below hides the hint
    // being tested. Only the first hint object is looked at.
    if (!TutDrill.empty() && TutDrill.front() && TutDrill.front()->activeSelf()) PrefInfo::AddDrill(1);
    PrefInfo::AddDrill(-1);
    if (rocket) rocket->TurnOnDrill();
    UpdateDrillButton();
    if (PlayerController::Instance) PlayerController::Instance->ChangeToDrill();
  }
  // Runs after both branches, so a press that merely asks for a video also hides a visible hint
  // and records it as shown.
  TurnOffTutDrill(true);
}

void PlayingPanel::ButtonHome() {
  // isClickHome stops a second press from leaving the level twice; Active and OnStartLevelAction
  // clear it.
  if (!homePanel || !IsPlaying() || isClickHome) return;
  isClickHome = true;
  ToHomeAction();
  RequestInterstitial(InterstitialMoment::BetweenLevels);
}

void PlayingPanel::ToHomeAction() {
  if (!homePanel) return;
  PanelSounds::Click();
  // Deactive also brings back the CoinUI and turns the joystick off, so it is called only when the
  // HUD is open.
  if (IsActive()) Deactive();
  homePanel->Active();
  if (SoundLink* sound = GameLinks::Get().sound) sound->Play_HomeMusic();
  LeaveLevel();
}

void PlayingPanel::ButtonSelectLevel() {
  if (!selectLevelPanel) return;
  Deactive();
  selectLevelPanel->Active();
  Pause();
  PanelSounds::Click();
}

void PlayingPanel::ButtonSetting() {
  if (!settingPanel) return;
  Deactive();
  PanelSounds::Click();
  settingPanel->Active();
  Pause();
}

void PlayingPanel::ButtonShopSkin() {
  if (!shopSkinPanel) return;
  Deactive();
  shopSkinPanel->Active();
  Pause();
  PanelSounds::Click();
}

void PlayingPanel::ButtonShopCoin() {
  // Needs an open HUD as well as a shop panel. Unlike the skin shop button, this one does not
  // pause the game itself.
  if (!shopPanel || !IsActive()) return;
  Deactive();
  shopPanel->Active();
  PanelSounds::Click();
}

void PlayingPanel::ButtonDailyReward() {
  Deactive();
  Pause();
  PanelSounds::Click();
}

void PlayingPanel::ButtonPause() {
  PanelSounds::Click();
  Deactive();
}

void PlayingPanel::ButtonQuit() { PanelSounds::Click(); }

void PlayingPanel::ButtonPreviousLevel() {
  if (LevelManage::Instance) LevelManage::Instance->LoadPreviousLevel();
}
