#pragma once
// The gift panel: a skin, a gun or a gift box of coins shown large. After a win with the
// progress track full it offers the track's prize for a rewarded video (a skipped gift is lost:
// the step is complete once shown); it also shows items that the lucky spin, a chest or the
// daily reward granted already. Reached through `Instance`; the first registers.

#include <functional>
#include <string>

#include "ui/BasePanel.h"

class Image;
class SkeletonAnimation;
class StateAnimator;
class Text;
class Transform;
struct SkinData;
struct Sprite;

class GiftPanel : public BasePanel {
 public:
  static GiftPanel* Instance;

  // What the end-of-level gift is (`type`).
  static constexpr int kSkin = 0, kGun = 1, kGiftBox = 2;
  static constexpr int kGiftBoxCoins = 1000;

  Text* title = nullptr;
  SkeletonAnimation* characterAnim = nullptr;  // wears a skin prize
  GameObject* GetGiftAdsButton = nullptr;
  GameObject* NextButton = nullptr;
  GameObject* NextAfterGetGiftButton = nullptr;
  Image* GiftImage = nullptr;               // a gun prize
  StateAnimator* GiftBoxAnimator = nullptr;  // "loop" and "open"
  GameObject* CoinRewardOb = nullptr;        // the gift box
  GameObject* IconAndEffectDad = nullptr;    // pulses when a gift is taken
  Transform* coinEffectStartPos = nullptr;   // where the box's coins fly from; none without it
  GameObject* skinDay3 = nullptr;
  GameObject* skinDay7 = nullptr;
  GameObject* fireworkEff = nullptr;
  int idSkinToOpen = -1;
  bool isEndGame = true;
  std::function<void()> callBack;
  bool isSkin = true;
  const SkinData* thisSkinData = nullptr;
  int type = kGiftBox;
  bool isClicked = false;

  // Set by the screens around the panel; each is skipped while unset.
  std::function<const Sprite*(const SkinData& gun)> gunPicture;  // the record's iconProgressEndgame
  std::function<void()> unlockSpin;       // releases the lucky spin's lock
  std::function<bool()> isBackShop;       // the daily reward was opened from the shop
  BasePanel* shopPanel = nullptr;
  BasePanel* homePanel = nullptr;

  // The end-of-level gift: the track's prize.
  void Active() override;
  // An item granted already, then shown with only the continue button; `action` runs on leaving.
  void UpdateSkinData(const SkinData& data, bool isSkinz);
  void Active(std::function<void()> action);
  // The daily gift of day index 2 (day 3) or 6 (day 7), granted already.
  void ActiveFromDailyGiftOrSpin(int day);

  void ButtonAds();
  void ButtonNext();

  // An item id as analytics writes it: id + 1, at least two digits.
  static std::string AnalyticsId(int id);

  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateIcon(const SkinData* data);
  void ShowSkin(const SkinData& data);
  void ShowGun(const SkinData& data);
  void ShowGiftBox();
  void GetButtonAction();
  void ShowFirework();
  void PlayOpenSounds();
  void PlayAppear(int skinId);
  Sequence OpenBoxIE();
  Sequence PulseIE(Transform& pulse);
};
