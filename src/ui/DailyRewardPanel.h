#pragma once
// The daily reward screen: seven day cells, the claim button, and once today's day is claimed
// the countdown to local midnight with the video that claims the next day at once. Coin days
// go on to the gift popup, days 3 and 7 to the gift panel, through the two gift hooks. Reached
// through `Instance`.

#include <functional>
#include <vector>

#include "economy/RewardData.h"
#include "platform/Color.h"
#include "platform/DateTime.h"
#include "ui/BasePanel.h"

class Button;
class DailyRewardButton;
class Image;
class ShopItemSpine;
class Text;
struct Sprite;

class DailyRewardPanel : public BasePanel {
 public:
  static DailyRewardPanel* Instance;

  std::vector<DailyRewardButton*> listButton;  // in day order
  GameObject* NormalSelectingImage = nullptr;
  GameObject* FinalSelectingImage = nullptr;  // over the last day
  const Sprite* ClaimAvailableSprite = nullptr;
  const Sprite* AdsAvailableSprite = nullptr;
  const Sprite* ClaiNotAvailableSprite = nullptr;
  const Sprite* AdsIconNormal = nullptr;
  const Sprite* AdsIconDisabled = nullptr;
  Text* claimButtonText = nullptr;
  Text* adsButtonText = nullptr;
  Text* timeText = nullptr;
  Color normalTextColorClaimButton;
  Color normalTextColorAdsButton;
  Color disabledTextColorClaimButton;
  Image* ClaimButtonImage = nullptr;
  Image* AdsButtonImage = nullptr;
  Image* AdsIconImage = nullptr;
  Button* ClaimButton = nullptr;
  Button* AdsButton = nullptr;
  ShopItemSpine* animationDay7 = nullptr;  // may be absent
  GameObject* TimePart = nullptr;
  GameObject* handTut = nullptr;

  bool isBackShop = false;  // opened from the shop: closing returns there
  float timer = 0.0f;       // seconds left in the countdown
  bool isCounting = false;

  // Where closing leads: the shop when opened from it, else home; without a home screen, back
  // to the paused level.
  BasePanel* shopPanel = nullptr;
  BasePanel* homePanel = nullptr;
  BasePanel* hudPanel = nullptr;

  // The gift hooks. A coin day's coins are already credited when `showCoinGift` gets them (the
  // popup may offer the same again for a video); `showItemGift` gets the day index 2 or 6 after
  // its items were granted. Unset: the coins fly from the day cell and the panel stays.
  std::function<void(const RewardData&)> showCoinGift;
  std::function<void(int day)> showItemGift;

  void Active() override;
  void ActiveFromShop();
  void ButtonClaim();
  void ButtonAds();
  void ButtonClose();
  void ClickGetReward(int id);
  void UpdateButton();
  void UpdateButtonClaim();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Open(bool fromShop);
  // After a claim of day `id`: its gift hand-off, then the cells and the claim area.
  void OnClaimed(int id);
  void ShowGift(int id);
  void StartCountdown();

  DateTime countdownDay_ = DateTime::MinValue();  // the local day the countdown runs to the end of
};
