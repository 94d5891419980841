#pragma once
// One catalogue item in the skins and guns shop: its picture (the animated skin, or the gun's
// icon), and one of the use, video-unlock, daily-gift or buy buttons by its state, with the
// in-use mark and the highlight of the previewed item. Tapping it previews the item.
//
// States (UpdateData, UpdateState, SelectItem, ReleaseSelected):
//   in use          only the in-use mark
//   owned           the use button
//   locked, videos  the video button with its icon and the count "watched/required"
//   locked, daily   the video button with the daily caption
//   locked, coins   the buy button with the price

#include "platform/scene/Component.h"

class Button;
class GameObject;
class Image;
class ShopItemSpine;
class Text;
class Transform;
struct SkinData;

class ShopItemButton : public Component {
 public:
  int id = 0;
  Image* img = nullptr;     // may be absent
  Image* imgGun = nullptr;  // the gun icon, guns tab only
  GameObject* AdsButton = nullptr;  // video unlock or daily gift
  GameObject* BuyButton = nullptr;
  GameObject* UseButton = nullptr;
  int price = 0;
  Text* priceText = nullptr;  // "<sprite=0> " + price
  GameObject* SelectedObject = nullptr;  // the in-use mark
  GameObject* EffectObject = nullptr;    // the highlight of the previewed item
  Image* buttonImage = nullptr;  // the object's own
  Button* thisButton = nullptr;  // the object's own
  const SkinData* thisData = nullptr;
  Text* adsText = nullptr;  // "watched/required"
  GameObject* adsDailyText = nullptr;
  GameObject* adsIcon = nullptr;
  ShopItemSpine* spineAnimCharacter = nullptr;
  Transform* spineHolder = nullptr;  // what the pop animation scales; may be absent

  void Awake() override;

  // Shows `record` of the shop's current tab and wires the handlers.
  void UpdateData(const SkinData& record);
  void UpdateState(bool isOpenned);
  void SelectItem();
  void ReleaseSelected();
  void SetPreview();
  void ReleasePreview();

  // Handlers.
  void CheckShowPreview();
  void CheckSelect();
  void CheckBuyItem();
  void ButtonAds();

  // The pop of a newly used or owned item: the highlight grows in, the item character bounces.
  void EffectOpen();

 private:
  bool IsGunTab() const;
  bool IsOpenned() const;
  void ShowLockedRow();
  void ShowAdsCount();
  // Counts a watched video; grants and selects the item on the last one.
  void CountVideo();
  Sequence EffectOpenIE();
};
