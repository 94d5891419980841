/*
 * Runs the lucky wheel from the button press to the prize. A press has the controller begin a
 * spin, then a sequence speeds the wheel up, brings it to rest on the controller's slot and
 * collects the reward; PresentIE shows it after a short delay. `_isSpinning` covers the turning
 * and `isLock` the time from the win until Unlock, and together they decide what a press does. The
 * controller settles which slot wins, and the motion here only has to end there.
 */
#include "ui/SpinRewardPanel.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManage.h"
#include "core/Converter.h"
#include "core/GameLinks.h"
#include "economy/CoinUI.h"
#include "economy/SpinRewardController.h"
#include "platform/SoleInstance.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/Text.h"
#include "ui/PanelSounds.h"
#include "ui/RewardedOffer.h"
#include "ui/SpinRewardItem.h"

SpinRewardPanel* SpinRewardPanel::Instance = nullptr;

namespace {
constexpr float kPointerPunchDegrees = -5.0f;
constexpr float kIdleLedSeconds = 1.0f;
constexpr float kMusicFadeSeconds = 0.7f;

SoundManage* Sound() { return SoundManage::Instance; }

void SetPicture(Image* image, const Sprite* sprite) {
  if (image) image->sprite = sprite;
}
}  // namespace

// Turning the wheel back by k slots brings slot k to where slot 0 rests. One added turn is enough
// for results down to -360.
float SpinRewardPanel::SlotRestAngle(int k) {
  const float angle = _offsetRotation_SpinRollTrans - kSlotDegrees * static_cast<float>(k);
  return angle < 0.0f ? angle + 360.0f : angle;
}

void SpinRewardPanel::Start() {
  if (!ClaimSoleInstance(Instance, *this)) return;
  Start_BasePanel();
  ApplyAngle(_offsetRotation_SpinRollTrans);
}

void SpinRewardPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SpinRewardPanel::Active() { Open(false); }
void SpinRewardPanel::ActiveFromWin() { Open(true); }

void SpinRewardPanel::Open(bool fromWin) {
  isFromWin = fromWin;
  isLock = false;
  if (Sound()) Sound()->Play_SpinMusic();
  // PointerEffect runs only during a spin, which can end with the pointer in mid-swing, so it is
  // straightened on opening.
  if (_spinPointer_Trans) _spinPointer_Trans->localRotation = 0.0f;
  // Comes before BasePanel::Active so that the slots are filled by the time the panel opens.
  CheckSkin();
  BasePanel::Active();
  UpdateUI();
}

void SpinRewardPanel::CheckSkin() {
  SpinRewardController* controller = SpinRewardController::Instance;
  if (!controller) return;
  controller->CheckRewardData();
  // Stops at the shorter of the two lists, so a view without a record keeps what it showed.
  for (size_t i = 0; i < _uISpinRewardItems.size() && i < controller->listRewardData.size(); ++i)
    _uISpinRewardItems[i]->UpdateData(controller->listRewardData[i]);
}

void SpinRewardPanel::ApplyAngle(float degrees) {
  if (_roll_Trans) _roll_Trans->localRotation = degrees;
}

void SpinRewardPanel::Spin() {
  if (_isSpinning) {
    RewardItem_Immediately();
    return;
  }
  _isSpinning = true;
  if (spinSequence_) StopSequence(spinSequence_);
  spinSequence_ = StartSequence(IESpin());
  RewardedOffer::LogEvent("Spin");
}

Sequence SpinRewardPanel::IESpin() {
  if (Sound()) Sound()->Play_Jackpot();
  // Starts from the angle where the wheel stands, so it doesn't jump when it sets off.
  float angle = _roll_Trans ? _roll_Trans->localRotation : 0.0f;
  float velocity = 0.0f;
  _pointerTimeCd = 0.0f;
  // Speed grows by the frame's time, so the run-up lasts about as long at any frame rate: 900 /
  // 360 = 2.5 s with the values BuildSpin sets.
  while (velocity < _maxSpinVelocity) {
    const float dt = static_cast<float>(Time::deltaTime());
    velocity += _accelerationVelocity * dt;
    angle += velocity * dt;
    ApplyAngle(angle);
    LedEffect(velocity);
    PointerEffect(velocity);
    co_await NextFrame();
  }
  const int fullSpeedFrames = Engine::Current().random().Between(1, 2);
  for (int i = 0; i < fullSpeedFrames; ++i) {
    angle += velocity * static_cast<float>(Time::deltaTime());
    ApplyAngle(angle);
    LedEffect(velocity);
    PointerEffect(velocity);
    co_await NextFrame();
  }
  // Slowing down at a constant rate from full speed covers a fixed distance: start that far
  // before the drawn slot.
  const int k = SpinRewardController::Instance ? SpinRewardController::Instance->SpinRewardIndex : 0;
  const float T = _maxSpinVelocity / _deaccelerationVelocity;
  const float target = SlotRestAngle(k);
  // With 900 and 450, T is 2 s and the distance 1800 - 900 = 900 degrees, so a target of 100
  // starts at -800. The wheel jumps there from wherever it is, at a moment when it turns at full
  // speed.
  const float start = target - (T * _maxSpinVelocity - 0.5f * _deaccelerationVelocity * T * T);
  ApplyAngle(start);
  for (float timer = 0.0f; timer <= T; timer += static_cast<float>(Time::deltaTime())) {
    // Distance covered at constant braking: after 1 s it is 900 - 225 = 675 of the 900 degrees,
    // and the speed reaches zero at T.
    ApplyAngle(start + timer * _maxSpinVelocity - 0.5f * _deaccelerationVelocity * timer * timer);
    LedEffect(_maxSpinVelocity);
    PointerEffect(_maxSpinVelocity);
    co_await NextFrame();
  }
  // The last frame stops short of the target by up to a frame's travel, which at a low frame
  // rate can be most of a slot: end on the target itself.
  ApplyAngle(target);
  _isSpinning = false;
  RewardItem();
}

// Ends a running spin early on the same slot it would have reached. Stopping the sequence comes
// first: if it ran on to its own RewardItem, one spin would be rewarded twice.
void SpinRewardPanel::RewardItem_Immediately() {
  if (spinSequence_) StopSequence(spinSequence_);
  spinSequence_ = {};
  _isSpinning = false;
  const int k = SpinRewardController::Instance ? SpinRewardController::Instance->SpinRewardIndex : 0;
  ApplyAngle(_offsetRotation_SpinRollTrans - kSlotDegrees * static_cast<float>(k));
  RewardItem();
}

void SpinRewardPanel::RewardItem() {
  // From here presses on the spin and back buttons are ignored until Unlock, so no new spin can
  // start while this prize waits to be shown.
  isLock = true;
  const RewardData slot = SpinRewardController::Instance ? SpinRewardController::Instance->OnItemReward() : RewardData{};
  if (Sound()) Sound()->Play_JackpotWin();
  if (fireWork) fireWork->Play();
  SetAdsAvailable(true);
  StartSequence(PresentIE(slot));
}

// The slot is taken by value because the sequence goes on after RewardItem has returned and its
// local copy is gone.
Sequence SpinRewardPanel::PresentIE(RewardData slot) {
  co_await WaitForSeconds(kPresentDelay);
  if (slot.type == RewardType::SKIN || slot.type == RewardType::GUN) {
    // With a handler set, this branch leaves `isLock` on; it ends when Unlock is called or the
    // panel is opened again.
    if (showGrantedItem)
      showGrantedItem(slot, [] {
        if (Sound()) Sound()->Play_SpinMusic();
      });
    else
      Unlock();
    CheckSkin();
    co_return;
  }
  // The gift is settled in one of two ways, never both: the offer's callback reports it paid, or
  // with no offer set PayOwedGift pays it here and the coin counter is refreshed.
  if (offerGift) {
    offerGift(slot, [] {
      if (SpinRewardController::Instance) SpinRewardController::Instance->OwedGiftPaid();
    });
  } else {
    if (SpinRewardController::Instance) SpinRewardController::Instance->PayOwedGift();
    if (CoinUI::Instance) CoinUI::Instance->UpdateCoin();
    if (slot.type == RewardType::COIN) PanelSounds::CoinGain();
  }
  Unlock();
}

void SpinRewardPanel::OnClick_FreeSpinBt() {
  PanelSounds::Click();
  if (isLock) return;
  if (_isSpinning) {
    RewardItem_Immediately();
    return;
  }
  SpinRewardController* controller = SpinRewardController::Instance;
  if (!controller || !controller->HasFreeSpin()) return;
  // The controller begins the spin before the wheel moves, as IESpin later reads its
  // SpinRewardIndex. UpdateUI comes after, to show whether a free spin is left.
  controller->BeginSpin(true);
  Spin();
  UpdateUI();
}

void SpinRewardPanel::OnClick_AdsSpinBt() {
  PanelSounds::Click();
  if (isLock) return;
  if (_isSpinning) {
    RewardItem_Immediately();
    return;
  }
  // Checks for a spin again because the offer's callback can come much later than the press, when
  // another spin may be running.
  const auto adsSpin = [this] {
    if (_isSpinning) {
      RewardItem_Immediately();
      return;
    }
    if (SpinRewardController::Instance) SpinRewardController::Instance->BeginSpin(false);
    UpdateUI();
    Spin();
    // Has to come last: UpdateUI turns the video button on again.
    SetAdsAvailable(false);
  };
  if (RewardedOffer::IsTest()) {
    adsSpin();
    return;
  }
  RewardedOffer::Request("rewarded_first_session ", WhileOpen(), [adsSpin] {
    RewardedOffer::LogEvent("REWARDED_FREE_SPIN");
    adsSpin();
  });
}

void SpinRewardPanel::OnClick_BackBt() {
  if (_isSpinning) RewardItem_Immediately();
}

void SpinRewardPanel::ButtonBack() {
  PanelSounds::Click();
  // Leaving is refused until the prize has been settled, so the player can't close the panel in
  // the middle of a spin.
  if (isLock || _isSpinning) return;
  if (Sound()) Sound()->ChangeVolume(0, 1.0f, kMusicFadeSeconds);
  Deactive();
  SoundLink* sound = GameLinks::Get().sound;
  if (isFromWin) {
    if (winPanel) winPanel->ActiveImediately();
    if (sound) sound->Play_GameMusic();
  } else {
    if (homePanel) homePanel->Active();
    if (sound) sound->Play_HomeMusic();
  }
}

void SpinRewardPanel::UpdateUI() {
  const SpinRewardController* controller = SpinRewardController::Instance;
  const bool free = controller && controller->HasFreeSpin();
  if (handFreeSpin) handFreeSpin->SetActive(free);
  if (_countdown_Text) _countdown_Text->gameObject().SetActive(!free);
  // Takes the controller's time once; Update then counts `sec` down by itself.
  if (!free) sec = controller ? controller->GetTimeLeft() : 0.0;
  if (_freeSpin_Btn) _freeSpin_Btn->interactable = free;
  SetPicture(_freeSpin_Img, free ? _freeSpinAvailable_Spr : _freeSpinUnavailable_Spr);
  if (_freeSpin_Text) _freeSpin_Text->color = free ? freeSpinAvailableColor : freeSpinNotAvailableColor;
  SetAdsAvailable(true);
}

void SpinRewardPanel::SetAdsAvailable(bool available) {
  SetPicture(_adsBtn_Img, available ? _adsBtn_Available_Spr : _freeSpinUnavailable_Spr);
  SetPicture(_adsIcon_Img, available ? _adsIcon_Available_Spr : _adsIcon_NotAvailable_Spr);
  if (_adsBtn_Text) _adsBtn_Text->color = available ? adsBtnAvailableColor : freeSpinNotAvailableColor;
  if (_adsBtn_Btn) _adsBtn_Btn->interactable = available;
  if (_adsBtn_Anim) _adsBtn_Anim->Play(available ? "loop" : "stop");
}

void SpinRewardPanel::LedEffect(float velocity) {
  if (_ledTimeCd > 0.0f) {
    _ledTimeCd -= static_cast<float>(Time::deltaTime());
    return;
  }
  // The pause shrinks as speed grows: with a gain of 0.12 it is 0.12 s at a standstill and 0.06 s
  // at full speed.
  _ledTimeCd = _ledSpeedGain * _maxSpinVelocity / (_maxSpinVelocity + velocity);
  const bool wasSet = _ledDir;
  _ledDir = !_ledDir;
  SetPicture(_spinLed_Img, wasSet ? _spinLed_Spr1 : _spinLed_Spr);
}

void SpinRewardPanel::PointerEffect(float velocity) {
  if (_pointerTimeCd > 0.0f) {
    _pointerTimeCd -= static_cast<float>(Time::deltaTime());
  } else {
    _pointerTimeCd = _pointerSFXGain * _maxSpinVelocity / (_maxSpinVelocity + velocity);
    // Remembers the full length of this tick, so the swing below can be measured as a share of it.
    pointerKickSeconds_ = _pointerTimeCd;
    if (Sound()) Sound()->Play_Pointer();
  }
  // The tick: the pointer knocked back and swinging home, damped, over the tick's length.
  if (_spinPointer_Trans && pointerKickSeconds_ > 0.0f) {
    // Falls from 1 to 0 over the tick and both shrinks the swing and drives it through five full
    // turns of the cosine: -5 degrees at the start, +4.5 when a tenth has passed, 0 at the end.
    const float left = std::max(_pointerTimeCd, 0.0f) / pointerKickSeconds_;
    const float swings = 10.0f * (1.0f - left);
    _spinPointer_Trans->localRotation = kPointerPunchDegrees * left * std::cos(swings * 3.14159265f);
  }
}

void SpinRewardPanel::Update() {
  if (!IsActive()) return;
  // During a spin LedEffect changes the lamps, so the slow idle blinking keeps out of its way.
  if (!_isSpinning) {
    ledIdleCd_ -= static_cast<float>(Time::deltaTime());
    if (ledIdleCd_ <= 0.0f) {
      ledIdleCd_ = kIdleLedSeconds;
      _ledDir = !_ledDir;
      SetPicture(_spinLed_Img, _ledDir ? _spinLed_Spr1 : _spinLed_Spr);
    }
  }
  if (!_countdown_Text || !_countdown_Text->gameObject().activeSelf()) return;
  if (sec > 0.0) {
    _countdown_Text->SetText(Converter::SecondToTimeString(sec));
    sec -= Time::deltaTime();
    return;
  }
  // When the time runs out the controller checks the clock and UpdateUI asks again. If there is
  // still no free spin, `sec` is filled anew and the countdown goes on.
  if (SpinRewardController::Instance) SpinRewardController::Instance->CheckTime();
  UpdateUI();
}
