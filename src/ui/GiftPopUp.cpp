/*
 * Shows a coin or drill reward and pays it once, doubled after a video or single when declined.
 * UpdateData() stores the reward and the caller's record and must come before Active(), which
 * reads the reward's kind for its sound. Both buttons end in Pay() and then CloseIE(), and
 * `isClicked` lets only one of them get there.
 */
#include "ui/GiftPopUp.h"

#include <string>

#include "audio/SoundManage.h"
#include "core/PrefInfo.h"
#include "economy/CoinAddEffectUI.h"
#include "economy/CoinManage.h"
#include "economy/CoinUI.h"
#include "effects/EffectUIManage.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SoleInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/Text.h"
#include "ui/PanelSounds.h"
#include "ui/RewardedOffer.h"

GiftPopUp* GiftPopUp::Instance = nullptr;

namespace {
constexpr float kDrillPopOffset = 2.0f;

void SetShown(Text* text, bool on) {
  if (text) text->gameObject().SetActive(on);
}

// A missing sprite keeps the current picture instead of blanking the image.
void SetPicture(Image* image, const Sprite* sprite) {
  if (image && sprite) image->sprite = sprite;
}

std::string Plus(int value) { return "+" + std::to_string(value); }
}  // namespace

void GiftPopUp::Start() {
  Start_BasePanel();
  ClaimSoleInstance(Instance, *this);
}

void GiftPopUp::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GiftPopUp::UpdateData(const RewardData& data, bool isSpin, std::function<void()> recordGranted, bool singlePaid) {
  // Other kinds are turned away before any field changes, so the previous reward stays in place.
  if (data.type != RewardType::COIN && data.type != RewardType::DRILL) {
    Log::Warning("Gift popup: data wrong!");
    return;
  }
  isFromSpin = isSpin;
  thisRewardData = data;
  // Kept until Pay() runs it.
  recordGranted_ = std::move(recordGranted);
  singlePaid_ = singlePaid;
  const int value = data.value;
  if (data.type == RewardType::DRILL) {
    // A value of 1 reads "+1 Drill" and 3 reads "+3 Drills"; the video label then shows "+6".
    if (valueText) valueText->SetText(Plus(value) + (value < 2 ? " Drill" : " Drills"));
    if (adsDrillValueText) adsDrillValueText->SetText(Plus(2 * value));
    SetShown(adsDrillValueText, true);
    SetShown(adsCoinValueText, false);
    SetActive(drillIcon, true);
    SetActive(drillIconAds, true);
    SetActive(coinIcon, false);
  } else {
    if (valueText) valueText->SetText(Plus(value) + " <sprite=0>");
    if (adsCoinValueText) adsCoinValueText->SetText(Plus(2 * value) + " <sprite=0>");
    SetShown(adsCoinValueText, true);
    SetShown(adsDrillValueText, false);
    SetActive(drillIconAds, false);
    SetActive(drillIcon, false);
    SetActive(coinIcon, true);
  }
}

void GiftPopUp::SetAdsLook(bool available) {
  SetPicture(adsBtn_Img, available ? adsBtn_Normal_spr : adsBtn_Disabled_spr);
  SetPicture(adsIcon_Img, available ? adsIcon_Normal_spr : adsIcon_Disabled_spr);
  if (adsBtn_Btn) adsBtn_Btn->interactable = available;
  for (Text* text : {adsCoinValueText, adsDrillValueText})
    if (text) text->color = available ? adsText_normalColor : adsText_disabledColor;
}

void GiftPopUp::Active() {
  // Reopens both buttons, and the next lines undo the disabled look that AdsAction() leaves.
  isClicked = false;
  SetAdsLook(true);
  if (adsBtn_Animator) adsBtn_Animator->Play("loop");
  SetActive(noThankButton, true);
  SoundManage* sound = SoundManage::Instance;
  if (sound && thisRewardData.type == RewardType::DRILL) sound->Play_Drill();
  if (sound) sound->Play_GiftPopup();
  BasePanel::Active();
}

void GiftPopUp::ButtonAds() {
  if (isClicked) return;
  PanelSounds::Click();
  if (RewardedOffer::IsTest()) {
    isClicked = true;
    AdsAction();
    return;
  }
  // The flag is set in the callback and not at the press, so declining still works if no reward
  // arrives. The callback tests it again because ButtonNo() may have paid in the meantime.
  RewardedOffer::Request("rewarded_first_session ", WhileOpen(), [this] {
    if (isClicked) return;
    isClicked = true;
    RewardedOffer::LogEvent(isFromSpin ? "REWARDED_SPIN_BONUS" : "REWARDED_DAILYREWARD_BONUS");
    AdsAction();
  });
}

void GiftPopUp::AdsAction() {
  SetAdsLook(false);
  SetActive(noThankButton, false);
  // SetAdsLook() changes only the text's colour; the icon inside the coin label is part of its
  // string, so the string is set again.
  if (adsCoinValueText && thisRewardData.type == RewardType::COIN)
    adsCoinValueText->SetText(Plus(2 * thisRewardData.value) + " <sprite=1>");
  if (adsBtn_Animator) adsBtn_Animator->Play("stop");
  // For a reward of 50 this pays 100, or 50 when the first 50 was credited before; the player ends
  // with 100 either way.
  Pay(singlePaid_ ? thisRewardData.value : 2 * thisRewardData.value);
  StartSequence(CloseIE());
}

void GiftPopUp::ButtonNo() {
  if (isClicked) return;
  isClicked = true;
  // When the single amount was credited before, nothing is added, but Pay(0) still runs the
  // caller's record.
  Pay(singlePaid_ ? 0 : thisRewardData.value);
  PanelSounds::Click();
  StartSequence(CloseIE());
}

// Saves the amount and the caller's record in one transaction, then plays the effects after it has
// closed.
void GiftPopUp::Pay(int amount) {
  {
    auto transaction = Prefs::Transaction();
    if (thisRewardData.type == RewardType::DRILL)
      PrefInfo::AddDrill(amount);
    else
      CoinManage::AddGem(amount);
    if (recordGranted_) recordGranted_();
  }
  // Dropped after use, so a later payment can't record this reward again.
  recordGranted_ = nullptr;
  SoundManage* sound = SoundManage::Instance;
  if (thisRewardData.type == RewardType::DRILL) {
    if (EffectUIManage::Instance && drillIcon)
      EffectUIManage::Instance->TurnOnAddEffect(drillIcon->transform().position(), 0, amount, kDrillPopOffset);
    if (sound) sound->Play_CollectDrill();
    return;
  }
  if (CoinUI::Instance) CoinUI::Instance->UpdateCoin();
  PanelSounds::CoinGain();
  if (CoinAddEffectUI::Instance && CoinUI::Instance) CoinAddEffectUI::Instance->Show({0, 0}, CoinUI::Instance->CoinPos());
}

Sequence GiftPopUp::CloseIE() {
  // Ends the drill sound that Active() started, before the delay rather than after it.
  if (thisRewardData.type == RewardType::DRILL && SoundManage::Instance) SoundManage::Instance->StopDrill();
  co_await WaitForSeconds(kCloseDelay);
  Deactive();
}
