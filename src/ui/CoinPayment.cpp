/*
 * Credits the coins before it refreshes the counter, so UpdateCoin runs with the new amount in
 * place; the coin flight and the counter are skipped when absent.
 */
#include "ui/CoinPayment.h"

#include "economy/CoinAddEffectUI.h"
#include "economy/CoinManage.h"
#include "economy/CoinUI.h"
#include "platform/scene/Transform.h"
#include "ui/PanelSounds.h"

namespace CoinPayment {

void Pay(int coins, const Transform* from) {
  CoinManage::AddGem(coins);
  if (CoinAddEffectUI::Instance && CoinUI::Instance && from)
    CoinAddEffectUI::Instance->Show(from->position(), CoinUI::Instance->CoinPos());
  PanelSounds::CoinGain();
  if (CoinUI::Instance) CoinUI::Instance->UpdateCoin();
}

}  // namespace CoinPayment
