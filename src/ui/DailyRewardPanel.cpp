/*
 * Drives the daily reward screen from DailyRewardController, asking it for the claimed count and
 * the right to claim at each refresh instead of keeping a copy. The day cells, the claim button
 * and the video all end in a controller claim; a successful one passes through OnClaimed, which
 * hands over the gift and then redraws the cells and the claim area. While a further day is
 * awaited, Update runs a countdown, and a change of local date makes the controller check the day
 * again.
 */
#include "ui/DailyRewardPanel.h"

#include "audio/SoundManage.h"
#include "core/Converter.h"
#include "core/GameController.h"
#include "economy/DailyRewardController.h"
#include "economy/SkinAndGunManage.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "ui/CoinReward.h"
#include "ui/DailyRewardButton.h"
#include "ui/PanelSounds.h"
#include "ui/RewardedOffer.h"
#include "ui/ShopItemSpine.h"

DailyRewardPanel* DailyRewardPanel::Instance = nullptr;

namespace {
using Daily = DailyRewardController;

void SetButton(Button* button, bool shown, bool usable) {
  if (!button) return;
  button->gameObject().SetActive(shown);
  button->interactable = usable;
}

// A null sprite keeps the image's present one; the text colour changes regardless.
void SetLook(Image* image, const Sprite* sprite, Text* text, Color color) {
  if (image && sprite) image->sprite = sprite;
  if (text) text->color = color;
}

DateTime Now() { return Engine::Current().clock().Now(); }
}  // namespace

void DailyRewardPanel::Awake() {
  if (!Instance) Instance = this;
}

void DailyRewardPanel::Start() {
  for (size_t i = 0; i < listButton.size(); ++i) {
    DailyRewardButton* day = listButton[i];
    if (!day) continue;
    day->id = static_cast<int>(i);
    // The id is copied into the handler, so a later change to `day->id` would not redirect the
    // button.
    if (Button* button = day->gameObject().GetComponent<Button>())
      button->onClick = [this, id = day->id] { ClickGetReward(id); };
  }
  Start_BasePanel();
}

// Only the registered panel clears the pointer, so destroying a duplicate leaves the first one
// reachable.
void DailyRewardPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DailyRewardPanel::Active() { Open(false); }

void DailyRewardPanel::ActiveFromShop() { Open(true); }

void DailyRewardPanel::Open(bool fromShop) {
  isBackShop = fromShop;
  // The home screen checks the date before it opens the panel; the shop does not, so the panel
  // checks here: a day that began while the game ran is offered at once.
  if (Daily::Instance) Daily::Instance->CheckDatePlay();
  UpdateButton();
  UpdateButtonClaim();
  timer = Daily::GetTimeLeft();
  if (SoundManage::Instance) SoundManage::Instance->Play_ChestMusic();
  BasePanel::Active();
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (animationDay7 && catalogue)
    if (const SkinData* skin = catalogue->GetSkinData(catalogue->idSkinDay7)) animationDay7->PLayAnimation(*skin);
}

void DailyRewardPanel::ButtonClose() {
  Deactive();
  // Stops the countdown of the closed panel; the next opening decides afresh through
  // UpdateButtonClaim.
  isCounting = false;
  SoundLink* sound = GameLinks::Get().sound;
  if (isBackShop && shopPanel) {
    shopPanel->Active();  // the shop plays its own music
  } else if (homePanel) {
    homePanel->Active();
    if (sound) sound->Play_HomeMusic();
  } else {
    if (hudPanel) hudPanel->Active();
    if (GameController::Instance) GameController::Instance->ContinueGame();
    if (sound) sound->Play_GameMusic();
  }
  PanelSounds::Click();
}

// The controller decides whether this day may be claimed; on a refusal no gift appears and nothing
// is redrawn.
void DailyRewardPanel::ClickGetReward(int id) {
  if (Daily::ClaimDay(id)) OnClaimed(id);
}

void DailyRewardPanel::ButtonClaim() {
  // The claimed count is also the next day's index: after two claims it is 2, which is day 3.
  if (Daily::CanGetReward()) ClickGetReward(Daily::GetRewardedCount());
}

void DailyRewardPanel::ButtonAds() {
  const auto skip = [this] {
    // Read before the claim, while the count still names the day about to be claimed; the gift
    // must be shown for that day.
    const int day = Daily::GetRewardedCount();
    if (Daily::ClaimWithVideo()) OnClaimed(day);
  };
  if (RewardedOffer::IsTest()) {
    skip();
    return;
  }
  // `skip` is captured by value, so the callback does not depend on this method's locals if it
  // runs after the return.
  RewardedOffer::Request("REWARDED_FIRST_SESSION ", WhileOpen(), [skip] {
    RewardedOffer::LogEvent("REWARDED_SKIP_DAILY");
    skip();
  });
}

// On day 3 ShowGift may already have closed the panel. The refresh still runs, and a countdown it
// starts stays idle because Update checks IsActive.
void DailyRewardPanel::OnClaimed(int id) {
  ShowGift(id);
  UpdateButton();
  UpdateButtonClaim();
}

// The claim has already credited the coins, so this calls Show and not Pay. Day 7 flies its coins
// and also passes its items to the hook; day 3 has items only, and closes the panel once the hook
// has them.
void DailyRewardPanel::ShowGift(int id) {
  const Transform* cell = id < static_cast<int>(listButton.size()) && listButton[static_cast<size_t>(id)]
                              ? &listButton[static_cast<size_t>(id)]->transform()
                              : nullptr;
  if (id == Daily::kDay3Index || id == Daily::kDay7Index) {
    if (id == Daily::kDay7Index) CoinReward::Show(cell);
    if (!showItemGift) return;
    showItemGift(id);
    if (id == Daily::kDay3Index) Deactive();
    return;
  }
  if (showCoinGift)
    showCoinGift(RewardData{RewardType::COIN, Daily::DayCoins(id)});
  else
    CoinReward::Show(cell);
}

// Days below the count are claimed, the day at the count is open if a claim is allowed, and later
// ones are locked. With count 3 and a claim allowed, indexes 0 to 2 are ticked, 3 gets the mark
// and 4 to 6 wait.
void DailyRewardPanel::UpdateButton() {
  SetActive(NormalSelectingImage, false);
  SetActive(FinalSelectingImage, false);
  const int count = Daily::GetRewardedCount();
  const bool canClaim = Daily::CanGetReward();
  for (size_t i = 0; i < listButton.size(); ++i) {
    DailyRewardButton* day = listButton[i];
    if (!day) continue;
    const int index = static_cast<int>(i);
    const bool next = index == count && canClaim;
    day->UpdateData(index < count, next);
    if (!next) continue;
    GameObject* mark = i + 1 == listButton.size() ? FinalSelectingImage : NormalSelectingImage;
    if (!mark) continue;
    mark->SetActive(true);
    // The marks share the cells' parent: a mark takes its cell's place.
    UIRect* markRect = mark->GetComponent<UIRect>();
    const UIRect* dayRect = day->gameObject().GetComponent<UIRect>();
    if (markRect && dayRect) {
      markRect->anchor = dayRect->anchor;
      markRect->offset = dayRect->offset;
    }
  }
}

// Three outcomes: a day can be claimed, the next day is awaited (with the video if it may be
// viewed), or all days are claimed. In the last case the timer and video are hidden and a disabled
// claim button remains.
void DailyRewardPanel::UpdateButtonClaim() {
  const int count = Daily::GetRewardedCount();
  SetActive(handTut, count == 0);
  if (count < Daily::kDays && Daily::CanGetReward()) {
    SetActive(TimePart, false);
    if (timeText) timeText->gameObject().SetActive(false);
    SetButton(AdsButton, false, false);
    SetButton(ClaimButton, true, true);
    SetLook(ClaimButtonImage, ClaimAvailableSprite, claimButtonText, normalTextColorClaimButton);
    isCounting = false;
    timer = Daily::GetTimeLeft();
    return;
  }
  const bool waiting = count < Daily::kDays;
  SetActive(TimePart, waiting);
  if (timeText) timeText->gameObject().SetActive(waiting);
  const bool offerVideo = waiting && Daily::CanViewAds();
  SetButton(AdsButton, offerVideo, offerVideo);
  if (offerVideo) {
    SetLook(AdsButtonImage, AdsAvailableSprite, adsButtonText, normalTextColorAdsButton);
    if (AdsIconImage && AdsIconNormal) AdsIconImage->sprite = AdsIconNormal;
  }
  SetButton(ClaimButton, !offerVideo, false);
  SetLook(ClaimButtonImage, ClaiNotAvailableSprite, claimButtonText, disabledTextColorClaimButton);
  if (waiting) StartCountdown();
  else isCounting = false;
}

void DailyRewardPanel::StartCountdown() {
  isCounting = true;
  // Update compares against this date, so the end of the countdown does not hang on `timer`
  // reaching zero.
  countdownDay_ = Now();
  timer = Daily::GetTimeLeft();
}

// The countdown follows the clock, not the frame times, so that a daylight-saving change or a
// clock moved while the panel is open ends it at the real local midnight.
void DailyRewardPanel::Update() {
  if (!isCounting || !IsActive()) return;
  timer = Daily::GetTimeLeft();
  if (timeText) timeText->SetText(Converter::SecondToTimeString(timer));
  if (Daily::SameCalendarDay(Now(), countdownDay_)) return;
  // Cleared before the refresh, because UpdateButtonClaim starts a new countdown if the day still
  // cannot be claimed.
  isCounting = false;
  if (Daily::Instance) Daily::Instance->CheckDatePlay();
  UpdateButton();
  UpdateButtonClaim();
}
