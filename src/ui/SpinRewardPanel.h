#pragma once
// The lucky wheel screen: eight slot views on a wheel that accelerates, runs briefly at full
// speed and slows down onto the slot drawn before it started; the free spin button with its
// countdown, the video spin button, the LED ring and the ticking pointer. Reached through
// `Instance`; a second panel destroys its own object.

#include <functional>
#include <vector>

#include "economy/RewardData.h"
#include "platform/Color.h"
#include "ui/BasePanel.h"

class Button;
class Image;
class ParticleSystem;
class SpinRewardItem;
class StateAnimator;
class Text;
class Transform;
struct Sprite;

class SpinRewardPanel : public BasePanel {
 public:
  static SpinRewardPanel* Instance;

  static constexpr float _offsetRotation_SpinRollTrans = -22.5f;  // the wheel's rest angle
  static constexpr float _offsetRotation_SpinRewardItems = 22.5f;  // slot 0's angle on the wheel
  static constexpr float kSlotDegrees = 360.0f / 8.0f;
  static constexpr double kPresentDelay = 0.7;  // seconds from the wheel stopping to the gift screen

  Transform* _roll_Trans = nullptr;
  std::vector<SpinRewardItem*> _uISpinRewardItems;
  float _maxSpinVelocity = 50.0f;         // degrees per second
  float _accelerationVelocity = 1.0f;     // degrees per second squared
  float _deaccelerationVelocity = 1.0f;   // degrees per second squared
  bool _isSpinning = false;
  Transform* _spinPointer_Trans = nullptr;

  Button* _adsBtn_Btn = nullptr;
  Image* _adsBtn_Img = nullptr;
  Image* _adsIcon_Img = nullptr;
  Text* _adsBtn_Text = nullptr;
  StateAnimator* _adsBtn_Anim = nullptr;  // clips "loop" and "stop"
  const Sprite* _adsBtn_Available_Spr = nullptr;
  const Sprite* _adsIcon_Available_Spr = nullptr;
  const Sprite* _adsIcon_NotAvailable_Spr = nullptr;
  Button* _freeSpin_Btn = nullptr;
  Image* _freeSpin_Img = nullptr;
  Text* _freeSpin_Text = nullptr;
  const Sprite* _freeSpinAvailable_Spr = nullptr;
  const Sprite* _freeSpinUnavailable_Spr = nullptr;
  Text* _countdown_Text = nullptr;
  Color freeSpinAvailableColor, freeSpinNotAvailableColor, adsBtnAvailableColor;

  Image* _spinLed_Img = nullptr;
  const Sprite* _spinLed_Spr = nullptr;
  const Sprite* _spinLed_Spr1 = nullptr;
  float _ledSpeedGain = 0.0001f;
  float _ledTimeCd = 0.0f;
  bool _ledDir = false;
  float _pointerSFXGain = 0.0001f;
  float _pointerTimeCd = 0.0001f;

  ParticleSystem* fireWork = nullptr;  // may be absent
  GameObject* handFreeSpin = nullptr;  // may be absent

  // The gift screens, set by the screens around the panel. `showGrantedItem` shows a skin or gun
  // already granted and runs `onContinue` when the player goes on; `offerGift` offers coins or
  // drills, pays them (single or doubled) and runs `recordPaid` in the payment's transaction.
  // Unset, an item only unlocks the panel and a gift pays the single amount at once.
  std::function<void(const RewardData& item, std::function<void()> onContinue)> showGrantedItem;
  std::function<void(const RewardData& gift, std::function<void()> recordPaid)> offerGift;

  // Where leaving goes: the win panel when opened from it, else the home screen; each may be absent.
  BasePanel* winPanel = nullptr;
  BasePanel* homePanel = nullptr;

  bool isFromWin = false;
  bool isLock = false;  // the reward is being presented: buttons do nothing
  double sec = 0.0;     // seconds left until the free spin

  // The wheel's angle that shows slot `k` under the pointer, from 0 to 360.
  static float SlotRestAngle(int k);

  void Active() override;
  void ActiveFromWin();
  void Unlock() { isLock = false; }
  void CheckSkin();

  void OnClick_FreeSpinBt();
  void OnClick_AdsSpinBt();
  void OnClick_BackBt();
  void ButtonBack();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Open(bool fromWin);
  void Spin();
  void RewardItem_Immediately();
  void RewardItem();
  void UpdateUI();
  void SetAdsAvailable(bool available);
  void LedEffect(float velocity);
  void PointerEffect(float velocity);
  void ApplyAngle(float degrees);
  Sequence IESpin();
  // Shows what the slot gave after a moment: the gift panel for an item, the gift popup for
  // coins or drills.
  Sequence PresentIE(RewardData slot);

  SequenceId spinSequence_;
  float pointerKickSeconds_ = 0.0f;  // length of the running pointer tick
  float ledIdleCd_ = 0.0f;
};
