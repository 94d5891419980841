/*
 * Trades a rewarded video for coins and then closes. ButtonAds makes the request, whose callback
 * logs the event and runs Reward; in test mode Reward runs at once, with neither the request nor
 * the log entry.
 */
#include "ui/OutOfCoinPanel.h"

#include "platform/SoleInstance.h"
#include "ui/CoinReward.h"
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
  CoinReward::Pay(kRewardCoins, AdsCoinPos);
  Deactive();
}
