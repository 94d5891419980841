/*
 * Pay is AddGem followed by Show, so a caller whose coins are already credited must call Show
 * alone or they would be added twice.
 */
#include "ui/CoinReward.h"

#include "economy/CoinAddEffectUI.h"
#include "economy/CoinManage.h"
#include "economy/CoinUI.h"
#include "platform/scene/Transform.h"
#include "ui/PanelSounds.h"

void CoinReward::Pay(int coins, const Transform* from) {
  CoinManage::AddGem(coins);
  Show(from);
}

void CoinReward::Show(const Transform* from) {
  if (CoinAddEffectUI::Instance && CoinUI::Instance && from)
    CoinAddEffectUI::Instance->Show(from->position(), CoinUI::Instance->CoinPos());
  PanelSounds::CoinGain();
  if (CoinUI::Instance) CoinUI::Instance->UpdateCoin();
}
