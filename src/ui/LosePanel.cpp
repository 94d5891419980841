/*
 * Lets a player who lost replay the level or skip it, the skip being paid for with a rewarded
 * video. Both ways out close this panel, bring back the PlayingPanel and then have LevelManage set
 * up a level. The video's callback logs the skip under a name chosen by mode and ends in
 * AdsReward, which test mode calls directly.
 */
#include "ui/LosePanel.h"

#include <string>

#include "core/LevelManage.h"
#include "core/LevelMode.h"
#include "platform/SoleInstance.h"
#include "platform/ui/Text.h"
#include "ui/PlayingPanel.h"
#include "ui/RewardedOffer.h"

LosePanel* LosePanel::Instance = nullptr;

void LosePanel::Awake() {
  if (!Instance) Instance = this;
}

void LosePanel::Start() {
  // Awake leaves Instance alone when another panel holds it; a panel that fails the claim here
  // skips the base start-up.
  if (!ClaimSoleInstance(Instance, *this)) return;
  Start_BasePanel();
}

void LosePanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LosePanel::Active() {
  if (levelText && LevelManage::Instance) levelText->SetText("LEVEL " + std::to_string(LevelManage::Instance->currentLevel));
  BasePanel::Active();
}

void LosePanel::ButtonRelay() {
  Deactive();
  if (PlayingPanel::Instance) PlayingPanel::Instance->Active();
  // Mode and level are handed back unchanged, which makes this a replay.
  if (LevelManage* levels = LevelManage::Instance) levels->SetUp(levels->currentMode, levels->currentLevel);
}

void LosePanel::ButtonAds() {
  if (RewardedOffer::IsTest()) {
    AdsReward();
    return;
  }
  RewardedOffer::Request("REWARDED_FIRST_SESSION ", WhileOpen(), [this] {
    if (const LevelManage* levels = LevelManage::Instance) {
      if (levels->currentMode == kLevelModeRescue)
        RewardedOffer::LogEvent("REWARDED_SKIP_LOSEGAME_RESCUE", levels->currentLevel);
      else if (levels->currentMode == kLevelModeNormal)
        RewardedOffer::LogEvent("REWARDED_SKIP_LOSEGAME", levels->currentLevel);
    }
    AdsReward();
  });
}

void LosePanel::AdsReward() {
  Deactive();
  if (PlayingPanel::Instance) PlayingPanel::Instance->Active();
  if (LevelManage::Instance) LevelManage::Instance->PlayNextLevel();
}
