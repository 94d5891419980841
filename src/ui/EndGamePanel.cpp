/*
 * Runs one end screen for both won and lost levels. Active_Edited fills in the texts and the
 * reward, shows the matching side and, on a win, starts a sequence that pays after one second and
 * shows the Next button a second later. Next, Home and Replay share the `isClicked` latch, so a
 * single press per opening reloads the level and closes the panel.
 */
#include "ui/EndGamePanel.h"

#include <string>

#include "core/GameLinks.h"
#include "core/LevelManage.h"
#include "economy/CoinAddEffectUI.h"
#include "economy/CoinManage.h"
#include "economy/CoinUI.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/Text.h"
#include "ui/PanelSounds.h"

EndGamePanel* EndGamePanel::Instance = nullptr;

namespace {
SoundLink* Sound() { return GameLinks::Get().sound; }

void LoadCurrentLevel() {
  if (LevelManage::Instance) LevelManage::Instance->LoadCurrentLevel();
}
}  // namespace

void EndGamePanel::Awake() {
  if (!Instance) Instance = this;
}

void EndGamePanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Later callers get false until Active or Active_Edited clears the latch, so a double press cannot
// load the level twice.
bool EndGamePanel::TakeClick() {
  if (isClicked) return false;
  isClicked = true;
  return true;
}

void EndGamePanel::Active() {
  BasePanel::Active();
  isClicked = false;
}

void EndGamePanel::Active_Edited(bool isWin) {
  isWinz = isWin;
  isClicked = false;
  SetActive(ReplayButton, false);
  SetActive(NextButton, false);
  UpdateData();
  // Without an animator the panel and its win or lose part are switched directly.
  if (anim) {
    anim->Play(isWin ? "inWin" : "inLose");
  } else {
    if (panelObj) panelObj->SetActive(true);
    SetActive(WinObject, isWin);
    SetActive(LoseObject, !isWin);
  }
  // Started after UpdateData, which sets the `reward` that the sequence pays.
  if (isWin) StartSequence(WinCoinIE());
}

Sequence EndGamePanel::WinCoinIE() {
  co_await WaitForSeconds(1.0);
  Pay(CoinStartPos, reward);
  co_await WaitForSeconds(1.0);
  SetActive(NextButton, true);
}

void EndGamePanel::Pay(Transform* start, int coins) {
  // A missing effect or end point only drops the flight; the coins are still credited.
  if (CoinAddEffectUI::Instance && start && coinPosTrans)
    CoinAddEffectUI::Instance->Show(start->position(), coinPosTrans->position());
  CoinManage::AddGem(coins);
  PanelSounds::CoinGain();
  if (CoinUI::Instance) CoinUI::Instance->UpdateCoin();
}

void EndGamePanel::UpdateData() {
  SetActive(ADSButton, true);
  const LevelManage* levels = LevelManage::Instance;
  const bool passedBefore = levels && levels->isLastLevelPassedBeforePlay;
  // A level passed before this play pays 5 instead of 50.
  reward = passedBefore ? 5 : 50;
  if (coinGetText) coinGetText->SetText("<sprite=0> " + std::to_string(reward));
  const std::string level = "LEVEL " + std::to_string(levels ? levels->currentLevel : 1);
  if (levelText) levelText->SetText(level);
  if (levelText1) levelText1->SetText(level);
}

void EndGamePanel::ButtonGetCoin() {
  PanelSounds::Click();
  // Comes on top of the win payment: with a reward of 50 this adds 150, for 200 in all.
  CoinManage::AddGem(3 * reward);
  if (CoinAddEffectUI::Instance && CoinAdsStartPos && coinPosTrans)
    CoinAddEffectUI::Instance->Show(CoinAdsStartPos->position(), coinPosTrans->position());
  PanelSounds::CoinGain();
  if (CoinUI::Instance) CoinUI::Instance->UpdateCoin();
  // Hidden after paying; UpdateData shows it again at the next result.
  SetActive(ADSButton, false);
}

void EndGamePanel::ButtonNext() {
  if (!TakeClick()) return;
  if (SoundLink* sound = Sound()) sound->StopFireWork();
  LoadCurrentLevel();
  PanelSounds::Click();
  Deactive();
}

void EndGamePanel::ButtonHome() {
  if (!TakeClick()) return;
  Deactive();
  LoadCurrentLevel();
  PanelSounds::Click();
  if (EffectsLink* effects = GameLinks::Get().effects) effects->TurnOffExplore();
}

void EndGamePanel::ButtonReplay() {
  if (!TakeClick()) return;
  // Undoes the ground and floating-object switch made by ShowReplayButton.
  SetActive(Ground, true);
  SetActive(LoseFloatingObject, false);
  PanelSounds::Click();
  if (SoundLink* sound = Sound()) sound->Play_HomeMusic();
  Deactive();
  LoadCurrentLevel();
}

void EndGamePanel::ShowReplayButton() {
  SetActive(ReplayButton, true);
  if (SoundLink* sound = Sound()) sound->Play_LoseGameMusic();
  SetActive(Ground, false);
  SetActive(LoseFloatingObject, true);
  // The level is gone from here on; Replay, Home and Next bring it back through LoadCurrentLevel.
  if (LevelManage::Instance) LevelManage::Instance->DestroyCurrentLevel();
}

void EndGamePanel::ShowNextButton() { SetActive(NextButton, true); }

void EndGamePanel::ButtonLotery() { DeactiveImediately(); }

// Next, Home and Replay all close through here, so each gets the door's exit and the home music.
void EndGamePanel::Deactive() {
  if (animDoor) animDoor->Play("out");
  if (SoundLink* sound = Sound()) sound->Play_HomeMusic();
  BasePanel::Deactive();
}
