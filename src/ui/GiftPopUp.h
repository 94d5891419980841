#pragma once
// The gift popup: a reward of coins or drills from the lucky spin or the daily reward, doubled
// for a rewarded video; declining takes the single amount. Reached through `Instance`; a second
// one destroys its own object.

#include <functional>

#include "economy/RewardData.h"
#include "platform/Color.h"
#include "ui/BasePanel.h"

class Button;
class Image;
class StateAnimator;
class Text;

class GiftPopUp : public BasePanel {
 public:
  static GiftPopUp* Instance;

  Text* valueText = nullptr;
  Text* adsCoinValueText = nullptr;
  Text* adsDrillValueText = nullptr;
  GameObject* drillIcon = nullptr;
  GameObject* coinIcon = nullptr;
  GameObject* drillIconAds = nullptr;
  GameObject* noThankButton = nullptr;
  Button* adsBtn_Btn = nullptr;
  Image* adsBtn_Img = nullptr;
  Image* adsIcon_Img = nullptr;
  const Sprite* adsBtn_Normal_spr = nullptr;
  const Sprite* adsBtn_Disabled_spr = nullptr;
  const Sprite* adsIcon_Normal_spr = nullptr;
  const Sprite* adsIcon_Disabled_spr = nullptr;
  Color adsText_normalColor{1, 1, 1, 1};
  Color adsText_disabledColor{0.6f, 0.6f, 0.6f, 1.0f};
  RewardData thisRewardData;
  StateAnimator* adsBtn_Animator = nullptr;  // "loop" and "stop"
  bool isFromSpin = false;
  bool isClicked = false;

  static constexpr double kCloseDelay = 0.8;  // seconds from the payment to the popup hiding

  // Shows `data` (coins or drills). `recordGranted` writes the caller's "this reward was taken"
  // state; it runs in the same transaction as the payment, so that neither is saved alone.
  // `recordGranted` runs in the payment's transaction. With `singlePaid` the single amount was
  // credited before (a daily reward's claim): declining pays nothing more, the video the same again.
  void UpdateData(const RewardData& data, bool isSpin, std::function<void()> recordGranted = nullptr,
                  bool singlePaid = false);
  void Active() override;

  void ButtonAds();
  void ButtonNo();

  void Start() override;
  void OnDestroy() override;

 private:
  void AdsAction();
  // Pays `amount` of the reward's kind with its effect and sound, with the caller's record.
  void Pay(int amount);
  void SetAdsLook(bool available);
  Sequence CloseIE();

  std::function<void()> recordGranted_;
  bool singlePaid_ = false;
};
