/*
 * Runs the panel that shows a won skin, gun or box of coins, and pays it out when it is still
 * owed. After a level, Active() copies the track's prize into `thisSkinData`, and UpdateIcon()
 * picks the look and sets `type`; GetButtonAction() later pays by those two fields. For an item
 * granted earlier, UpdateSkinData() must run before Active(action), which reads `isSkin` and
 * `thisSkinData`. ButtonNext() closes each of these uses, and `isEndGame`, `callBack` and
 * `isBackShop` decide where it leads.
 */
#include "ui/GiftPanel.h"

#include <cstdio>

#include "audio/SoundManage.h"
#include "audio/Sound_Character.h"
#include "core/LevelManage.h"
#include "economy/CoinAddEffectUI.h"
#include "economy/CoinManage.h"
#include "economy/CoinUI.h"
#include "economy/ProgressComponent.h"
#include "economy/SkinAndGunManage.h"
#include "platform/Prefs.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/Text.h"
#include "ui/PanelSounds.h"
#include "ui/PlayingPanel.h"
#include "ui/RewardedOffer.h"

GiftPanel* GiftPanel::Instance = nullptr;

namespace {
// Delay between starting the "open" clip and sending the coins off; it has to suit the length of
// that clip.
constexpr double kBoxOpenSeconds = 0.42;

SoundManage* Sound() { return SoundManage::Instance; }
}  // namespace

// Id 0 gives "01", id 9 gives "10" and id 99 gives "100": the width is a minimum, so longer
// numbers are not cut.
std::string GiftPanel::AnalyticsId(int id) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", id + 1);
  return text;
}

// The first panel keeps `Instance`; a later one is still set up as a panel but is not reached
// through it.
void GiftPanel::Start() {
  if (!Instance) Instance = this;
  Start_BasePanel();
}

// Only the registered panel clears the pointer, so destroying another one leaves `Instance` valid.
void GiftPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GiftPanel::PlayOpenSounds() {
  if (SoundManage* sound = Sound()) {
    sound->Play_GiftPanel();
    sound->Play_GiftMusic();
  }
}

void GiftPanel::ShowFirework() {
  SetActive(fireworkEff, true);
  if (SoundManage* sound = Sound()) sound->Play_Firework();
}

void GiftPanel::PlayAppear(int skinId) {
  if (Sound_Character::Instance) Sound_Character::Instance->Play_Appear(skinId);
}

void GiftPanel::Active() {
  // Drops what an earlier showing of a granted item left behind; ButtonNext() tests `isEndGame`
  // first and then `callBack`.
  callBack = nullptr;
  isEndGame = true;
  SetActive(fireworkEff, false);
  SetActive(skinDay3, false);
  SetActive(skinDay7, false);
  PlayOpenSounds();

  ProgressComponent* track = ProgressComponent::Instance;
  // The prize is held here because UpdateIcon() moves the track on to its next one. The pointer
  // does not own the record.
  thisSkinData = track ? track->currentSkinData : nullptr;
  if (track && thisSkinData && track->IsGetGun()) {
    RewardedOffer::LogEvent("Progress_show_gun_" + AnalyticsId(thisSkinData->id));
    UpdateIcon(thisSkinData);
  } else if (track && thisSkinData && track->IsGetSkin()) {
    RewardedOffer::LogEvent("Progress_show_skin_" + AnalyticsId(thisSkinData->id));
    PlayAppear(thisSkinData->id);
    UpdateIcon(thisSkinData);
  } else {
    // Null selects the gift box. `thisSkinData` may still be set here when the track reports
    // neither a gun nor a skin, so `type` has to decide the payment.
    UpdateIcon(nullptr);
  }

  BasePanel::Active();
  if (GiftBoxAnimator) GiftBoxAnimator->Play("loop");
  isClicked = false;
}

void GiftPanel::ShowSkin(const SkinData& data) {
  if (title) title->SetText("YOU GOT NEW SKIN");
  type = kSkin;
  if (GiftImage) SetActive(&GiftImage->gameObject(), false);
  SetActive(CoinRewardOb, false);
  if (characterAnim) {
    const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
    // A skeleton that is not valid yet is initialized first, so that SetSkin() has one to dress.
    if (!characterAnim->IsValid() && catalogue && catalogue->animDataAsset) characterAnim->Initialize(catalogue->animDataAsset);
    characterAnim->SetSkin(data.name);
    SetActive(&characterAnim->gameObject(), true);
  }
}

void GiftPanel::ShowGun(const SkinData& data) {
  if (title) title->SetText("YOU GOT NEW GUN");
  type = kGun;
  SetActive(CoinRewardOb, false);
  if (characterAnim) SetActive(&characterAnim->gameObject(), false);
  if (GiftImage) {
    GiftImage->sprite = gunPicture ? gunPicture(data) : nullptr;
    // The size is taken from the sprite, so it is left alone when `gunPicture` is unset or returns
    // null.
    if (GiftImage->sprite) GiftImage->SetNativeSize();
    SetActive(&GiftImage->gameObject(), true);
  }
}

void GiftPanel::ShowGiftBox() {
  if (title) title->SetText("YOU GOT A GIFT");
  type = kGiftBox;
  if (GiftBoxAnimator) GiftBoxAnimator->Play("loop");
  if (GiftImage) SetActive(&GiftImage->gameObject(), false);
  if (characterAnim) SetActive(&characterAnim->gameObject(), false);
  SetActive(CoinRewardOb, true);
}

void GiftPanel::UpdateIcon(const SkinData* data) {
  // The panel opens with the offer and the skip button; GetButtonAction() swaps both for the
  // continue button once the gift is taken.
  SetActive(NextAfterGetGiftButton, false);
  SetActive(GetGiftAdsButton, true);
  SetActive(NextButton, true);
  ProgressComponent* track = ProgressComponent::Instance;
  if (data && track && track->IsGetSkin())
    ShowSkin(*data);
  else if (data && track && track->IsGetGun())
    ShowGun(*data);
  else
    ShowGiftBox();
  // The next prize is chosen now: a gift that is skipped is lost.
  if (track) track->OnProgressComplete();
}

// In test mode the gift is given at once; otherwise GetButtonAction() runs only from the offer's
// callback.
void GiftPanel::ButtonAds() {
  PanelSounds::Click();
  if (RewardedOffer::IsTest()) {
    GetButtonAction();
    return;
  }
  RewardedOffer::Request("REWARDED_FIRST_SESSION ", WhileOpen(), [this] { GetButtonAction(); });
}

void GiftPanel::GetButtonAction() {
  SetActive(NextAfterGetGiftButton, true);
  SetActive(GetGiftAdsButton, false);
  SetActive(NextButton, false);
  ShowFirework();
  SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  {
    // The item or the coins, and the track's next prize, are saved together.
    auto transaction = Prefs::Transaction();
    // `type` says what was shown, and the record and catalogue are needed to grant it. If either
    // is missing, the last branch pays kGiftBoxCoins instead, so a gift taken is not left unpaid.
    if (type == kGun && thisSkinData && catalogue) {
      idSkinToOpen = thisSkinData->id;
      RewardedOffer::LogEvent("Endgame_Reward_Gun_" + AnalyticsId(idSkinToOpen));
      catalogue->OnPurchaseGun(idSkinToOpen);
    } else if (type == kSkin && thisSkinData && catalogue) {
      idSkinToOpen = thisSkinData->id;
      catalogue->OnPurchaseSkin(idSkinToOpen);
      RewardedOffer::LogEvent("Endgame_Reward_Skin_" + AnalyticsId(idSkinToOpen));
    } else {
      // Paid at once; the box opens and the coins fly afterwards.
      CoinManage::AddGem(kGiftBoxCoins);
    }
    // Comes after the purchase calls, so the new choice is made with the item already bought.
    if (ProgressComponent* track = ProgressComponent::Instance) track->UpdateRandomSkinAndGunAgain();
  }
  // Mirrors the coin branch above: whatever was paid in coins gets the opening box, and an
  // unlocked item gets the sound and the pulse. Change the two conditions together.
  if (type == kGiftBox || !thisSkinData || !catalogue) {
    StartSequence(OpenBoxIE());
    return;
  }
  if (SoundManage* sound = Sound()) sound->Play_UnlockSkin();
  if (IconAndEffectDad) StartSequence(PulseIE(IconAndEffectDad->transform()));
}

// Grows the icon from 1 to 1.4 in 0.3 s and shrinks it back in 0.2 s. The second step starts at
// 1.4 - 0.4 * 0 = 1.4, where the first ended, so there is no jump. The transform is held by
// reference and must outlive the sequence.
Sequence GiftPanel::PulseIE(Transform& pulse) {
  co_await TweenValue(0.3, Ease::OutQuad, TweenClock::Game, [&pulse](float t) { pulse.localScale = Vector2{1, 1} * (1.0f + 0.4f * t); });
  co_await TweenValue(0.2, Ease::OutQuad, TweenClock::Game, [&pulse](float t) { pulse.localScale = Vector2{1, 1} * (1.4f - 0.4f * t); });
}

// Display only: GetButtonAction() has already added the coins. The counter is refreshed after the
// wait, so the number changes as the coins fly, and it still changes when the flying effect can't
// be shown.
Sequence GiftPanel::OpenBoxIE() {
  if (GiftBoxAnimator) GiftBoxAnimator->Play("open");
  co_await WaitForSeconds(kBoxOpenSeconds);
  if (coinEffectStartPos && CoinAddEffectUI::Instance && CoinUI::Instance)
    CoinAddEffectUI::Instance->Show(coinEffectStartPos->position(), CoinUI::Instance->CoinPos());
  PanelSounds::CoinGain();
  if (CoinUI::Instance) CoinUI::Instance->UpdateCoin();
}

void GiftPanel::ButtonNext() {
  // Only the first press counts; the methods that open the panel clear the flag again.
  if (isClicked) return;
  isClicked = true;
  PanelSounds::Click();
  if (isEndGame) {
    if (LevelManage* levels = LevelManage::Instance) levels->PlayOnward();
    Deactive();
    if (PlayingPanel::Instance) PlayingPanel::Instance->Active();
    if (SoundManage* sound = Sound()) sound->Play_GameMusic();
    return;
  }
  // The caller that passed an action decides what follows, so neither music nor a next panel is
  // chosen here.
  if (callBack) {
    Deactive();
    callBack();
    return;
  }
  Deactive();
  // An unset `isBackShop` counts as false and leads home. The same answer picks both the music and
  // the panel, so they can't disagree.
  const bool toShop = isBackShop && isBackShop();
  if (SoundManage* sound = Sound()) toShop ? sound->Play_ShopMusic() : sound->Play_HomeMusic();
  if (BasePanel* next = toShop ? shopPanel : homePanel) next->Active();
}

// Keeps the address of `data`, not a copy, so the record must stay alive while the panel uses it.
void GiftPanel::UpdateSkinData(const SkinData& data, bool isSkinz) {
  thisSkinData = &data;
  isSkin = isSkinz;
  if (isSkinz)
    ShowSkin(data);
  else
    ShowGun(data);
}

void GiftPanel::Active(std::function<void()> action) {
  SetActive(skinDay3, false);
  SetActive(skinDay7, false);
  PlayOpenSounds();
  BasePanel::Active();
  ShowFirework();
  if (GiftBoxAnimator) GiftBoxAnimator->Play("loop");
  isClicked = false;
  // The item is owned already, so neither the video nor the skip is offered, only the continue
  // button.
  SetActive(GetGiftAdsButton, false);
  SetActive(NextButton, false);
  SetActive(CoinRewardOb, false);
  if (title) title->SetText(isSkin ? "YOU GOT NEW SKIN" : "YOU GOT NEW GUN");
  if (characterAnim) SetActive(&characterAnim->gameObject(), isSkin);
  if (GiftImage) SetActive(&GiftImage->gameObject(), !isSkin);
  SetActive(NextAfterGetGiftButton, true);
  callBack = std::move(action);
  isEndGame = false;
  if (unlockSpin) unlockSpin();
  if (isSkin && thisSkinData) PlayAppear(thisSkinData->id);
}

// `day` counts from zero: 2 is day 3 and 6 is day 7. Any other value leaves both figures as they
// were. With no action and `isEndGame` false, ButtonNext() goes on to the shop or home.
void GiftPanel::ActiveFromDailyGiftOrSpin(int day) {
  isEndGame = false;
  callBack = nullptr;
  SetActive(GetGiftAdsButton, false);
  SetActive(NextButton, false);
  if (GiftImage) SetActive(&GiftImage->gameObject(), false);
  SetActive(CoinRewardOb, false);
  if (characterAnim) SetActive(&characterAnim->gameObject(), false);
  SetActive(NextAfterGetGiftButton, true);
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (day == 6) {
    SetActive(skinDay3, false);
    SetActive(skinDay7, true);
    if (catalogue) PlayAppear(catalogue->idSkinDay7);
  } else if (day == 2) {
    SetActive(skinDay7, false);
    SetActive(skinDay3, true);
    if (catalogue) PlayAppear(catalogue->idSkinDay3);
  }
  PlayOpenSounds();
  BasePanel::Active();
  ShowFirework();
  if (SoundManage* sound = Sound()) sound->Play_UnlockSkin();
  isClicked = false;
}
