/*
 * Runs the end of a won level: Active works out the reward, fills in the texts and starts three
 * sequences side by side, for the stars, the coins and the interstitial. They share `reward`,
 * `grantsReward_` and `askedInterstitial_`, so Active sets these before the sequences start. The
 * buttons then lead on to the next level, a replay, the video offer or the lucky spin.
 * Neighbouring systems are reached through instances, links and callbacks that are checked before
 * use.
 */
#include "ui/WinPanel.h"

#include <algorithm>
#include <string>

#include "core/GameLinks.h"
#include "core/LevelManage.h"
#include "core/LevelMode.h"
#include "economy/CoinAddEffectUI.h"
#include "economy/CoinManage.h"
#include "economy/CoinUI.h"
#include "platform/Prefs.h"
#include "platform/SoleInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/Text.h"
#include "services/MasterControl.h"
#include "ui/PanelSounds.h"
#include "ui/PlayingPanel.h"
#include "ui/RewardedOffer.h"

WinPanel* WinPanel::Instance = nullptr;

namespace {
constexpr const char* kSpinTutKey = "TUT_SPIN_ENDGAME";
constexpr int kSpinFromLevel = 4;  // the lucky spin is offered from this highest playable level
constexpr double kStarInterval = 0.8;

std::string OfferText(int coins, int icon) {
  return "GET<br> " + std::to_string(coins) + " <sprite=" + std::to_string(icon) + ">";
}

// Without a sprite the picture is cleared but the image keeps its size.
void SetPicture(Image* image, const Sprite* sprite) {
  if (!image) return;
  image->sprite = sprite;
  if (sprite) image->SetNativeSize();
}

// Flies coins from `start` to the counter and credits them.
void PayCoins(Transform* start, int coins) {
  // The flight is only for show: the coins are credited below even when the effect, the counter or
  // the start point is absent.
  if (CoinAddEffectUI::Instance && CoinUI::Instance && start)
    CoinAddEffectUI::Instance->Show(start->position(), CoinUI::Instance->CoinPos());
  CoinManage::AddGem(coins);
}

void ShowHud() {
  if (PlayingPanel::Instance) PlayingPanel::Instance->Active();
}
}  // namespace

// Pays 50 for each star above the stored best, plus 10 on a level passed before; a first pass
// without new stars still gets 10. With 3 stars over a best of 1 that is 100, or 110 if passed
// before. The max keeps a worse result from going negative.
int WinPanel::RewardFor(int stars, int lastStarLevel, bool passedBefore) {
  int coins = (std::max(stars, lastStarLevel) - lastStarLevel) * 50;
  if (passedBefore)
    coins += 10;
  else if (coins == 0)
    coins = 10;
  return coins;
}

// Claims `Instance` ahead of Start, which then settles which panel stays.
void WinPanel::Awake() {
  if (!Instance) Instance = this;
}

void WinPanel::Start() {
  if (!ClaimSoleInstance(Instance, *this)) return;
  Start_BasePanel();
}

void WinPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void WinPanel::UpdateSpinButton() {
  // A scene without the spin button shows nothing, and keeps the pointer for when it has one.
  if (!SpinButton) return;
  const int maxLevel = LevelManage::Instance ? LevelManage::Instance->GetMaxLevelCanPlay(kLevelModeNormal) : 0;
  // Without the lucky spin to open the button stays off, and so the pointer is not spent.
  if (maxLevel < kSpinFromLevel || !openSpinFromWin) {
    SetActive(SpinButton, false);
    SetActive(tutSpin, false);
    SetActive(tutSpin1, false);
    return;
  }
  SetActive(SpinButton, true);
  SetActive(notiSpin, hasFreeSpin && hasFreeSpin());
  const bool firstTime = !Prefs::HasKey(kSpinTutKey);
  // Stored as soon as the pointer is shown, so the next call finds the key and hides it.
  if (firstTime) Prefs::SetInt(kSpinTutKey, 1);
  SetActive(tutSpin, firstTime);
  SetActive(tutSpin1, firstTime);
}

void WinPanel::UpdateKeyRow() {
  const KeysLink* keys = GameLinks::Get().keys;
  const int collected = keys ? keys->KeyCount() : 0;
  // With 2 keys collected the first two icons are lit and the rest are off; without a keys link
  // none is lit.
  for (int i = 0; i < static_cast<int>(listKeyRowImg.size()); ++i)
    if (Image* key = listKeyRowImg[i]) key->sprite = i < collected ? keyRowOnSprite : keyRowOffSprite;
}

void WinPanel::SetAdsLook(bool available) {
  SetPicture(adsIcon_Img, available ? adsIcon_Available_Spr : adsIcon_notAvailable_Spr);
  SetPicture(adsIcon1_Img, available ? adsIcon1_Available_Spr : adsIcon1_notAvailable_Spr);
  SetPicture(adsBtn_Img, available ? adsbtn_Available_Spr : adsbtn_notAvailable_Spr);
  if (adsText) adsText->color = available ? adsText_normalColor : adsText_disabledColor;
}

// The flag must be cleared after Active, which sets it to true. That is still in time, because
// CoinIE reads it only after kCoinDelay.
void WinPanel::ActiveWithoutGrant() {
  Active();
  grantsReward_ = false;
}

void WinPanel::Active() {
  grantsReward_ = true;
  UpdateSpinButton();
  UpdateKeyRow();
  for (StateAnimator* star : listStarAnimator)
    if (star) star->Play("idle");

  const LevelManage* levels = LevelManage::Instance;
  const ShotCounterLink* shots = GameLinks::Get().shots;
  reward = RewardFor(shots ? shots->GetStarCount() : 0, levels ? levels->lastStarLevel : 0,
                     levels && levels->isLastLevelPassedBeforePlay);
  if (coinGetText) coinGetText->SetText("+" + std::to_string(reward));
  // The offer comes on top of the base coins: a reward of 100 offers 300 more.
  if (coinAdsText) coinAdsText->SetText(OfferText(3 * reward, 0));

  const bool normal = levels && levels->currentMode == kLevelModeNormal;
  for (GameObject* object : progressObjects) SetActive(object, normal);
  SetAdsLook(true);

  BasePanel::Active();
  if (levelText && levels) levelText->SetText("LEVEL " + std::to_string(levels->currentLevel));
  if (buttonAds) buttonAds->interactable = true;
  // Reset for this opening before InterstitialIE starts; left true, it would suppress the request.
  askedInterstitial_ = false;
  StartSequence(StarIE());
  StartSequence(CoinIE());
  StartSequence(InterstitialIE());
}

// Refreshes only the spin button here: the reward and texts stay as they were, and none of the
// three sequences is started.
void WinPanel::ActiveImediately() {
  UpdateSpinButton();
  BasePanel::ActiveImediately();
}

void WinPanel::Deactive() {
  BasePanel::Deactive();
  // Hiding coins still in flight loses nothing, since PayCoins credits them when it starts the
  // effect.
  if (CoinAddEffectUI::Instance) CoinAddEffectUI::Instance->HideAll();
}

// Waits for the content to be active, then plays one star every kStarInterval, up to the smaller
// of the star count and the animators present.
Sequence WinPanel::StarIE() {
  while (panelObj && !panelObj->activeSelf()) co_await NextFrame();
  const ShotCounterLink* shots = GameLinks::Get().shots;
  const int stars = shots ? shots->GetStarCount() : 0;
  for (int i = 0; i < static_cast<int>(listStarAnimator.size()) && i < stars; ++i) {
    if (listStarAnimator[i]) listStarAnimator[i]->Play("in");
    co_await WaitForSeconds(kStarInterval);
  }
}

Sequence WinPanel::CoinIE() {
  co_await WaitForSeconds(kCoinDelay);
  if (grantsReward_) {
    PayCoins(coinStartTrans, reward);
    if (CoinUI::Instance) CoinUI::Instance->UpdateCoin();
    PanelSounds::CoinGain();
  }
  // The progress display moves half a second after the coin step, also when this opening grants
  // nothing.
  co_await WaitForSeconds(0.5);
  if (ProgressLink* progress = GameLinks::Get().progress; progress && UpdateProgress)
    UpdateProgress(progress->GetProgress());
}

Sequence WinPanel::InterstitialIE() {
  while (panelObj && !panelObj->activeSelf()) co_await NextFrame();
  const ShotCounterLink* shots = GameLinks::Get().shots;
  const int stars = shots ? shots->GetStarCount() : 0;
  // Waits for the longer of the two shows: 3 stars take 2.4 seconds, while the coins need their
  // delay plus the effect's own time.
  co_await WaitForSeconds(std::max(stars * kStarInterval, kCoinDelay + CoinAddEffectUI::kHideAfter));
  AskInterstitial(InterstitialMoment::BetweenLevels);
}

// The timer and the buttons both come through here; the flag is set before the request, so
// whichever is first uses up this opening's only one.
void WinPanel::AskInterstitial(InterstitialMoment moment) {
  if (askedInterstitial_) return;
  askedInterstitial_ = true;
  if (MasterControl::Instance) MasterControl::Instance->ShowInterstitialAd(moment);
}

void WinPanel::ButtonNext() {
  AskInterstitial(InterstitialMoment::BetweenLevels);
  if (LevelManage* levels = LevelManage::Instance) levels->PlayOnward();
  Deactive();
  ShowHud();
  PanelSounds::Click();
}

void WinPanel::ButtonReplay() {
  AskInterstitial(InterstitialMoment::Replay);
  if (LevelManage::Instance) LevelManage::Instance->LoadCurrentLevel();
  Deactive();
  ShowHud();
  PanelSounds::Click();
}

void WinPanel::ButtonAds() {
  PanelSounds::Click();
  // In test mode the reward is paid directly, without a request or a logged event.
  if (RewardedOffer::IsTest()) {
    AdsReward();
    return;
  }
  RewardedOffer::Request("REWARDED_FIRST_SESSION ", WhileOpen(), [this] {
    RewardedOffer::LogEvent("REWARDED_COIN_ENDGAME");
    AdsReward();
  });
}

// Pays three times `reward` and then disables the button, so the offer is taken once per opening;
// Active enables it again.
void WinPanel::AdsReward() {
  PayCoins(coinStartTransAds, 3 * reward);
  PanelSounds::CoinGain();
  if (CoinUI::Instance) CoinUI::Instance->UpdateCoin();
  if (buttonAds) buttonAds->interactable = false;
  SetAdsLook(false);
  if (coinAdsText) coinAdsText->SetText(OfferText(3 * reward, 1));
  if (buttonAdsAnimator) buttonAdsAnimator->Play("stop");
}

void WinPanel::ButtonSpin() {
  // Leaves before anything closes, so the player is not left without a screen when there is no
  // spin to open.
  if (!openSpinFromWin) return;
  DeactiveImediately();
  if (keyUI) keyUI->DeactiveImediately();
  openSpinFromWin();
  PanelSounds::Click();
}
