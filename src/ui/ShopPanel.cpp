#include "ui/ShopPanel.h"

#include "economy/CoinAddEffectUI.h"
#include "economy/CoinManage.h"
#include "economy/CoinUI.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "ui/PanelSounds.h"
#include "ui/PlayingPanel.h"

ShopPanel* ShopPanel::Instance = nullptr;

void ShopPanel::Awake() {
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
  CoinManage::AddGem(kOfferCoins);
  if (CoinAddEffectUI::Instance && CoinUI::Instance && AdsCoinPos)
    CoinAddEffectUI::Instance->Show(AdsCoinPos->position(), CoinUI::Instance->CoinPos());
  PanelSounds::CoinGain();
  if (CoinUI::Instance) CoinUI::Instance->UpdateCoin();
}
