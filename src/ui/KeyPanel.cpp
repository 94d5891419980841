/*
 * Runs a visit to the chest room as a count of keys. Active resets the room, each newly opened
 * chest takes a key, and the last key of a turn brings up either the video offer or the continue
 * button. Taking the offer refills the keys through GiveKeys, and the same round starts again.
 * keyLeft and ads carry the state between taps, so Active must run before chests are opened. With
 * 3 keys a turn and 2 offers, a visit can open up to 9 chests.
 */
#include "ui/KeyPanel.h"

#include "audio/SoundManage.h"
#include "economy/CoinUI.h"
#include "economy/KeyController.h"
#include "platform/SoleInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ChestButton.h"
#include "ui/PanelSounds.h"
#include "ui/RewardedOffer.h"

KeyPanel* KeyPanel::Instance = nullptr;

namespace {
void SetPicture(Image* image, const Sprite* sprite) {
  if (image) image->sprite = sprite;
}

SoundManage* Sound() { return SoundManage::Instance; }
}  // namespace

void KeyPanel::Start() {
  // A refused duplicate leaves here, before the base setup and before its chests are wired.
  if (!ClaimSoleInstance(Instance, *this)) return;
  Start_BasePanel();
  for (int i = 0; i < static_cast<int>(listChestButton.size()); ++i)
    if (Button* tap = listChestButton[i]->gameObject().GetComponent<Button>()) tap->onClick = [this, i] { OpenChest(i); };
}

void KeyPanel::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the room in use.
  if (Instance == this) Instance = nullptr;
}

void KeyPanel::Active(std::function<void()> action) {
  callBack = std::move(action);
  Active();
}

void KeyPanel::Active() {
  SetAdsLook(true);
  SetActive(ContinueButton, false);
  if (KeyController::Instance) KeyController::Instance->ResetVal();
  keyLeft = kKeysPerTurn;
  for (Image* key : listKeyImg) SetPicture(key, keyAvailableSprite);
  for (ChestButton* chest : listChestButton) chest->Init();
  SetActive(KeyObj, true);
  SetActive(OpenAllObj, false);
  SetActive(NextButton, false);
  ads = kAdsPerVisit;
  if (KeyController::Instance) KeyController::Instance->GetReward();
  if (CoinUI::Instance && !CoinUI::Instance->IsActive()) CoinUI::Instance->Active();
  if (SoundManage* sound = Sound()) {
    sound->Play_GiftPanel();
    sound->Play_ChestMusic();
  }
  BasePanel::Active();
}

void KeyPanel::OpenChest(int index) {
  const bool inRoom = index >= 0 && index < static_cast<int>(listChestButton.size());
  // Checked before the keys, so tapping an opened chest just clicks and costs nothing, even when
  // no keys are left.
  if (inRoom && listChestButton[index]->isClicked) {
    PanelSounds::Click();
    return;
  }
  if (keyLeft <= 0) {
    if (SoundManage* sound = Sound()) sound->Play_Wrong();
    return;
  }
  if (!inRoom) return;
  if (SoundManage* sound = Sound()) sound->Play_ChestOpen();
  // Taken before keyLeft drops, so the icons change from the first in the list: used is 0 with 3
  // keys left, then 1, then 2.
  const int used = kKeysPerTurn - keyLeft;
  if (used < static_cast<int>(listKeyImg.size())) SetPicture(listKeyImg[used], keyNotAvailableSprite);
  --keyLeft;
  if (keyLeft == 0) {
    SetActive(KeyObj, false);
    // ads drops when the offer is shown, whether or not it is then taken.
    if (ads > 0) {
      SetActive(OpenAllObj, true);
      StartSequence(ShowDeclineIE());
      --ads;
    } else {
      SetActive(ContinueButton, true);
    }
  }
  ChestButton& chest = *listChestButton[index];
  // keyLeft has already dropped, so the number passed runs 1, 2, 3 within a turn and starts at 1
  // again after GiveKeys. Without a KeyController the chest gets a default RewardData.
  RewardData prize = KeyController::Instance ? KeyController::Instance->GetReward(kKeysPerTurn - keyLeft) : RewardData{};
  chest.UpdateData(prize);
  chest.Open();
  RewardedOffer::LogEvent("Key");
}

Sequence KeyPanel::ShowDeclineIE() {
  co_await WaitForSeconds(kDeclineDelay);
  // The offer may have been taken meanwhile.
  if (OpenAllObj && OpenAllObj->activeSelf()) SetActive(NextButton, true);
}

void KeyPanel::ButotnAds() {
  PanelSounds::Click();
  if (RewardedOffer::IsTest()) {
    GiveKeys();
    return;
  }
  RewardedOffer::Request("rewarded_first_session ", WhileOpen(), [this] {
    RewardedOffer::LogEvent("REWARDED_FREE_KEY");
    GiveKeys();
  });
}

// Leaves ads and the chests as they are, so the new keys go to chests not opened earlier in the
// visit.
void KeyPanel::GiveKeys() {
  keyLeft = kKeysPerTurn;
  for (Image* key : listKeyImg) SetPicture(key, keyAvailableSprite);
  SetActive(KeyObj, true);
  SetActive(OpenAllObj, false);
  SetActive(NextButton, false);
}

void KeyPanel::ButtonContinue() {
  PanelSounds::Click();
  if (SoundLink* sound = GameLinks::Get().sound) sound->Play_GameMusic();
  Deactive();
  if (callBack) callBack();
}

void KeyPanel::SetAdsLook(bool available) {
  SetPicture(AdsButtonImg, available ? AdsAvailableSprite : AdsNotAvailableSprite);
  SetPicture(AdsIconImg, available ? IconAdsAvailableSprite : IconAdsNotAvailableSprite);
  SetPicture(KeyIconImg, available ? IconKeyAvailableSprite : IconKeyNotAvailableSprite);
  if (AdsButtonTxt) AdsButtonTxt->color = available ? adsTextNormalColor : adsTextDisabledColor;
  if (AdsButton) AdsButton->interactable = available;
}
