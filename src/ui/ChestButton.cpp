#include "ui/ChestButton.h"

#include "audio/SoundManage.h"
#include "core/Converter.h"
#include "core/PrefInfo.h"
#include "economy/CoinAddEffectUI.h"
#include "economy/CoinManage.h"
#include "economy/CoinUI.h"
#include "economy/SkinAndGunManage.h"
#include "effects/EffectUIManage.h"
#include "platform/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/Text.h"
#include "ui/ChestArt.h"
#include "ui/PanelSounds.h"
#include "ui/RewardedOffer.h"

namespace {
constexpr float kItemIconScale = 0.72f;
constexpr int kDrillPopKind = 0;
constexpr float kDrillPopOffset = 1.0f;

bool IsItem(const RewardData& data) { return data.type == RewardType::SKIN || data.type == RewardType::GUN; }

std::string Description(const RewardData& data) {
  switch (data.type) {
    case RewardType::DRILL:
      return std::to_string(data.value) + (data.value < 2 ? " DRILL" : " DRILLS");
    case RewardType::SKIN:
      return "SKIN";
    case RewardType::GUN:
      return "GUN";
    case RewardType::COIN:
      break;
  }
  return std::to_string(data.value);
}
}  // namespace

void ChestButton::Init() {
  isClicked = false;
  if (chestAnim) {
    chestAnim->gameObject().SetActive(true);
    chestAnim->Play(idleLock);
  }
  if (rewardIcon) rewardIcon->gameObject().SetActive(false);
  if (rewardDescription) rewardDescription->gameObject().SetActive(false);
}

void ChestButton::UpdateData(const RewardData& data) {
  thisData = data;
  if (rewardIcon) {
    rewardIcon->sprite = &ChestArt::PrizeIcon(data);
    rewardIcon->SetNativeSize();
    const float scale = IsItem(data) ? kItemIconScale : 1.0f;
    rewardIcon->transform().localScale = {scale, scale};
  }
  if (rewardDescription) rewardDescription->SetText(Description(data));
}

void ChestButton::Open() {
  isClicked = true;
  Grant();
  if (chestAnim) chestAnim->Play(open);
  StartSequence(RevealIE());
}

void ChestButton::Grant() {
  // The prize is credited with the tap, not when it shows: a game closed while the lid opens
  // keeps it.
  auto transaction = Prefs::Transaction();
  SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  switch (thisData.type) {
    case RewardType::COIN:
      CoinManage::AddGem(thisData.value);
      break;
    case RewardType::DRILL:
      PrefInfo::AddDrill(thisData.value);
      RewardedOffer::LogEvent("Key_Drill" + std::to_string(thisData.value));
      break;
    case RewardType::GUN:
      if (catalogue) catalogue->OnPurchaseGun(thisData.value);
      RewardedOffer::LogEvent("Key_Gun_" + Converter::ToItemNumberLog(thisData.value));
      break;
    case RewardType::SKIN:
      if (catalogue) catalogue->OnPurchaseSkin(thisData.value);
      RewardedOffer::LogEvent("Key_Skin_" + Converter::ToItemNumberLog(thisData.value));
      break;
  }
}

Sequence ChestButton::RevealIE() {
  co_await WaitForSeconds(kRevealSeconds);
  if (rewardIcon) rewardIcon->gameObject().SetActive(true);
  if (rewardDescription) rewardDescription->gameObject().SetActive(true);
  if (chestAnim) chestAnim->gameObject().SetActive(false);
  SoundManage* sound = SoundManage::Instance;
  switch (thisData.type) {
    case RewardType::GUN:
    case RewardType::SKIN:
      if (showItem)
        showItem(thisData, [] {
          if (SoundManage::Instance) SoundManage::Instance->Play_ChestMusic();
        });
      break;
    case RewardType::COIN:
      if (CoinUI::Instance) CoinUI::Instance->UpdateCoin();
      PanelSounds::CoinGain();
      if (CoinAddEffectUI::Instance && CoinUI::Instance)
        CoinAddEffectUI::Instance->Show(transform().position(), CoinUI::Instance->CoinPos());
      break;
    case RewardType::DRILL:
      if (sound) sound->Play_CollectDrill();
      if (EffectUIManage::Instance)
        EffectUIManage::Instance->TurnOnAddEffect(transform().position(), kDrillPopKind, thisData.value, kDrillPopOffset);
      break;
  }
}
