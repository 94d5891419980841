/*
 * Copies the CoinManage balance into the labels at start and on each UpdateCoin call; nothing here
 * watches the balance, so code that changes it must call UpdateCoin afterwards.
 */
#include "economy/CoinUI.h"

#include <string>

#include "economy/CoinManage.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

CoinUI* CoinUI::Instance = nullptr;

void CoinUI::Awake() {
  if (!Instance) Instance = this;
}

void CoinUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CoinUI::Start() {
  UpdateCoin();
  Start_BasePanel();
}

Vector2 CoinUI::CoinPos() const { return CoinPosTrans ? CoinPosTrans->position() : transform().position(); }

void CoinUI::UpdateCoin() {
  const std::string balance = std::to_string(CoinManage::GetGem());
  for (Text* label : CoinText)
    if (label) label->SetText(balance);
}
