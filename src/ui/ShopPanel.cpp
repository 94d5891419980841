/*
 * Shows the coin offer and pays it through CoinReward, either at once or from the callback of a
 * video request that WhileOpen() guards.
 */
#include "ui/ShopPanel.h"

#include "platform/ui/Button.h"
#include "ui/CoinReward.h"
#include "ui/PanelSounds.h"
#include "ui/PlayingPanel.h"
#include "ui/RewardedOffer.h"

ShopPanel* ShopPanel::Instance = nullptr;

void ShopPanel::Awake() {
  // A later panel does not replace the first, unlike in SettingPanel, where the latest wins.
  if (!Instance) Instance = this;
}

void ShopPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ShopPanel::Active() {
  if (adsButton) adsButton->interactable = true;
  BasePanel::Active();
}

void ShopPanel::ButtonClose() {
  Deactive();
  if (PlayingPanel::Instance) PlayingPanel::Instance->Active();
  PanelSounds::Click();
}

void ShopPanel::ButtonAds() {
  if (RewardedOffer::IsTest()) {
    CoinReward::Pay(kOfferCoins, AdsCoinPos);
    return;
  }
  RewardedOffer::Request("REWARDED_FIRST_SESSION ", WhileOpen(), [this] { CoinReward::Pay(kOfferCoins, AdsCoinPos); });
}
