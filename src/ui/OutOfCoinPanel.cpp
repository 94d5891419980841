#include "ui/OutOfCoinPanel.h"

#include "economy/CoinAddEffectUI.h"
#include "economy/CoinManage.h"
#include "economy/CoinUI.h"
#include "platform/SoleInstance.h"
#include "platform/scene/Transform.h"
#include "ui/PanelSounds.h"
#include "ui/RewardedOffer.h"

OutOfCoinPanel* OutOfCoinPanel::Instance = nullptr;

void OutOfCoinPanel::Start() {
  if (ClaimSoleInstance(Instance, *this)) Start_BasePanel();
}

void OutOfCoinPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void OutOfCoinPanel::ButtonClose() { Deactive(); }

void OutOfCoinPanel::ButtonAds() {
  if (RewardedOffer::IsTest()) {
    Reward();
    return;
  }
  RewardedOffer::Request("REWARDED_FIRST_SESSION ", WhileOpen(), [this] {
    RewardedOffer::LogEvent("REWARDED_COIN_OUTOFCOIN");
    Reward();
  });
}

void OutOfCoinPanel::Reward() {
  CoinManage::AddGem(kRewardCoins);
  if (CoinAddEffectUI::Instance && CoinUI::Instance && AdsCoinPos)
    CoinAddEffectUI::Instance->Show(AdsCoinPos->position(), CoinUI::Instance->CoinPos());
  PanelSounds::CoinGain();
  if (CoinUI::Instance) CoinUI::Instance->UpdateCoin();
  Deactive();
}
