#include "services/MasterControl.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

MasterControl* MasterControl::Instance = nullptr;

void MasterControl::Awake() {
  if (!Instance) Instance = this;
}

void MasterControl::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MasterControl::ShowRewardedAd(std::function<void(bool)> callback) {
  const unsigned long long request = ++lastRequest_;
  if (pendingReward_) Log::Info("ADS: rewarded video {} replaces unanswered request {}", request, pendingRequest_);
  pendingReward_ = std::move(callback);
  pendingRequest_ = request;
  Log::Info("ADS: rewarded video {} requested (games this run: {})", request, countGame);
  provider_->PlayRewarded([this, request](bool watched) { Answer(request, watched); });
  // A provider that answered at once showed nothing.
  if (pendingRequest_ == request && pendingReward_) SetVideoOnScreen(true);
}

void MasterControl::SetVideoOnScreen(bool onScreen) {
  if (videoOnScreen_ == onScreen) return;
  videoOnScreen_ = onScreen;
  gameObject().scene().SendApplicationFocus(!onScreen);
}

void MasterControl::Answer(unsigned long long request, bool watched) {
  if (request != pendingRequest_ || !pendingReward_) {
    Log::Info("ADS: answer to replaced rewarded video {} dropped", request);
    return;
  }
  Log::Info("ADS: rewarded video {} {}", request, watched ? "watched to the end" : "closed early");
  SetVideoOnScreen(false);
  // Cleared before the call: the callback may ask for the next video.
  auto callback = std::move(pendingReward_);
  pendingReward_ = nullptr;
  callback(watched);
}

bool MasterControl::ShowInterstitialAd() {
  const bool shown = provider_->PlayInterstitial();
  Log::Info("ADS: interstitial requested ({})", shown ? "shown" : "not shown");
  return shown;
}
